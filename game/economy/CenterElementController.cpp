/*
 * Rescales a scroll view's elements so that the centred one stands out.
 */
#include "game/economy/CenterElementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollSnap.h"

namespace game {

void CenterElementController::changeCenterElementSize() {
    engine::Log::info("changed");
    const engine::ScrollSnap* view = magneticScroll.get();
    if (!view) return;
    const engine::GameObject* centred = view->centeredElement();
    // Every element is written, so the one centred before goes back to 1 without being remembered;
    // with no centred element all go to 1.
    for (engine::RectTransform* element : view->elements())
        element->transform().localScale =
            &element->gameObject() == centred ? glm::vec3(size) : glm::vec3(1.0f);
}

const engine::Operations& CenterElementController::operations() const {
    static const engine::Operations table = engine::Operations::of<CenterElementController>(
        {{"changeCenterElementSize", &CenterElementController::changeCenterElementSize}});
    return table;
}

}  // namespace game
