// The art's pictures: the main scene's first frame draws every model into its sprite, each
// picture shows its model, and the animals of the evolution line do not share a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/MainScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteSnapshot.h"
#include "platform/TestWorld.h"

using namespace platformtest;

namespace {

// Runs the real main scene in a window and judges its pictures by pixels read back. The fixture
// gives each test an empty prefs directory, an open window and the loaded scene. Show then lays a
// grey page over the game with one picture on it, and Differences counts the samples that changed
// inside that picture's square. A sprite missing from the list of names here gets no pixel check,
// so a new picture has to be added to it.
std::vector<std::string> PictureNames() {
    std::vector<std::string> names;
    for (int level = 1; level <= 13; ++level) names.push_back("animal." + std::to_string(level));
    for (int type = 0; type < 3; ++type) names.push_back("gift." + std::to_string(type));
    for (const char* icon :
         {"icon.coin", "icon.gem", "icon.trash", "icon.lock", "autoclick.on", "autoclick.off"})
        names.push_back(icon);
    return names;
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's prefs. The
        // directory is still emptied first, in case an earlier process with the same id left one
        // behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("tilewild-pictures-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_));
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;
        world.LoadScene(content::BuildMainScene);
    }
    void TearDown() override {
        // The prefs are closed before their directory is deleted. googletest runs this even when
        // an assertion in SetUp failed.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window.PollEvents(world, 0);
            world.Step(1.0 / 60.0);
            window.Draw(world);
        }
    }
    // A plain page over the whole game with one large picture in its middle (none: `sprite`
    // empty), drawn and read back.
    Frame Show(const std::string& sprite) {
        // The page and the picture are built on the first call and reused, so later calls change
        // only the sprite.
        if (!probe) {
            auto& canvas = world.CreateObject("Probe");
            canvas.AddComponent<engine::Canvas>().sortingOrder = 100;
            auto& page = engine::RectTransform::Create(world, "Page", &canvas.transform());
            page.SetSize({1080, 1920});
            page.gameObject().AddComponent<engine::Image>().color = kPage;
            auto& rect = engine::RectTransform::Create(world, "Picture", &canvas.transform());
            rect.SetSize({kBox, kBox});
            probe = &rect.gameObject().AddComponent<engine::Image>();
        }
        probe->sprite = {sprite};
        // An empty name hides the picture and leaves the bare page, the frame the others are
        // measured against.
        probe->enabled(!sprite.empty());
        Frames(2);
        Frame f;
        EXPECT_TRUE(window.ReadLastFrame(f.rgba, f.width, f.height));
        return f;
    }
    int Differences(const Frame& a, const Frame& b) const {
        // The middle of the 1080 x 1920 page, so the square compared runs from (240, 660) to (840,
        // 1260).
        const glm::vec2 centre{540.0f, 960.0f};
        return a.Differences(b, centre - kBox / 2, centre + kBox / 2);
    }

    static constexpr float kBox = 600.0f;
    static constexpr glm::vec4 kPage{0.5f, 0.5f, 0.5f, 1.0f};
    // Samples are taken every 2 reference pixels: the box holds 300 x 300 of them.
    static constexpr int kClearlyDifferent = 2000;

    std::filesystem::path dir_;
    platform::GameWindow window;
    engine::World world;
    engine::Image* probe = nullptr;
};

}  // namespace

TEST_F(PicturesTest, TheFirstFrameDrawsEveryPicture) {
    Frames(1);
    for (const std::string& name : PictureNames())
        EXPECT_NE(window.sprites().Find(name), nullptr) << name;
    // This also catches a snapshot whose name is not in PictureNames.
    for (engine::SpriteSnapshot* s : world.FindObjectsOfType<engine::SpriteSnapshot>(true))
        EXPECT_TRUE(s->baked) << s->spriteName;
}

TEST_F(PicturesTest, EachPictureShowsItsModelAndNeighbouringLevelsDiffer) {
    const Frame blank = Show("");
    std::vector<Frame> animals;
    for (int level = 1; level <= 13; ++level) {
        animals.push_back(Show("animal." + std::to_string(level)));
        EXPECT_GT(Differences(animals.back(), blank), kClearlyDifferent)
            << "animal." << level << " is nearly empty";
    }
    // Level n sits at index n - 1, so the pairs run from 1 and 2 to 12 and 13; levels further
    // apart are not compared.
    for (int level = 1; level < 13; ++level)
        EXPECT_GT(Differences(animals[level - 1], animals[level]), kClearlyDifferent)
            << "animal." << level << " and animal." << level + 1 << " look alike";
    // The bar here is 500 of the 90000 samples, about 0.6 percent, against 2000 for an animal
    // above.
    for (const std::string& name : PictureNames())
        EXPECT_GT(Differences(Show(name), blank), kClearlyDifferent / 4) << name;
}
