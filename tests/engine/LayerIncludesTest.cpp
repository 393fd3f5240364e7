// The layers depend one way: engine on nothing of the game, game on the engine only, content on
// both, platform on the engine. An include that runs up the layers, or SDL and GL outside the
// platform, fails here, naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* folder;
    std::vector<std::string> forbidden;  // include prefixes this layer may not use
};

// "#include "game/x.h"" or "#include <SDL.h>": the text between the delimiters, or "".
std::string includedPath(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
    const auto open = line.find_first_of("\"<", hash + 8);
    if (open == std::string::npos) return "";
    const auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp";
}

}  // namespace

TEST(LayerIncludes, NoIncludeRunsUpTheLayers) {
    const std::vector<std::string> sdlAndGl{"SDL", "GL/", "GLES", "EGL/", "platform/"};
    auto with = [](std::vector<std::string> a, std::initializer_list<std::string> more) {
        a.insert(a.end(), more);
        return a;
    };
    const Layer layers[] = {
        {"engine", with(sdlAndGl, {"game/", "content/", "app/"})},
        {"game", with(sdlAndGl, {"content/", "app/"})},
        {"content", with(sdlAndGl, {"app/"})},
        {"platform", {"game/", "content/", "app/"}},
    };
    const fs::path root = TILEWILD_SOURCE_DIR;
    int files = 0;
    for (const Layer& layer : layers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            ++files;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                const std::string path = includedPath(line);
                for (const std::string& prefix : layer.forbidden)
                    EXPECT_NE(path.rfind(prefix, 0), 0u)
                        << fs::relative(entry.path(), root).string() << ":" << number << " ("
                        << layer.folder << ") includes " << path;
            }
        }
    }
    EXPECT_GT(files, 100) << "the source folders were not found under " << root;
}

TEST(LayerIncludes, ReadsBothKindsOfInclude) {
    EXPECT_EQ(includedPath("#include \"game/board/Tile.h\""), "game/board/Tile.h");
    EXPECT_EQ(includedPath("  #include <SDL.h>  // window"), "SDL.h");
    EXPECT_EQ(includedPath("// #include <SDL.h>"), "");
    EXPECT_EQ(includedPath("int include = 0;"), "");
}
