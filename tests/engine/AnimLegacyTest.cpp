// The legacy clip player: named clips, one at a time, stopping at the end unless looping.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// Plays clips on a small scene with LegacyAnimation and reads the results back from the child
// object that the clips move. Patch builds the scene anew for each test that uses it: the player
// and the Counter sit on the parent, and curves reach the child by the path "Flower". A test calls
// Play and then run, which steps the world at 60 frames a second, so that poses and events come
// about through the ordinary frame. Counter offers Grown by name in its operations table, which is
// how a clip's event finds it, and its count shows whether the event fired.
class Counter : public Behaviour {
public:
    int grown = 0;
    void Grown() { ++grown; }
    const Operations& operations() const override {
        static const Operations table = Operations::of<Counter>({{"Grown", &Counter::Grown}});
        return table;
    }
};

// Makes a half-second clip with one straight curve on the child, so a value is easy to work out:
// from 0 to 0.5, the value at any time before the end equals the seconds played.
std::shared_ptr<AnimationClip> clip(const std::string& name, const std::string& property,
                                    float from, float to, bool loop) {
    auto c = std::make_shared<AnimationClip>(name, loop, 0.5f);
    c->curve("Flower", property, {{0, from}, {0.5, to}}, Interpolation::Linear);
    return c;
}

// A sunflower patch with its five clips.
struct Patch {
    // The members depend on their order: the world must exist before its objects, and the parent
    // before the child and the components.
    World world;
    GameObject& patch = world.CreateObject("Patch");
    GameObject& flower = world.CreateObject("Flower", &patch.transform());
    LegacyAnimation& player = patch.AddComponent<LegacyAnimation>();
    Counter& counter = patch.AddComponent<Counter>();
    Patch() {
        player.AddClip(clip("Empty", "localScale.y", 0, 0, false));
        auto seeding = clip("Seeding", "localScale.y", 0, 0.5f, false);
        // The event sits exactly on the clip's end, so it fires only if the clip is played right
        // through.
        seeding->event(0.5f, "Grown");
        player.AddClip(seeding);
        player.AddClip(clip("Watering", "localPosition.y", 0, 1, false));
        player.AddClip(clip("SmallIdle", "localScale.y", 0.5f, 0.6f, true));
        player.AddClip(clip("BigIdle", "localScale.y", 1, 1.2f, true));
    }
    void run(double seconds) {
        // The small margin keeps rounding in t from adding a frame: 0.25 seconds is 15 steps, not
        // 16.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.Step(1.0 / 60);
    }
    float scale() const { return flower.transform().localScale.y; }
};

}  // namespace

TEST(LegacyAnimation, PlaysANamedClipToItsEndAndHoldsTheLastPose) {
    Patch p;
    EXPECT_FALSE(p.player.isPlaying());
    ASSERT_TRUE(p.player.Play("Seeding"));
    EXPECT_TRUE(p.player.IsPlaying("Seeding"));
    EXPECT_FALSE(p.player.IsPlaying("Empty"));
    p.run(0.25);
    EXPECT_NEAR(p.scale(), 0.25f, 0.01f);
    // This makes 0.75 seconds in all, past the end at 0.5, so the clip has stopped and its last
    // key stays in place.
    p.run(0.5);
    EXPECT_FALSE(p.player.isPlaying());
    EXPECT_FLOAT_EQ(p.scale(), 0.5f);
    EXPECT_EQ(p.counter.grown, 1);
}

TEST(LegacyAnimation, LoopingClipPlaysUntilAnotherReplacesIt) {
    Patch p;
    p.player.Play("BigIdle");
    // Over four rounds of a half-second clip, so one that did not loop would have stopped long
    // before.
    p.run(2.1);
    EXPECT_TRUE(p.player.IsPlaying("BigIdle"));
    EXPECT_GE(p.scale(), 1.0f);
    p.player.Play("Empty");
    p.run(0.1);
    // The scale starts at 1 and BigIdle keeps it at 1 or more, so 0 can come only from the new
    // clip.
    EXPECT_FLOAT_EQ(p.scale(), 0.0f);
}

