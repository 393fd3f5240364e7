#pragma once
// TrashController: a drop target beside the board. A piece dropped on it is gone for good; while
// something hovers over it, it grows to show it will take it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class TilesParent;

class TrashController : public engine::Behaviour, public engine::IDropHandler {
public:
    engine::Ref<TilesParent> tilesParent;
    bool isTriggered = false;

    void OnDrop(const engine::PointerEventData& data) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
