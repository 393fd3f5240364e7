#pragma once
// World: owns every GameObject and runs the frame.
//
// Frame (Step): 1 input systems (pointer events; app pause, focus and quit are delivered by the
// Send* calls, made between frames), 2 trigger systems, 3 due Start steps, 4 Update in creation
// order, 5 delayed calls then routines, 6 animation systems, 7 LateUpdate, 8 destroys take effect.
// Drawing follows, outside the world.
//
// Objects created inside a template's builder (Instantiate, LoadScene) wake only when the whole
// tree is built; objects created elsewhere are live at once. Destroy marks and queues; the object
// keeps working until the end of the frame, then its behaviours get OnDisable/OnDestroy, their
// routines and delayed calls end, and every Ref to it reads null. Destroying the world destroys
// every object that way, so each behaviour gets its OnDisable and OnDestroy.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Random.h"
#include "engine/core/StepList.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

namespace engine {

enum class FramePhase { Input, Triggers, Animation };

class World {
public:
    explicit World(std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new object under parent (null: a root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template under parent, then runs the creation and enabled steps of its active
    // behaviours in hierarchy order, before returning its root.
    GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    // Builds a whole scene first, then runs every creation step; start steps run in the next frame.
    void LoadScene(const std::function<void(World&)>& build);

    void Destroy(GameObject& object);
    void Destroy(const Ref<GameObject>& object);
    void DestroyComponentObject(Component& component) { Destroy(component.gameObject()); }

    // One frame of dt seconds.
    void Step(double dt);

    // App lifecycle, delivered to every active and enabled behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();

    // Systems the engine's modules register for their phase of the frame; they live as long as the
    // world or until removed.
    int AddSystem(FramePhase phase, std::function<void(World&)> system);
    void RemoveSystem(int id);

    // A module's per-world object (its system state), made on first use and kept as long as the
    // world.
    template <class T>
    T& Service();

    // The first active component of type T, in creation order of the objects.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> roots() const;

    const Time& time() const { return time_; }
    // The creation order the next behaviour will get (every one made so far is below it).
    std::uint64_t nextCreationOrder() const { return nextCreationOrder_; }
    // A new pass number for Transform::worldVersion(pass), never given before in this world.
    std::uint64_t NewTransformPass() { return ++transformPasses_; }
    Random& random() { return random_; }
    // A second source, from the same seed, for what only shows (crowds walking, water bobbing):
    // how often the world around is stepped then changes no draw of the game's own rules.
    Random& ambientRandom() { return ambientRandom_; }
    Scheduler& scheduler() { return scheduler_; }
    const ObjectTable& objects() const { return objects_; }
    std::size_t objectCount() const { return objectCount_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    GameObject& allocate(std::string name);
    void wake(GameObject& root);
    void enableTree(GameObject& object);
    void disableTree(GameObject& object);
    void updateActiveInHierarchy(GameObject& object, bool parentActive);
    void onComponentAdded(GameObject& object, Component& component);
    void setBehaviourEnabled(Behaviour& b, bool value);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void joinSteps(Behaviour& b);
    void leaveSteps(Behaviour& b);
    void runSystems(FramePhase phase);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runStep(StepList& list, bool Behaviour::*has, void (Behaviour::*step)());
    void flushDestroys();
    void compactLists();
    void destroyNow(GameObject& object);
    void forEachLiveBehaviour(const std::function<void(Behaviour&)>& f);
    template <class F>
    void forEachObjectInOrder(bool includeInactive, F&& f) const;

    ObjectTable objects_;
    std::vector<std::unique_ptr<GameObject>> storage_;  // by slot index
    std::vector<Behaviour*> behaviours_;                // in creation order; null where destroyed
    std::vector<GameObject*> inOrder_;  // objects in creation order; null where destroyed
    // The enabled behaviours whose Start has not run, and those whose class has an Update and a
    // LateUpdate (a class without one is found out at its first call).
    StepList starting_;
    StepList updating_;
    StepList lateUpdating_;
    std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t transformPasses_ = 0;
    std::vector<GameObject*> destroyQueue_;
    struct System {
        int id;
        FramePhase phase;
        std::function<void(World&)> run;
    };
    // Shared so a system that adds or removes systems while it runs keeps itself alive.
    std::vector<std::shared_ptr<System>> systems_;
    int nextSystemId_ = 1;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    int building_ = 0;  // > 0 while a template or scene is being built
    std::size_t behaviourHoles_ = 0;
    std::size_t objectHoles_ = 0;
    std::size_t objectCount_ = 0;
    Time time_;
    Random random_;
    Random ambientRandom_;
    Scheduler scheduler_;
};

template <class F>
void World::forEachObjectInOrder(bool includeInactive, F&& f) const {
    // f returns true to stop. Walked by index: the list only grows while it runs.
    for (std::size_t i = 0; i < inOrder_.size(); ++i) {
        GameObject* o = inOrder_[i];
        if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy_) && f(*o)) return;
    }
}

template <class T>
T& World::Service() {
    for (auto& [type, service] : services_)
        if (type == std::type_index(typeid(T))) return *static_cast<T*>(service.get());
    auto made = std::make_shared<T>(*this);
    services_.emplace_back(std::type_index(typeid(T)), made);
    return *made;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObjectInOrder(includeInactive,
                         [&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    forEachObjectInOrder(includeInactive, [&](GameObject& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
        return false;
    });
    return found;
}

}  // namespace engine
