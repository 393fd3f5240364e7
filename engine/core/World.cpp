#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace engine {

World::World(std::uint32_t seed) : random_(seed), scheduler_(time_) {}

World::~World() {
    // Routine frames go first: their locals may hold Refs into the objects. Then every object is
    // destroyed as at the end of a frame, so each behaviour gets its destroyed step.
    scheduler_.clear();
    for (GameObject* root : roots()) destroyNow(*root);
    scheduler_.clear();
    storage_.clear();
}

GameObject& World::allocate(std::string name) {
    std::uint32_t index;
    if (!objects_.free_.empty()) {
        index = objects_.free_.back();
        objects_.free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.slots_.size());
        objects_.slots_.emplace_back();
        storage_.resize(objects_.slots_.size());
    }
    auto& slot = objects_.slots_[index];
    storage_[index] =
        std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    slot.object = storage_[index].get();
    ++objectCount_;
    return *slot.object;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& object = allocate(std::move(name));
    object.orderSlot_ = inOrder_.size();
    inOrder_.push_back(&object);
    const bool parentLive = !parent || parent->gameObject().live_;
    object.live_ = building_ == 0 && parentLive;
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

GameObject& World::Instantiate(const Template& tmpl, Transform* parent) {
    assert(tmpl.build && "instantiating an empty template");
    ++building_;
    GameObject& root = tmpl.build(*this, parent);
    --building_;
    if (building_ == 0 && (!parent || parent->gameObject().live_)) wake(root);
    return root;
}

GameObject& World::Instantiate(const Template& tmpl, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    ++building_;
    GameObject& root = tmpl.build(*this, parent);
    root.transform().position(position);
    root.transform().rotation(rotation);
    --building_;
    if (building_ == 0 && (!parent || parent->gameObject().live_)) wake(root);
    return root;
}

void World::LoadScene(const std::function<void(World&)>& build) {
    ++building_;
    build(*this);
    --building_;
    if (building_ != 0) return;
    for (GameObject* root : roots())
        if (!root->live_) wake(*root);
}

void World::wake(GameObject& root) {
    // Every object of the tree becomes live first, so steps that create or show objects inside it
    // see a consistent tree; then the active ones wake in hierarchy order.
    std::vector<Ref<GameObject>> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        order.emplace_back(o);
        const auto& children = o->transform_.children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (auto& ref : order) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) enableBehaviour(*b);
    }
}

void World::enableBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    if (b.enabled_ && b.gameObject().activeInHierarchy_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        joinSteps(b);
        b.OnEnable();
    }
}

void World::disableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    leaveSteps(b);
    b.OnDisable();
}

void World::joinSteps(Behaviour& b) {
    if (!b.started_) starting_.add(b);
    if (b.hasUpdate_) updating_.add(b);
    if (b.hasLateUpdate_) lateUpdating_.add(b);
}

void World::leaveSteps(Behaviour& b) {
    starting_.remove(b);
    updating_.remove(b);
    lateUpdating_.remove(b);
}

void World::setBehaviourEnabled(Behaviour& b, bool value) {
    if (!b.gameObject().live_ || !b.gameObject().activeInHierarchy_) return;
    if (value)
        enableBehaviour(b);
    else
        disableBehaviour(b);
}

void World::onComponentAdded(GameObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    b->slot_ = behaviours_.size();
    b->creationOrder_ = nextCreationOrder_++;
    behaviours_.push_back(b);
    if (object.live_ && object.activeInHierarchy_) enableBehaviour(*b);
}

void World::updateActiveInHierarchy(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_;
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    if (object.live_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
            if (!b) continue;
            if (active) {
                enableBehaviour(*b);
            } else {
                disableBehaviour(*b);
                scheduler_.killRoutinesOwnedBy(*b);
            }
        }
    }
    // A step above may have changed the children; walk what is there now.
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        GameObject& child = object.transform_.children_[i]->gameObject();
        updateActiveInHierarchy(child, object.activeInHierarchy_);
    }
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
    }
    destroyQueue_.push_back(&object);
}

