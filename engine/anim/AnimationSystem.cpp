/*
 * Runs the animation phase of a world: the callback registered in the constructor hands the
 * frame's delta time to run, which advances the animators first and the clip players after them.
 * The two kinds sit in separate lists, so creation order holds within each list but not across
 * both.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"

namespace engine {
AnimationSystem& AnimationSystem::of(World& world) {
    return world.Service<AnimationSystem>();
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world.AddSystem(FramePhase::Animation, [this](World& w) { run(w.time().deltaTime); });
}

void AnimationSystem::add(Animator& animator) {
    animators_.add(animator);
}

void AnimationSystem::remove(Animator& animator) {
    animators_.remove(animator);
}

void AnimationSystem::add(LegacyAnimation& player) {
    players_.add(player);
}

void AnimationSystem::remove(LegacyAnimation& player) {
    players_.remove(player);
}

void AnimationSystem::run(double dt) {
    // An event may enable or attach animators: those created during the pass wait for the next.
    StepList::Walk animators;
    animators.before = world_.nextCreationOrder();
    // Copied before either walk starts, so a clip player created by an animator's event also waits
    // for the next pass.
    StepList::Walk players = animators;
    while (Behaviour* a = animators_.next(animators)) static_cast<Animator*>(a)->Update(dt);
    while (Behaviour* p = players_.next(players)) static_cast<LegacyAnimation*>(p)->advance(dt);
}

}  // namespace engine
