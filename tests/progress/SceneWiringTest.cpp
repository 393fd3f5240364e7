// The two components that tie the scene to the code: the template registry and the main canvas.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

using game::PrefabReference;

TEST(PrefabReference, ASecondRegistryRemovesItselfAndTheFirstStays) {
    engine::World world;
    auto& first = world.CreateObject("first").AddComponent<PrefabReference>();
    // Held by a Ref because the object is going to be destroyed; the Ref then tests as false,
    // where a plain reference would dangle.
    engine::Ref<engine::GameObject> second = world.CreateObject("second");
    second->AddComponent<PrefabReference>();
    // The newcomer doesn't take over even for the time before the step that removes it.
    EXPECT_EQ(PrefabReference::Instance(), &first);
    world.Step(0.1);
    EXPECT_FALSE(second) << "the second registry's object is destroyed";
    EXPECT_EQ(PrefabReference::Instance(), &first);
    world.Destroy(first.gameObject());
    world.Step(0.1);
    EXPECT_EQ(PrefabReference::Instance(), nullptr)
        << "a destroyed registry is no longer reachable";
}

TEST(MainCanvasController, StartShowsTheScenesReachedAndLeavesTheRest) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tilewild-wiring-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    // Saved before the canvas takes its first step, since its start reads the level from the
    // store.
    game::GameManager::SceneLevel(3);
    {
        // The world lives in a block of its own so that it and the canvas are gone before the
        // store is closed and its folder removed.
        engine::World world;
        auto& canvas = world.CreateObject("canvas").AddComponent<game::MainCanvasController>();
        for (int i = 0; i < 4; ++i) {
            auto& scene = world.CreateObject("scene" + std::to_string(i));
            // All scenes start hidden, so one that is active afterwards was shown by the canvas.
            // Level 3 shows scenes 0, 1 and 2 and leaves 3 hidden.
            scene.SetActive(false);
            canvas.Scenes.emplace_back(scene);
        }
        world.Step(0.1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(canvas.Scenes[i]->activeSelf(), i < 3) << "scene " << i;
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
