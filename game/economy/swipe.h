#pragma once
// swipe: a horizontal carousel whose position is a scroll bar value from 0 to 1. After the
// pointer is let go it snaps to the nearest element; the selected element and its image grow and
// the others shrink; an element's button brings the list to that element. The elements are the
// children of this object, their images the children of imageContent, in the same order.
//
// In a snapping scroll view (`view`), the view takes the player's drags and draws the list: the
// scroll bar follows it while it is dragged or settling, and a click sends it to the element.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollSnap;
class Scrollbar;
}  // namespace engine

namespace game {

class swipe : public engine::Behaviour {
public:
    std::vector<glm::vec4> colors;  // 0: unselected images, 1: the selected one
    engine::Ref<engine::GameObject> scrollbar;
    engine::Ref<engine::GameObject> imageContent;
    engine::Ref<engine::ScrollSnap> view;

    void Update() override;
    // Bound to the elements' buttons: a transition to the element of that button.
    void WhichBtnClicked(engine::Ref<engine::Button> btn);
    // One step of the click transition.
    void GecisiDuzenle(float distance, const std::vector<float>& pos,
                       engine::Ref<engine::Button> btn);

    // Puts the list on the element at once, without a transition.
    void JumpTo(int index);

    float scrollPosition() const { return scroll_pos; }
    // The element whose window holds the scroll position, or -1 between two of them.
    int selectedIndex() const;

private:
    engine::Scrollbar* bar() const;
    bool inWindow(int i, float half) const;
    void followView();
    void highlight(int selected);
    void scaleToward(engine::GameObject& object, float size) const;
    float viewLength() const;

    float scroll_pos = 0.0f;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0.0f;
    engine::Ref<engine::Button> takeTheBtn;
    int btnNumber = 0;
};

}  // namespace game
