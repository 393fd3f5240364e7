// The progress share of the state report: the popups of the level bar and the new animal, the
// reveal and the collection; the camera; the 3D scenes and animals on show.
#include "app/StateReport.h"
#include "content/Controls.h"
#include "engine/core/World.h"
#include "game/board/TilesParent.h"
#include "game/economy/LevelBar.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/NewCharacter_Appear.h"

namespace app {
namespace {

// A missing object counts as not shown, so callers can pass on whatever pointer they have.
bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// The collection screen: the one its close control sits on.
const engine::GameObject* CollectionScreen(const engine::World& world) {
    // Any link may be missing, whether the controls, the close control or its parent; the result
    // is then null, which Shown() reports as false.
    const auto* controls = content::Controls::Of(world);
    const engine::GameObject* close = controls ? controls->Find("collection.close") : nullptr;
    const engine::Transform* screen = close ? close->transform().parent() : nullptr;
    return screen ? &screen->gameObject() : nullptr;
}

// Without a camera controller the report keeps its shape, with position 0, 0, 0 and following
// false, so a script's path into it still finds a value.
Json Camera(engine::World& world) {
    Json camera = Json::object();
    const auto* rig = world.FindObjectOfType<game::Camera_Controller>(true);
    const glm::vec3 p = rig ? rig->transform().position() : glm::vec3(0.0f);
    camera.set("position", Json::Array{Json(p.x), Json(p.y), Json(p.z)})
        .set("following", rig ? rig->Follow_Character : false);
    return camera;
}

}  // namespace

// Fills three objects of the caller's: the camera goes into state itself, the rest into popup and
// worldState, which are not attached to state here. Each part of the world may be absent, and then
// reads as false, zero or an empty list.
void AddLevelAndWorldState(Json& state, Json& popup, Json& worldState, engine::World& world) {
    const auto* board = world.FindObjectOfType<game::TilesParent>();
    const game::LevelBar* bar = board ? board->levelBar.get() : nullptr;
    const auto* reveal = world.FindObjectOfType<game::NewCharacter_Appear>(true);
    popup.set("levelup", Shown(bar ? bar->LevelUpPopup.get() : nullptr))
        .set("newanimal", Shown(board ? board->NewAnimalPopUp.get() : nullptr))
        .set("reveal", reveal ? reveal->is_On_Screen : false)
        .set("collection", Shown(CollectionScreen(world)));
    state.set("camera", Camera(world));

    const auto* canvas = world.FindObjectOfType<game::MainCanvasController>(true);
    // A count of the scenes on show, not their numbers.
    int scenes = 0;
    if (canvas)
        for (const auto& scene : canvas->Scenes) scenes += Shown(scene.get()) ? 1 : 0;
    Json animals = Json::array();
    // Animals are reported by number from 1: with the first and third on show the list is [1, 3].
    if (reveal)
        for (std::size_t i = 0; i < reveal->animals.size(); ++i)
            if (Shown(reveal->animals[i].get())) animals.push(static_cast<int>(i + 1));
    worldState.set("scenes", scenes).set("animals", std::move(animals));
}

}  // namespace app
