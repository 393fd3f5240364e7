#pragma once
// CenterElementController: enlarges the centred element of a snapping scroll view; bound to the
// view's notification that its selection changed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollSnap;
}

namespace game {

class CenterElementController : public engine::Behaviour {
public:
    float size = 1.2f;
    engine::Ref<engine::ScrollSnap> magneticScroll;

    void changeCenterElementSize();

    const engine::Operations& operations() const override;
};

}  // namespace game
