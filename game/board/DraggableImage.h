#pragma once
// DraggableImage: one animal piece on the board. It shows and pays its income (its own looping
// clip calls GiveCoins), and the player drags it: it lifts onto the dragging layer, follows the
// finger and, released, lands where a drop target put it or goes back to its tile.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MainCanvasController;
class TilePanel;
class TilesParent;

class DraggableImage : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    int level = 1;
    engine::Ref<TilePanel> parTile;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> originalParent;
    glm::vec3 localAnchoredPos{0.0f};
    glm::vec3 localRot{0.0f};
    glm::vec3 localScale{1.0f};
    engine::Ref<MainCanvasController> mainCanvasController;
    engine::Ref<TilesParent> tilesParent;
    engine::Ref<engine::Text> coinValueText;
    engine::Ref<engine::Animator> anim;
    std::int64_t value = 0;
    // The piece is merging into the next level: it stays on show until the merge animation ends
    // but takes no drag.
    bool merging = false;

    // The coins one GiveCoins pays with the coin-earning upgrade at its stored level.
    static std::int64_t IncomeOf(int level);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    void resetLocal(bool samePar);
    void GiveCoins();
    void setHitTestable(bool value);
    bool isBeingDragged() const { return beingDragged_; }

    const engine::Operations& operations() const override;

private:
    void writeLabel();
    void endDrag();
    bool beingDragged_ = false;
};

}  // namespace game
