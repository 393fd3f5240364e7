#pragma once
// FontLibrary: the faces texts are drawn with, opened through SDL_ttf at the pixel sizes asked.
// Quicksand (/usr/share/fonts/truetype/quicksand/) is the game's face; DejaVu Sans stands in for
// it when it is missing and for every character it lacks. Face names a Text may give:
//   "" (default: "Bold"), "Regular", "Medium", "Bold", "Light", or a file's own name such as
//   "Quicksand-Bold" or "DejaVuSans-Bold". An unknown name draws with the default face.
// Faces returned stay valid while the library lives. Needs TTF_Init, done by the constructor.
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
public:
    struct Face {
        TTF_Font* font = nullptr;
        int id = 0;  // unique per file and size
        int ascent = 0;
        int lineSkip = 0;
    };

    explicit FontLibrary(std::vector<std::string> directories = {
                             "/usr/share/fonts/truetype/quicksand",
                             "/usr/share/fonts/truetype/dejavu"});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a Text's font name at a pixel size, or null when no font file can be read.
    const Face* Get(const std::string& name, int pixelSize);
    // The face that draws `codepoint`: the primary one, else the fallback when it has it.
    const Face* ForCharacter(const Face& primary, const std::string& name, int pixelSize,
                             char32_t codepoint);
    bool ready() const { return ready_; }

private:
    std::string fileFor(const std::string& name);
    std::string fallbackFileFor(const std::string& name);
    const Face* open(const std::string& file, int pixelSize);
    std::string find(const std::string& fileName) const;

    std::vector<std::string> directories_;
    std::map<std::pair<std::string, int>, Face> faces_;
    std::map<std::string, std::string> files_, fallbackFiles_;  // face name to file
    std::unordered_set<std::string> warned_;
    int nextId_ = 1;
    bool ready_ = false;
};

}  // namespace platform