void World::Destroy(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) Destroy(*o);
}

void World::Step(double dt) {
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;
    runSystems(FramePhase::Input);
    runSystems(FramePhase::Triggers);
    runStarts();
    runUpdates();
    scheduler_.runDue();
    runSystems(FramePhase::Animation);
    runLateUpdates();
    flushDestroys();
}

void World::runSystems(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        const std::shared_ptr<System> system = systems_[i];
        if (system->phase == phase) system->run(*this);
    }
}

int World::AddSystem(FramePhase phase, std::function<void(World&)> system) {
    systems_.push_back(std::make_shared<System>(System{nextSystemId_, phase, std::move(system)}));
    return nextSystemId_++;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const auto& s) { return s->id == id; });
}

void World::runStarts() {
    // In creation order; those created or shown by a Start step start in this same pass.
    StepList::Walk walk;
    while (Behaviour* b = starting_.next(walk)) {
        starting_.remove(*b);
        b->started_ = true;
        b->Start();
    }
}

void World::runUpdates() {
    runStep(updating_, &Behaviour::hasUpdate_, &Behaviour::Update);
}

void World::runLateUpdates() {
    runStep(lateUpdating_, &Behaviour::hasLateUpdate_, &Behaviour::LateUpdate);
}

void World::runStep(StepList& list, bool Behaviour::*has, void (Behaviour::*step)()) {
    // In creation order, over the behaviours there were when the step began. A class without the
    // step says so the first time it is called, and leaves the list.
    StepList::Walk walk;
    walk.before = nextCreationOrder_;
    while (Behaviour* b = list.next(walk)) {
        if (!b->started_) continue;
        (b->*step)();
        if (!(b->*has)) list.remove(*b);
    }
}

void World::flushDestroys() {
    if (destroyQueue_.empty()) return;
    // A destroyed step may destroy more; those go in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) destroyNow(*o);
    }
    compactLists();
}

void World::compactLists() {
    // The lists keep holes where things were destroyed, so walks over them never shift; they are
    // closed up here once half of a list is holes.
    if (behaviourHoles_ * 2 > behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
        behaviourHoles_ = 0;
    }
    if (objectHoles_ * 2 > inOrder_.size()) {
        std::erase(inOrder_, nullptr);
        for (std::size_t i = 0; i < inOrder_.size(); ++i) inOrder_[i]->orderSlot_ = i;
        objectHoles_ = 0;
    }
}

void World::destroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
    }
    // The whole tree stops taking steps first: a disabled or destroyed step of one object may
    // show another of the same tree (a label shown as its owner goes), and nothing in a tree
    // that is going may be enabled again.
    for (GameObject* o : tree) o->live_ = false;
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            disableBehaviour(*b);
            if (b->awoken_) b->OnDestroy();
            scheduler_.killOwnedBy(*b, true);
            behaviours_[b->slot_] = nullptr;
            ++behaviourHoles_;
        }
    }
    object.transform_.detach();
    for (GameObject* o : tree) {
        auto& slot = objects_.slots_[o->id_.index];
        slot.object = nullptr;
        ++slot.generation;
        objects_.free_.push_back(o->id_.index);
        inOrder_[o->orderSlot_] = nullptr;
        ++objectHoles_;
        --objectCount_;
        storage_[o->id_.index].reset();
    }
}

void World::SendApplicationPause(bool paused) {
    forEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool hasFocus) {
    forEachLiveBehaviour([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationQuit() {
    forEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::forEachLiveBehaviour(const std::function<void(Behaviour&)>& f) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->isActiveAndEnabled()) f(*b);
    }
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    forEachObjectInOrder(true, [&](GameObject& o) {
        if (!o.transform().parent()) out.push_back(&o);
        return false;
    });
    return out;
}

}  // namespace engine
