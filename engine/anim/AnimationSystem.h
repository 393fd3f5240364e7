#pragma once
// AnimationSystem: advances the animators and clip players of one world in step 6 of its frame
// (FramePhase::Animation) by the frame's time, each while it is enabled and its object active,
// in the order they were created. Only those enabled are walked: they join when enabled and
// leave when disabled.
//
// Lifetime: one per world, made when the world's first animator or clip player is attached, and
// owned by the world as a service (World::Service), so it outlives every object of the world.
// Components add themselves when enabled and remove themselves when disabled or destroyed; one
// enabled during the pass is advanced in it if it was created before the pass began and comes
// later in creation order, one created during the pass first in the next frame. Hold no
// reference to it.
#include <cstddef>

#include "engine/core/StepList.h"

namespace engine {

class Animator;
class LegacyAnimation;
class World;

class AnimationSystem {
public:
    // The world's system, made on first use (World::Service).
    static AnimationSystem& of(World& world);
    explicit AnimationSystem(World& world);

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(LegacyAnimation& player);
    void remove(LegacyAnimation& player);

    void run(double dt);
    // The enabled animators and clip players.
    std::size_t animatorCount() const { return animators_.size(); }
    std::size_t playerCount() const { return players_.size(); }

private:
    World& world_;
    StepList animators_;
    StepList players_;
};

}  // namespace engine
