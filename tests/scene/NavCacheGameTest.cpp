// A start that finds the scenes' navigation meshes kept beside the store reads them instead of
// baking them, and leaves the scenery of the scenes out of sight until the camera turns to them;
// a kept mesh that is damaged or that belongs to other content is baked again and kept anew.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/SceneInView.h"

namespace {

struct StartCache : GameFixture {
    const Presets presets{{"SceneLevel", "2"}, {"HighestImageLevel", "5"}};

    std::filesystem::path cache(int level) const {
        return dir / ("navigation-scene" + std::to_string(level) + ".cache");
    }
    engine::GameObject& scene(int level) {
        return *world().FindObjectOfType<game::MainCanvasController>()->Scenes[level - 1];
    }
    const engine::NavMesh& mesh(int level) {
        return scene(level).GetComponent<engine::NavCrowd>()->mesh();
    }
    bool baked(int level) { return mesh(level).buildMilliseconds() > 0.0; }
    bool dressed(int level) { return scene(level).transform().Find("Decor") != nullptr; }
    std::vector<char> read(int level) const {
        std::ifstream in(cache(level), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(int level, const std::vector<char>& bytes) const {
        std::ofstream out(cache(level), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void lookAt(int level) {
        auto* rig = world().FindObjectOfType<game::Camera_Controller>();
        const engine::Transform& anchor = rig->Camera_Transforms[level - 1]->transform();
        rig->transform().position(anchor.position());
        rig->transform().rotation(anchor.rotation());
    }
};

}  // namespace

TEST_F(StartCache, AKeptMeshIsReadAndTheSceneryOutOfSightWaitsForTheCamera) {
    start(presets);
    std::vector<int> polygons;
    for (int level : {1, 2}) {
        EXPECT_TRUE(baked(level)) << level;
        EXPECT_TRUE(dressed(level)) << level << ": its scenery is part of its mesh";
        EXPECT_TRUE(std::filesystem::exists(cache(level))) << level;
        polygons.push_back(mesh(level).polygonCount(engine::NavMesh::kWalkable));
    }
    EXPECT_FALSE(std::filesystem::exists(cache(3))) << "a scene not reached keeps nothing yet";

    start(presets);
    for (int level : {1, 2}) {
        EXPECT_FALSE(baked(level)) << level;
        EXPECT_EQ(mesh(level).polygonCount(engine::NavMesh::kWalkable), polygons[level - 1]);
    }
    EXPECT_TRUE(dressed(2)) << "the scene in sight";
    EXPECT_FALSE(dressed(1)) << "out of sight";
    lookAt(1);
    frames(1);
    EXPECT_TRUE(dressed(1)) << "the camera turned to it";
}

TEST_F(StartCache, ADamagedOrStaleKeptMeshIsBakedAgainAndKept) {
    start(presets);
    const std::vector<char> first = read(1);
    std::vector<char> damaged = first;
    damaged[damaged.size() / 2] ^= 0x21;
    write(1, damaged);
    write(2, first);  // a good mesh, but another scene's: stale for this one
    start(presets);
    EXPECT_TRUE(baked(1));
    EXPECT_TRUE(baked(2));
    EXPECT_TRUE(dressed(1));
    EXPECT_EQ(read(1), first);
    EXPECT_NE(read(2), first);
    start(presets);
    EXPECT_FALSE(baked(1));
    EXPECT_FALSE(baked(2));
}

TEST_F(StartCache, OnlyTheSceneTheCameraRestsOnIsInSightUntilItFliesToAnother) {
    start({{"SceneLevel", "4"}, {"HighestImageLevel", "12"}});
    const auto inSight = [&] {
        std::vector<bool> seen;
        for (int level = 1; level <= 4; ++level)
            seen.push_back(scene(level).GetComponent<game::SceneInView>()->inView());
        return seen;
    };
    EXPECT_EQ(inSight(), (std::vector<bool>{false, false, false, true}));
    EXPECT_GT(scene(1).GetComponent<engine::NavCrowd>()->stepInterval(), 0.0);
    start({{"SceneLevel", "4"}, {"HighestImageLevel", "12"}});
    EXPECT_FALSE(dressed(1));
    // Viewing a collected animal of the jungle flies the camera there: the jungle comes into
    // sight with its scenery, and its walkers step every frame again.
    ASSERT_TRUE(click("collection.open"));
    frames(2);
    ASSERT_TRUE(click("collection.2.view"));
    seconds(2.0);
    EXPECT_TRUE(inSight()[0]);
    EXPECT_TRUE(dressed(1));
    EXPECT_DOUBLE_EQ(scene(1).GetComponent<engine::NavCrowd>()->stepInterval(), 0.0);
}
