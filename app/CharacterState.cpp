// The living world's share of the state report: where every walking character is and how fast
// it goes, the sunflower patches' growth, and whether the worker's fire burns.
#include <glm/glm.hpp>

#include "app/StateReport.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/scene/Nenderthal_Controller.h"
#include "game/scene/Sunflower_Controller.h"

namespace app {
namespace {

// The elements are bare numbers in x, y, z order, without an "id", "level" or "type", so a report
// path picks them by index: "position.1" is y.
Json Vector(const glm::vec3& v) {
    Json array = Json::array();
    array.push(v.x).push(v.y).push(v.z);
    return array;
}

Json Characters(engine::World& world) {
    Json characters = Json::array();
    for (const engine::NavMeshAgent* agent : world.FindObjectsOfType<engine::NavMeshAgent>(true)) {
        Json character = Json::object();
        // Taking the length drops the direction: a velocity of (3, 0, 4) is reported as speed 5.
        character.set("name", agent->gameObject().name)
            .set("position", Vector(agent->transform().position()))
            .set("speed", glm::length(agent->velocity()));
        characters.push(std::move(character));
    }
    return characters;
}

Json Sunflowers(engine::World& world) {
    Json patches = Json::array();
    for (const game::Sunflower_Controller* patch :
         world.FindObjectsOfType<game::Sunflower_Controller>(true)) {
        Json json = Json::object();
        // This key is none of those that select array elements, so a path finds a patch by its
        // place in the search result: "sunflowers.0.State".
        json.set("State", patch->State);
        patches.push(std::move(json));
    }
    return patches;
}

// One worker with an active fire is enough, and a worker whose Fire is null is passed over. Only
// the fire's own flag is tested, not whether its parents are active.
bool FireShown(engine::World& world) {
    for (const game::Nenderthal_Controller* worker :
         world.FindObjectsOfType<game::Nenderthal_Controller>(true))
        if (const engine::GameObject* fire = worker->Fire.get(); fire && fire->activeSelf())
            return true;
    return false;
}

}  // namespace

void AddCharacterState(Json& worldState, engine::World& world) {
    worldState.set("characters", Characters(world))
        .set("sunflowers", Sunflowers(world))
        .set("fire", FireShown(world));
}

}  // namespace app
