// Navigation: building the mesh of a 20 × 20 m scene, and one frame of a crowd of 12 walkers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/Nav.h"

using namespace engine;

namespace {

// A 20 × 20 m scene: ground in four tiles, six boxes (fences, huts, a turned crate) and a solid
// rock given as triangles.
NavMeshInput scene() {
    NavMeshInput input;
    for (float x : {-10.0f, 0.0f})
        for (float z : {-10.0f, 0.0f}) input.addGroundRect(x, z, x + 10, z + 10);
    input.boxes = {
        {{-5, 0.5f, -5}, {1.5f, 0.5f, 1.0f}, 0}, {{5, 1.0f, 4}, {2.0f, 1.0f, 2.0f}, 0},
        {{0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 35},  {{-6, 0.4f, 6}, {3.0f, 0.4f, 0.2f}, 0},
        {{6, 0.4f, -6}, {0.2f, 0.4f, 3.0f}, 0},  {{2, 0.3f, -3}, {0.6f, 0.3f, 0.6f}, 60}};
    // A rock: a pyramid 1.2 m high on a 2 × 2 m base.
    const int base = static_cast<int>(input.obstacleVertices.size());
    input.obstacleVertices.insert(input.obstacleVertices.end(),
                                  {{-3, 0, 2}, {-1, 0, 2}, {-1, 0, 4}, {-3, 0, 4}, {-2, 1.2f, 3}});
    for (int t : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) input.obstacleIndices.push_back(base + t);
    return input;
}

void BM_BuildSceneMesh(benchmark::State& state) {
    const NavMeshInput input = scene();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Build(input);
        polygons = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildSceneMesh)->Unit(benchmark::kMillisecond);

// Walks to random points of the mesh, picking the next one on arrival, as characters do.
class Walker : public Behaviour {
public:
    void Update() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        if (agent->pathPending() || agent->remainingDistance() > 0.1f) return;
        if (auto point = agent->crowd()->mesh().RandomPoint(random()))
            agent->SetDestination(*point);
    }
};

void BM_CrowdFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(5);
    const auto mesh = NavMeshBuilder::Build(scene());
    world.CreateObject("Navigation").AddComponent<NavCrowd>(mesh);
    for (int i = 0; i < count; ++i) {
        GameObject& walker = world.CreateObject("Walker");
        walker.transform().position(*mesh->RandomPoint(world.random()));
        walker.AddComponent<NavMeshAgent>();
        walker.AddComponent<Walker>();
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);  // paths found, everyone walking
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_CrowdFrame)->Arg(12)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
