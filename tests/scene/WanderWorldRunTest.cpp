// The whole game, headless, on a store at scene level 4 so every scene shows: for two minutes the
// characters of every scene walk (the monkeys up their trees too), the farmer works its patches
// and the worker lights its fire, as the state report tells.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>

#include "app/Game.h"
#include "app/StateReport.h"
#include "content/CharactersContent.h"
#include "engine/core/Log.h"
#include "engine/nav/Nav.h"
#include "game/scene/Monkey_Controller.h"

namespace {

glm::vec3 PositionOf(const app::Json& character) {
    const auto& p = character.member("position")->asArray();
    return {p[0].asNumber(), p[1].asNumber(), p[2].asNumber()};
}

// Each test gets a game of its own on an empty data directory, so nothing saved by one reaches the
// next.
struct WanderWholeGame : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<app::Game> game;

    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory. Clearing it first removes what an aborted run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-world-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.seed = 5;
        game = std::make_unique<app::Game>(options);
        game->Start({{"SceneLevel", "4"}, {"HighestImageLevel", "12"}});
    }
    void TearDown() override {
        // The order matters: the game is quit, then destroyed, and its directory is deleted only
        // when no game is left that could use it.
        game->Quit();
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // The report is a temporary that is gone when this statement ends, so its "world" part is
    // returned by value, as a copy.
    app::Json world() { return *app::BuildStateReport(*game).member("world"); }
};

}  // namespace

TEST_F(WanderWholeGame, InTwoMinutesEveryCharacterMovesTheFarmerWorksAndTheFireIsLit) {
    game->Frame(1.0 / 60.0);
    const app::Json start = world();
    // Refers into `start`, which is why that report is held in a named variable until the end of
    // the test.
    const auto& characters = start.member("characters")->asArray();
    ASSERT_EQ(characters.size(), 9u);  // three monkeys, four neanderthals, the worker, the farmer
    std::map<std::string, glm::vec3> last;
    std::map<std::string, float> walked;
    for (const app::Json& c : characters) last[c.member("name")->asString()] = PositionOf(c);
    EXPECT_FALSE(start.member("fire")->asBool());

    bool patchChanged = false, monkeyClimbed = false;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        game->Frame(1.0 / 60.0);
        // Samples twice per second of game time, 240 times in all. Straight lines between samples
        // can only shorten a winding path, so the sums do not overstate the walking.
        if (frame % 30 != 0) continue;
        const app::Json now = world();
        for (const app::Json& c : now.member("characters")->asArray()) {
            const std::string name = c.member("name")->asString();
            const glm::vec3 p = PositionOf(c);
            walked[name] += glm::distance(p, last[name]);
            last[name] = p;
            if (name.rfind("Monkey", 0) == 0 && p.y > 1.2f) monkeyClimbed = true;
        }
        for (const app::Json& patch : now.member("sunflowers")->asArray())
            patchChanged = patchChanged || patch.member("State")->asInteger() != 0;
    }
    for (const auto& [name, distance] : walked) EXPECT_GT(distance, 10.0f) << name;
    // Names are the map's keys, so two characters sharing a name would leave fewer than 9 entries,
    // and a new name turning up during the run would leave more.
    EXPECT_EQ(walked.size(), characters.size());
    EXPECT_TRUE(patchChanged);
    EXPECT_TRUE(monkeyClimbed);
    EXPECT_TRUE(world().member("fire")->asBool());
    for (const auto* agent : game->world().FindObjectsOfType<engine::NavMeshAgent>())
        EXPECT_TRUE(agent->isOnNavMesh()) << agent->gameObject().name;
}

TEST_F(WanderWholeGame, EachSceneHasItsNavigationMeshAndItsOwnCrowd) {
    game->Frame(1.0 / 60.0);
    const auto crowds = game->world().FindObjectsOfType<engine::NavCrowd>();
    ASSERT_EQ(crowds.size(), 4u);
    for (const engine::NavCrowd* crowd : crowds) {
        EXPECT_GT(crowd->mesh().polygonCount(engine::NavMesh::kWalkable), 0)
            << crowd->gameObject().name;
        EXPECT_GE(crowd->agentCount(), 1) << crowd->gameObject().name;
    }
}

TEST(WanderContent, WithoutScenesOrGroundNothingIsBuiltAndItSaysSo) {
    engine::World world;
    content::SceneParts parts{.world = world};
    engine::Log::Capture log;
    const std::size_t before = world.objectCount();
    content::BuildCharacters(parts);
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_EQ(log.lines().size(), 1u);

    // The scene object is itself the one extra object counted below, so before + 1 means that
    // BuildCharacters added nothing.
    parts.scenes.push_back(&world.CreateObject("Bare"));
    // Drops the line logged by the first call, so the single line expected next must come from the
    // second.
    log.clear();
    content::BuildCharacters(parts);
    EXPECT_EQ(world.objectCount(), before + 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Bare"), std::string::npos);
}