TEST(LegacyAnimation, WritesOnlyThePlayingClipsProperties) {
    Patch p;
    p.player.Play("SmallIdle");
    p.run(0.1);
    const float scale = p.scale();
    p.player.Play("Watering");
    p.run(0.6);
    EXPECT_FLOAT_EQ(p.flower.transform().localPosition.y, 1.0f);
    // Watering has no scale curve, and the player does not put the scale back to a default: it
    // stays where SmallIdle left it.
    EXPECT_FLOAT_EQ(p.scale(), scale);
}

TEST(LegacyAnimation, PlayingAgainRestartsAndStopHoldsThePose) {
    Patch p;
    p.player.Play("Seeding");
    p.run(0.3);
    // Without a restart the clip would be at 0.4 seconds and the scale near 0.4. Started again, it
    // is near 0.1, below the limit of 0.15.
    p.player.Play("Seeding");
    p.run(0.1);
    EXPECT_LT(p.scale(), 0.15f);
    p.player.Stop();
    p.run(0.5);
    EXPECT_FALSE(p.player.isPlaying());
    EXPECT_LT(p.scale(), 0.15f);
    // Neither play got as far as the event at 0.5, and stopping does not fire it.
    EXPECT_EQ(p.counter.grown, 0);
}

TEST(LegacyAnimation, MissingClipIsLoggedAndPlaysNothing) {
    Patch p;
    Log::Capture log;
    EXPECT_FALSE(p.player.Play("Mowing"));
    EXPECT_FALSE(p.player.isPlaying());
    EXPECT_TRUE(log.contains("no clip named 'Mowing'"));
}

TEST(LegacyAnimation, DefaultClipPlaysAutomaticallyWhenFirstEnabled) {
    World world;
    auto& object = world.CreateObject("Flag");
    world.CreateObject("Flower", &object.transform());
    auto& player = object.AddComponent<LegacyAnimation>();
    EXPECT_FALSE(player.isPlaying());
    object.SetActive(false);
    // The clip is set while the object is inactive, so that activating it finds a clip to start.
    // No step of the world is needed before the player reports it as playing.
    player.clip = clip("Wave", "localScale.y", 1, 2, true);
    object.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("Wave"));
}

TEST(LegacyAnimation, DisabledPlayerDoesNotAdvance) {
    Patch p;
    p.player.Play("Seeding");
    p.player.enabled(false);
    p.run(1.0);
    EXPECT_TRUE(p.player.IsPlaying("Seeding"));
    // Seeding begins at scale 0, so a scale still at 1 shows that not even its first pose was
    // written.
    EXPECT_FLOAT_EQ(p.scale(), 1.0f);
}

TEST(LegacyAnimation, WithoutWritingPosesClipsPlayOnAndAnEndingClipLeavesItsLastPose) {
    Patch p;
    p.player.writePose = false;
    ASSERT_TRUE(p.player.Play("SmallIdle"));
    p.run(0.3);
    EXPECT_FLOAT_EQ(p.scale(), 1.0f) << "a looping clip writes nothing out of sight";
    ASSERT_TRUE(p.player.Play("Seeding"));
    p.run(0.25);
    EXPECT_FLOAT_EQ(p.scale(), 1.0f);
    // Now 0.75 seconds into Seeding. Reaching the end writes the final pose even with writePose
    // off, since no later frame of that clip would put it there.
    p.run(0.5);
    EXPECT_FALSE(p.player.isPlaying());
    EXPECT_EQ(p.counter.grown, 1) << "its event fired as ever";
    EXPECT_FLOAT_EQ(p.scale(), 0.5f) << "the ended clip's last pose";
    ASSERT_TRUE(p.player.Play("BigIdle"));
    p.run(0.25);
    p.player.writePose = true;
    // BigIdle is one frame past 0.25 seconds, so the scale is 1 + 0.2 * 0.267 / 0.5, about 1.107.
    // Had time stood still while poses were off, it would be close to 1.
    p.run(1.0 / 60);
    EXPECT_NEAR(p.scale(), 1.1f, 0.02f) << "in sight again, the pose of the moment";
}
