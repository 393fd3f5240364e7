#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"

namespace engine {
AnimationSystem& AnimationSystem::of(World& world) {
    return world.Service<AnimationSystem>();
}

AnimationSystem::AnimationSystem(World& world) {
    world.AddSystem(FramePhase::Animation, [this](World& w) { run(w.time().deltaTime); });
}

void AnimationSystem::add(Animator& animator) {
    animator.systemSlot_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    assert(animators_[animator.systemSlot_] == &animator && "animator not in its world's system");
    animators_[animator.systemSlot_] = nullptr;
    ++animatorHoles_;
}

void AnimationSystem::add(LegacyAnimation& player) {
    player.systemSlot_ = players_.size();
    players_.push_back(&player);
}

void AnimationSystem::remove(LegacyAnimation& player) {
    assert(players_[player.systemSlot_] == &player && "clip player not in its world's system");
    players_[player.systemSlot_] = nullptr;
    ++playerHoles_;
}

template <class T>
void AnimationSystem::compact(std::vector<T*>& list, std::size_t& holes) {
    if (holes == 0) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->systemSlot_ = i;
    holes = 0;
}

void AnimationSystem::run(double dt) {
    compact(animators_, animatorHoles_);
    compact(players_, playerHoles_);
    // By index up to the count at the start: an event may attach new animators.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) a->Update(dt);
    }
    const std::size_t players = players_.size();
    for (std::size_t i = 0; i < players; ++i) {
        LegacyAnimation* p = players_[i];
        if (p && p->isActiveAndEnabled()) p->advance(dt);
    }
}

}  // namespace engine
