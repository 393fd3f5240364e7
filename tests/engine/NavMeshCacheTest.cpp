// Navigation meshes kept in a file: read back under their key, refused when stale or damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/NavInputs.h"
#include "engine/nav/Nav.h"

using namespace engine;

namespace {

// Stores navigation meshes in a file and reads them back, checking that a matching key and intact
// bytes return the mesh and that other cases return nothing. SetUp makes a folder before each test
// and TearDown removes it with its contents, so no test finds a file left by another. The process
// id in its name keeps test processes running side by side apart. The bytes and write helpers let
// a test take a stored file, damage a copy and put it back.
struct CacheFile : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tilewild-navcache-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "scene.cache";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty vector.
    std::vector<char> bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Truncating matters because the cases differ in length: a short one must not keep the tail of
    // the one before.
    void write(const std::vector<char>& data) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
};

}  // namespace

TEST_F(CacheFile, AStoredMeshComesBackUnderItsKeyAndFindsTheSamePaths) {
    const NavMeshInput input = planeWithBox();
    const std::uint64_t key = NavMeshCache::Key(input, {}, 7);
    const auto built = NavMeshBuilder::Build(input);
    ASSERT_TRUE(built);
    ASSERT_TRUE(NavMeshCache::Store(file, key, *built));
    const auto read = NavMeshCache::Load(file, key, {});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->polygonCount(NavMesh::kWalkable), built->polygonCount(NavMesh::kWalkable));
    // The straight line between these points runs through the box, so the compared paths have
    // corners to differ in.
    const NavPath a = built->FindPath({-4, 0, 0}, {4, 0, 0});
    const NavPath b = read->FindPath({-4, 0, 0}, {4, 0, 0});
    // Must stop the test on a mismatch, since the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    // Nowhere to write: the mesh is simply not kept.
    EXPECT_FALSE(NavMeshCache::Store(dir / "no-such-folder" / "scene.cache", key, *built));
}

TEST_F(CacheFile, TheKeyFollowsEverythingTheMeshIsBuiltFrom) {
    const NavMeshInput input = planeWithBox();
    const std::uint64_t key = NavMeshCache::Key(input, {}, 7);
    // The same input built a second time must give the same key, so the key may depend on contents
    // but not on addresses.
    EXPECT_EQ(NavMeshCache::Key(planeWithBox(), {}, 7), key);
    NavMeshInput moved = input;
    moved.boxes[0].center.x += 0.01f;
    NavMeshBuildSettings finer;
    finer.cellSize = 0.05f;
    NavMeshInput more = input;
    more.addGroundRect(5, -5, 6, 5);
    // Four keys, each with a single change: the number passed last, a box moved by 1 cm, the cell
    // size, and one more strip of ground.
    for (const std::uint64_t other :
         {NavMeshCache::Key(input, {}, 8), NavMeshCache::Key(moved, {}, 7),
          NavMeshCache::Key(input, finer, 7), NavMeshCache::Key(more, {}, 7)})
        EXPECT_NE(other, key);
}

TEST_F(CacheFile, AStaleDamagedShortOrMissingFileReadsAsNothing) {
    const NavMeshInput input = planeWithBox();
    const std::uint64_t key = NavMeshCache::Key(input, {}, 7);
    EXPECT_FALSE(NavMeshCache::Load(file, key, {})) << "missing";
    ASSERT_TRUE(NavMeshCache::Store(file, key, *NavMeshBuilder::Build(input)));
    const std::vector<char> good = bytes();
    EXPECT_FALSE(NavMeshCache::Load(file, key + 1, {})) << "stale";
    struct Case {
        const char* what;
        std::vector<char> data;
    };
    std::vector<char> flipped = good;
    // XOR with a value other than zero changes the byte whatever it held, which writing a fixed
    // value would not ensure.
    flipped[flipped.size() / 2] ^= 0x5a;
    std::vector<char> header = good;
    header[0] = 'X';
    const std::vector<Case> cases{
        {"a byte of the mesh changed", flipped},
        {"a bad header", header},
        {"cut short", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"header only", {good.begin(), good.begin() + 32}},
        {"empty", {}},
    };
    // The key stays right throughout, so a refusal here can come from the file's contents alone.
    for (const Case& c : cases) {
        write(c.data);
        EXPECT_FALSE(NavMeshCache::Load(file, key, {})) << c.what;
    }
    // The untouched bytes load again, which shows that the refusals came from the damage and not
    // from rewriting the file.
    write(good);
    EXPECT_TRUE(NavMeshCache::Load(file, key, {}));
}
