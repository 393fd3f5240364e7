// Pointer hit testing over a canvas of 300 elements, the size of the game's busiest screen.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// 20 rows of 14 cells, each cell an image with a label, under row panels that are images too:
// 300 hit-testable elements, 580 objects under the canvas.
struct Screen {
    World world;
    EventSystem* events;
    std::vector<glm::vec2> points;

    Screen() {
        events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
        Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
        for (int row = 0; row < 20; ++row) {
            RectTransform& panel = RectTransform::Create(world, "row", &canvas.transform());
            panel.gameObject().AddComponent<Image>();
            panel.sizeDelta({1000, 90});
            panel.anchoredPosition({0, 900 - row * 95.0f});
            if (row % 4 == 0) panel.gameObject().AddComponent<CanvasGroup>();
            for (int col = 0; col < 14; ++col) {
                RectTransform& cell = RectTransform::Create(world, "cell", &panel.transform());
                cell.gameObject().AddComponent<Image>();
                cell.sizeDelta({64, 80});
                cell.anchoredPosition({-455 + col * 70.0f, 0});
                RectTransform& label = RectTransform::Create(world, "label", &cell.transform());
                label.Stretch();
                label.gameObject().AddComponent<Text>().text = "42";
            }
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
        for (int i = 0; i < 1024; ++i) points.push_back({x(rng), y(rng)});
    }
};

void BM_RaycastRandomPoint(benchmark::State& state) {
    Screen s;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.events->Raycast(s.points[i++ & 1023]));
    }
}
BENCHMARK(BM_RaycastRandomPoint);

// The first cell of the first row is drawn under everything else: every element is visited.
void BM_RaycastBottomMostElement(benchmark::State& state) {
    Screen s;
    const glm::vec2 at = s.events->UiWorldToScreen({-455, 900});
    for (auto _ : state) benchmark::DoNotOptimize(s.events->Raycast(at));
}
BENCHMARK(BM_RaycastBottomMostElement);

// A press and release processed by the event system: two hit tests and the handler lookups.
void BM_ClickThroughTheEventSystem(benchmark::State& state) {
    Screen s;
    const glm::vec2 at = s.events->UiWorldToScreen({0, 0});
    for (auto _ : state) {
        s.events->QueuePointerDown(at);
        s.events->QueuePointerUp(at);
        s.events->ProcessQueued();
    }
}
BENCHMARK(BM_ClickThroughTheEventSystem);

// A frame of this world with no pointer input, to set against the next one.
void BM_FrameWithoutInput(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.world.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithoutInput);

// The first hit test of a frame also looks for the world's canvases again.
void BM_FrameWithOneRaycast(benchmark::State& state) {
    Screen s;
    const glm::vec2 at = s.events->UiWorldToScreen({-455, 900});
    for (auto _ : state) {
        s.world.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(s.events->Raycast(at));
    }
}
BENCHMARK(BM_FrameWithOneRaycast);

}  // namespace
