#pragma once
// The characters' bodies and their animation: simple shapes on a small rig ("Body" with "ArmL"
// and "ArmR" under it, tools under the right arm) and the controllers with every state, trigger
// and event the characters use. Also the trees' shake, the sunflowers' five clips, the fire's
// flicker, smoke and the mowing burst. Controllers and clips are built once and shared.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"

namespace content {

// The colours of the living world, until the art gives it its looks.
struct CharacterLook {
    static constexpr glm::vec4 kMonkeyFur{0.55f, 0.36f, 0.22f, 1.0f};
    static constexpr glm::vec4 kMonkeyFace{0.93f, 0.80f, 0.64f, 1.0f};
    static constexpr glm::vec4 kSkin{0.86f, 0.66f, 0.50f, 1.0f};
    static constexpr glm::vec4 kHide{0.52f, 0.38f, 0.24f, 1.0f};
    static constexpr glm::vec4 kHair{0.25f, 0.17f, 0.12f, 1.0f};
    static constexpr glm::vec4 kOveralls{0.28f, 0.42f, 0.72f, 1.0f};
    static constexpr glm::vec4 kShirt{0.88f, 0.32f, 0.28f, 1.0f};
    static constexpr glm::vec4 kStraw{0.93f, 0.82f, 0.45f, 1.0f};
    static constexpr glm::vec4 kWood{0.50f, 0.33f, 0.18f, 1.0f};
    static constexpr glm::vec4 kBark{0.42f, 0.28f, 0.16f, 1.0f};
    static constexpr glm::vec4 kLeaves{0.18f, 0.52f, 0.24f, 1.0f};
    static constexpr glm::vec4 kStone{0.55f, 0.53f, 0.50f, 1.0f};
    static constexpr glm::vec4 kFlame{1.0f, 0.55f, 0.12f, 1.0f};
    static constexpr glm::vec4 kFlameCore{1.0f, 0.86f, 0.30f, 1.0f};
    static constexpr glm::vec4 kSmoke{0.75f, 0.75f, 0.78f, 0.7f};
    static constexpr glm::vec4 kSoil{0.42f, 0.30f, 0.20f, 1.0f};
    static constexpr glm::vec4 kStem{0.30f, 0.60f, 0.22f, 1.0f};
    static constexpr glm::vec4 kPetal{0.98f, 0.80f, 0.15f, 1.0f};
    static constexpr glm::vec4 kSeedHead{0.40f, 0.25f, 0.12f, 1.0f};
    static constexpr glm::vec4 kWater{0.25f, 0.55f, 0.85f, 0.85f};
    static constexpr glm::vec4 kLilyPad{0.30f, 0.65f, 0.30f, 1.0f};
    static constexpr glm::vec4 kDuck{0.98f, 0.88f, 0.30f, 1.0f};
    static constexpr glm::vec4 kBeak{0.98f, 0.55f, 0.15f, 1.0f};
    static constexpr glm::vec4 kMetal{0.65f, 0.68f, 0.72f, 1.0f};
};

// An object with a mesh of its own under `parent`, at a local position.
engine::GameObject& MeshPart(engine::World& world, std::string name, engine::GameObject& parent,
                             const engine::MeshBuilder& shape, glm::vec3 position);

// Characters: a root standing on the ground at `position` (local to `parent`) with its rig and
// an Animator running its controller. Behaviours, agent and collider are the caller's.
engine::GameObject& MonkeyRig(engine::World& world, engine::GameObject& parent, std::string name,
                              glm::vec3 position);
engine::GameObject& NeanderthalRig(engine::World& world, engine::GameObject& parent,
                                   std::string name, glm::vec3 position, glm::vec4 hide);
// The worker's rig carries its wood ("Body/Wood", a mesh drawn only while carrying).
engine::GameObject& WorkerRig(engine::World& world, engine::GameObject& parent, std::string name,
                              glm::vec3 position);
engine::GameObject& FarmerRig(engine::World& world, engine::GameObject& parent, std::string name,
                              glm::vec3 position);

std::shared_ptr<const engine::AnimatorController> MonkeyController();
std::shared_ptr<const engine::AnimatorController> NeanderthalController();
std::shared_ptr<const engine::AnimatorController> WorkerController();
std::shared_ptr<const engine::AnimatorController> FarmerController();
// A tree whose "Crown" shakes on trigger "Shake".
std::shared_ptr<const engine::AnimatorController> TreeController();

// The clips of a patch's plants ("Flower1".."Flower4" under the player's object): "Empty",
// "Seeding", "Watering", "SmallIdle", "BigIdle".
const std::vector<std::shared_ptr<const engine::AnimationClip>>& SunflowerClips();
// The fire's flames flicker ("Flames" under the animated object), in a loop.
std::shared_ptr<const engine::AnimationClip> FlickerClip();
// A puff of smoke rising; at its end it asks its object to hide ("disableObject").
std::shared_ptr<const engine::AnimationClip> SmokePuffClip();
// Petals flying apart ("Petal1".."Petal6" under the animated object).
std::shared_ptr<const engine::AnimationClip> PetalBurstClip();

}  // namespace content
