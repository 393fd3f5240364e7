/*
 * Moves a patch through its growth states when a farming farmer enters its trigger. The farmer's
 * farmingState picks the clip and the new State, and a delayed playidleAnimation then picks the
 * idle clip from State. Both go through playAll, which reaches only the players Start collected.
 */
#include "game/scene/Sunflower_Controller.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/scene/Farmer_Controller.h"

namespace game {

void Sunflower_Controller::Start() {
    Anims.clear();
    for (engine::LegacyAnimation* player :
         gameObject().GetComponentsInChildren<engine::LegacyAnimation>())
        Anims.emplace_back(*player);
    playAll("Empty");
}

void Sunflower_Controller::playAll(const char* clip) {
    for (const auto& player : Anims)
        if (engine::LegacyAnimation* p = player.get()) p->Play(clip);
}

void Sunflower_Controller::OnTriggerEnter(engine::Collider& other) {
    const Farmer_Controller* farmer = other.gameObject().GetComponent<Farmer_Controller>();
    if (!farmer || !farmer->isFollowingPoints || !farmer->Is_StartedFarming) return;
    // Only the farmer's state decides; the patch's former State is not consulted, so an empty
    // patch entered in state 1 goes straight to watered.
    switch (farmer->farmingState) {
        case 2:
            // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
            if (farmer->Sunflower_Mowing_Particle)
                world().Instantiate(farmer->Sunflower_Mowing_Particle, transform().position(),
                                    glm::quat(1, 0, 0, 0));
            playAll("Empty");
            State = 0;
            break;
        case 1:
            playAll("Watering");
            State = 2;
            break;
        case 0:
            playAll("Seeding");
            State = 1;
            break;
        default:
            break;
    }
    Invoke("playidleAnimation", 3.0);
}

// Reads State when the delay ends, not when it was set, so a change made in between decides the
// clip. State 0 matches neither test and leaves "Empty" as it is.
void Sunflower_Controller::playidleAnimation() {
    if (State == 2) playAll("BigIdle");
    if (State == 1) playAll("SmallIdle");
}

const engine::Operations& Sunflower_Controller::operations() const {
    static const engine::Operations table = engine::Operations::of<Sunflower_Controller>(
        {{"playidleAnimation", &Sunflower_Controller::playidleAnimation}});
    return table;
}

}  // namespace game
