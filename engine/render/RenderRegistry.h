#pragma once
// RenderRegistry: the world's mesh renderers, cameras, lights, outline effects and sprite
// snapshots, kept up to date as they are added and destroyed, so drawing a frame goes through
// them instead of walking the whole world. Each list holds every live component of its kind,
// shown or not, in the order they were added (the order objects are usually created in).
// Lifetime: a service of its world. The lists are read during a frame; do not keep the pointers
// across frames (a component leaves its list when it is destroyed).
#include <algorithm>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class OutlineEffect;
class SpriteSnapshot;
class World;

class RenderRegistry {
public:
    explicit RenderRegistry(World& /*world*/) {}
    static RenderRegistry& Of(World& world);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<OutlineEffect*>& outlines() const { return outlines_; }
    const std::vector<SpriteSnapshot*>& snapshots() const { return snapshots_; }

    // Called by the components themselves, when added to an object and when destroyed.
    void Add(MeshRenderer& c) { renderers_.push_back(&c); }
    void Add(Camera& c) { cameras_.push_back(&c); }
    void Add(Light& c) { lights_.push_back(&c); }
    void Add(OutlineEffect& c) { outlines_.push_back(&c); }
    void Add(SpriteSnapshot& c) { snapshots_.push_back(&c); }
    void Remove(MeshRenderer& c) { erase(renderers_, &c); }
    void Remove(Camera& c) { erase(cameras_, &c); }
    void Remove(Light& c) { erase(lights_, &c); }
    void Remove(OutlineEffect& c) { erase(outlines_, &c); }
    void Remove(SpriteSnapshot& c) { erase(snapshots_, &c); }

private:
    template <class T>
    static void erase(std::vector<T*>& list, T* c) {
        // Objects tend to go in the order they came: look from the front.
        if (auto it = std::find(list.begin(), list.end(), c); it != list.end()) list.erase(it);
    }

    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<OutlineEffect*> outlines_;
    std::vector<SpriteSnapshot*> snapshots_;
};

// A component's place in its world's registry: joined when the component is added to its
// object, left when the component is destroyed. A member of the registered component.
template <class T>
class RenderRegistration {
public:
    RenderRegistration() = default;
    RenderRegistration(const RenderRegistration&) = delete;
    RenderRegistration& operator=(const RenderRegistration&) = delete;
    ~RenderRegistration() {
        if (registry_) registry_->Remove(*self_);
    }
    void Join(T& self, World& world) {
        self_ = &self;
        registry_ = &RenderRegistry::Of(world);
        registry_->Add(self);
    }

private:
    T* self_ = nullptr;
    RenderRegistry* registry_ = nullptr;
};

}  // namespace engine
