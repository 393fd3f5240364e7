#pragma once
// SceneChangeBar: how far the highest animal level has come within the current stretch between
// two scene changes, and the number of that stretch. It depends on the highest level only and is
// hidden once the last stretch is passed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SceneChangeBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fillerImage;
    engine::Ref<engine::GameObject> barParent;
    engine::Ref<engine::Text> sceneLevelText;
    int currentVal = 0;
    int targetVal = 0;

    void Start() override;
    void initialSet();
    // A new highest level; the tile where it happened is not used.
    void increaseValue(engine::Transform& tileTransform);
};

}  // namespace game
