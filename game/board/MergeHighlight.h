#pragma once
// MergeHighlight: while a piece is dragged, the pieces of its level on the board light up: those
// are the ones it would merge with. Each tile has a mark of its own, shown and hidden only when
// that changes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class DraggableImage;
class TilesParent;

class MergeHighlight : public engine::Behaviour {
public:
    engine::Ref<TilesParent> tilesParent;
    std::vector<engine::Ref<engine::GameObject>> marks;  // index = tile ID - 1

    void Update() override;
    // The piece being dragged now, or null.
    const DraggableImage* held() const;
};

}  // namespace game
