// One frame of animation for a board's worth of animated objects and more: 1,000 animators, each
// on an object with a panel and a label, sharing a three-state controller with a few curves.
// Target: the animation pass under 200 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// An image-like component with an animated alpha.
class Tint : public Component {
public:
    float alpha = 1.0f;
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "color.a") return false;
        alpha = value;
        return true;
    }
    bool GetAnimatedProperty(std::string_view property, float& value) const override {
        if (property != "color.a") return false;
        value = alpha;
        return true;
    }
};

std::shared_ptr<const AnimatorController> controller() {
    auto idle = std::make_shared<AnimationClip>("Idle", true, 1.2f);
    idle->curve("", "localScale.x", {{0, 1}, {0.6, 1.05}, {1.2, 1}})
        .curve("", "localScale.y", {{0, 1}, {0.6, 0.95}, {1.2, 1}})
        .curve("Panel", "localEulerAngles.z", {{0, -3}, {0.6, 3}, {1.2, -3}})
        .event(1.2f, "GiveCoins");
    auto pop = std::make_shared<AnimationClip>("Appear");
    pop->curve("Panel", "localScale.x", {{0, 0}, {0.2, 1.2}, {0.4, 1}})
        .curve("Panel", "localScale.y", {{0, 0}, {0.2, 1.2}, {0.4, 1}})
        .curve("Panel/Label", "color.a", {{0, 0}, {0.4, 1}}, Interpolation::Linear);
    auto spin = std::make_shared<AnimationClip>("Spin", true);
    spin->curve("Panel", "localEulerAngles.z", {{0, 0}, {1, 360}}, Interpolation::Linear);
    auto c = std::make_shared<AnimatorController>();
    c->parameter("spawn", ParameterType::Trigger).parameter("Speed", ParameterType::Float);
    c->state("Idle", idle);
    c->state("Appear", pop);
    c->state("Spin", spin);
    c->transition("Idle", "Appear").onTrigger("spawn");
    c->transition("Appear", "Idle").exitAt(1.0f).fade(0.1f);
    c->transition("Idle", "Spin").when("Speed", ConditionMode::Greater, 0.5f);
    c->transition("Spin", "Idle").when("Speed", ConditionMode::Less, 0.5f);
    return c;
}

// Takes the idle clip's income event, as a piece does.
class Piece : public Behaviour {
public:
    long long coins = 0;
    void GiveCoins() { ++coins; }
    const Operations& operations() const override {
        static const Operations table = Operations::of<Piece>({{"GiveCoins", &Piece::GiveCoins}});
        return table;
    }
};

struct Scene {
    static constexpr int kCount = 1000;
    World world;
    std::vector<Animator*> animators;
    int frame = 0;
    Scene() {
        const auto shared = controller();
        for (int i = 0; i < kCount; ++i) {
            auto& root = world.CreateObject("Piece");
            auto& panel = world.CreateObject("Panel", &root.transform());
            world.CreateObject("Label", &panel.transform()).AddComponent<Tint>();
            root.AddComponent<Piece>();
            auto& a = root.AddComponent<Animator>(shared);
            a.Play(i % 3 == 0 ? "Appear" : i % 3 == 1 ? "Idle" : "Spin", (i % 10) * 0.1f);
            if (i % 3 == 2) a.SetFloat("Speed", 1.0f);
            animators.push_back(&a);
        }
        for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);  // every animator bound and running
    }
    // About one animator in sixty gets a trigger each frame, as pieces appear on tiles.
    void poke() {
        ++frame;
        for (int i = frame % 60; i < kCount; i += 60) animators[i]->SetTrigger("spawn");
    }
};

void BM_AnimationPass(benchmark::State& state) {
    Scene scene;
    AnimationSystem& system = AnimationSystem::of(scene.world);
    for (auto _ : state) {
        scene.poke();
        system.run(1.0 / 60);
    }
    state.counters["animators"] = static_cast<double>(system.animatorCount());
}
BENCHMARK(BM_AnimationPass)->Unit(benchmark::kMicrosecond);

// The whole frame of the same world, for scale: the core's own walk over 2,000 behaviours too.
void BM_WorldFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.poke();
        scene.world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
