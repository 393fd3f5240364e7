// The render registry: the renderer finds cameras, lights, mesh renderers, outlines and snapshots
// there instead of walking the world, so it must hold exactly the live ones, shown or hidden, in
// the order they came, and let go of each when its object is destroyed (at the end of the frame,
// with its whole tree, or with the world).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/render/RenderRegistry.h"

using namespace engine;

namespace {

template <class T>
bool holds(const std::vector<T*>& list, const T* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

TEST(RenderRegistry, HoldsTheLiveComponentsInTheOrderTheyCame) {
    World world;
    RenderRegistry& registry = RenderRegistry::Of(world);
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B", &a.transform());
    auto& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    MeshRenderer& ra = a.AddComponent<MeshRenderer>();
    MeshRenderer& rb = b.AddComponent<MeshRenderer>();
    MeshRenderer& rh = hidden.AddComponent<MeshRenderer>();
    Camera& camera = a.AddComponent<Camera>();
    Light& light = b.AddComponent<Light>();
    OutlineEffect& outline = a.AddComponent<OutlineEffect>();
    SpriteSnapshot& snapshot = hidden.AddComponent<SpriteSnapshot>();

    EXPECT_EQ(registry.renderers(), (std::vector<MeshRenderer*>{&ra, &rb, &rh}))
        << "hidden ones too: the renderer checks what shows";
    EXPECT_EQ(registry.cameras(), std::vector<Camera*>{&camera});
    EXPECT_EQ(registry.lights(), std::vector<Light*>{&light});
    EXPECT_EQ(registry.outlines(), std::vector<OutlineEffect*>{&outline});
    EXPECT_EQ(registry.snapshots(), std::vector<SpriteSnapshot*>{&snapshot})
        << "a snapshot on a hidden object is still baked";
    World other;
    EXPECT_TRUE(RenderRegistry::Of(other).renderers().empty()) << "one registry per world";

    world.Destroy(b);
    EXPECT_TRUE(holds(registry.renderers(), &rb)) << "a destroyed object works to the frame's end";
    world.Step(1.0 / 60.0);
    EXPECT_EQ(registry.renderers(), (std::vector<MeshRenderer*>{&ra, &rh}));
    EXPECT_TRUE(registry.lights().empty());

    world.Destroy(a);  // with its camera and outline
    world.Step(1.0 / 60.0);
    EXPECT_EQ(registry.renderers(), std::vector<MeshRenderer*>{&rh});
    EXPECT_TRUE(registry.cameras().empty());
    EXPECT_TRUE(registry.outlines().empty());
}

TEST(RenderRegistry, TemplatesAndTheWorldsEndComeAndGo) {
    auto world = std::make_unique<World>();
    const Template copy{"Copy", [](World& w, Transform* parent) -> GameObject& {
                            auto& root = w.CreateObject("Copy", parent);
                            root.AddComponent<MeshRenderer>();
                            w.CreateObject("Child", &root.transform()).AddComponent<MeshRenderer>();
                            return root;
                        }};
    GameObject& first = world->Instantiate(copy);
    world->Instantiate(copy);
    RenderRegistry& registry = RenderRegistry::Of(*world);
    EXPECT_EQ(registry.renderers().size(), 4u);
    world->Destroy(first);
    world->Step(1.0 / 60.0);
    EXPECT_EQ(registry.renderers().size(), 2u);
    // Every component leaves before the registry goes (a sanitized build sees any dangling one).
    world.reset();
}
