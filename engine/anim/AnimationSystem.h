#pragma once
// AnimationSystem: advances the animators and clip players of one world in step 6 of its frame
// (FramePhase::Animation) by the frame's time, each while it is enabled and its object active,
// in the order they were added.
//
// Lifetime: one per world, made when the world's first animator or clip player is attached, and
// owned by the world as a service (World::Service), so it outlives every object of the world.
// Components add themselves when attached and remove themselves when destroyed; one added during
// the pass is first advanced in the next frame. Hold no reference to it.
#include <cstddef>
#include <vector>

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
    std::size_t animatorCount() const { return animators_.size() - animatorHoles_; }
    std::size_t playerCount() const { return players_.size() - playerHoles_; }

private:
    template <class T>
    static void compact(std::vector<T*>& list, std::size_t& holes);

    std::vector<Animator*> animators_;  // null where removed, until the next pass compacts
    std::vector<LegacyAnimation*> players_;
    std::size_t animatorHoles_ = 0;
    std::size_t playerHoles_ = 0;
};

}  // namespace engine
