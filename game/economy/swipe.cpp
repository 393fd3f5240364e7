/*
 * Moves a scroll bar between evenly spaced element positions and scales and tints the elements to
 * match. Each Update rebuilds those positions in pos, advances a click transition if one is
 * running, lets a moving view set the bar, and then highlights the element that scroll_pos picks
 * out. scroll_pos is the state the parts share: a held pointer copies the bar into it, a click or
 * JumpTo sets it to an element's place, and snapping and highlighting read it. Since Update fills
 * pos, selectedIndex gives -1 until the first Update that finds children.
 */
#include "game/economy/swipe.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Scrollbar.h"

namespace game {

engine::Scrollbar* swipe::bar() const {
    engine::GameObject* object = scrollbar.get();
    return object ? object->GetComponent<engine::Scrollbar>() : nullptr;
}

// Both bounds are strict, so neighbouring windows never overlap. With three elements at 0, 0.5 and
// 1 and half = 0.25, a position of 0.3 belongs to element 1, while exactly 0.25 belongs to none.
bool swipe::inWindow(int i, float half) const {
    return scroll_pos < pos[i] + half && scroll_pos > pos[i] - half;
}

int swipe::selectedIndex() const {
    const int n = static_cast<int>(pos.size());
    const float d = n > 1 ? pos[1] - pos[0] : 1.0f;
    for (int i = 0; i < n; ++i)
        if (inWindow(i, d / 2)) return i;
    return -1;
}

void swipe::Update() {
    const int n = static_cast<int>(transform().childCount());
    if (n == 0) return;
    // A single element sits at 0 with the whole bar as its window.
    const float d = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pos.assign(n, 0.0f);
    for (int i = 0; i < n; ++i) pos[i] = d * static_cast<float>(i);

    // The transition moves the bar before followView runs, so a view that is dragged or settling
    // has the last word over it in this frame.
    if (runIt) {
        GecisiDuzenle(d, pos, takeTheBtn);
        // The member time hides the inherited time(), hence the qualified call.
        time += static_cast<float>(engine::Behaviour::time().deltaTime);
        if (time > 1.0f) {
            time = 0.0f;
            runIt = false;
        }
    }
    followView();
    engine::Scrollbar* scroll = bar();
    const engine::EventSystem* events = engine::EventSystem::Of(world());
    if (events && events->input().pointerHeld()) {
        // While the pointer is held the bar leads and scroll_pos follows; after release scroll_pos
        // stays put and the bar is drawn to its element.
        if (scroll) scroll_pos = scroll->value();
    } else if (scroll) {
        for (int i = 0; i < n; ++i)
            if (inWindow(i, d / 2))
                scroll->value(scroll->value() + (pos[i] - scroll->value()) * 0.1f);
    }
    highlight(selectedIndex());
}

void swipe::highlight(int selected) {
    // Between two windows nothing is selected, and sizes and colours stay as the last selection
    // left them.
    if (selected < 0) return;
    engine::Log::warning("Current Selected Level" + std::to_string(selected));
    const int n = static_cast<int>(pos.size());
    engine::Transform* images = imageContent ? &imageContent->transform() : nullptr;
    const glm::vec4 unselected = colors.empty() ? glm::vec4(1.0f) : colors[0];
    const glm::vec4 chosen = colors.size() > 1 ? colors[1] : unselected;
    for (int j = 0; j < n; ++j) {
        engine::Transform* element = transform().child(j);
        engine::Transform* picture = images ? images->child(j) : nullptr;
        engine::Image* tint =
            picture ? picture->gameObject().GetComponent<engine::Image>() : nullptr;
        if (tint) tint->color = j == selected ? chosen : unselected;
        if (j == selected) {
            if (element) scaleToward(element->gameObject(), 1.0f);
            if (picture) scaleToward(picture->gameObject(), 1.2f);
        } else {
            if (picture) scaleToward(picture->gameObject(), 0.8f);
            if (element) scaleToward(element->gameObject(), 0.8f);
        }
    }
}

void swipe::scaleToward(engine::GameObject& object, float size) const {
    glm::vec3& scale = object.transform().localScale;
    scale = {scale.x + (size - scale.x) * 0.1f, scale.y + (size - scale.y) * 0.1f, 0.0f};
}

void swipe::WhichBtnClicked(engine::Ref<engine::Button> btn) {
    if (!btn) return;
    // The name serves as a marker: the loop below finds the button's index among its siblings by
    // it, and GecisiDuzenle renames the object once the transition runs. The index is used as the
    // element index, so the buttons' order must match pos.
    btn->gameObject().name = "clicked";
    engine::Transform* parent = btn->transform().parent();
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->gameObject().name != "clicked") continue;
        btnNumber = static_cast<int>(i);
        takeTheBtn = btn;
        time = 0.0f;
        // Without this the snapping in Update would pull the bar back to the element selected
        // before the click.
        if (btnNumber < static_cast<int>(pos.size())) scroll_pos = pos[btnNumber];
        runIt = true;
    }
    if (engine::ScrollSnap* snap = view.get()) snap->GoToElement(btnNumber);
}

void swipe::GecisiDuzenle(float distance, const std::vector<float>& pos,
                          engine::Ref<engine::Button> btn) {
    engine::Scrollbar* scroll = bar();
    const float t = std::clamp(static_cast<float>(engine::Behaviour::time().deltaTime), 0.0f, 1.0f);
    // The parameter pos hides the member of the same name. The goal is the clicked element,
    // whichever window scroll_pos lies in; the loop only makes sure that it lies in one.
    const float goal = btnNumber < static_cast<int>(pos.size()) ? pos[btnNumber] : 0.0f;
    for (std::size_t i = 0; i < pos.size() && scroll; ++i)
        if (scroll_pos < pos[i] + distance / 2 && scroll_pos > pos[i] - distance / 2)
            scroll->value(scroll->value() + (goal - scroll->value()) * t);
    if (btn) btn->gameObject().name = ".";
}

void swipe::JumpTo(int index) {
    const int n = static_cast<int>(transform().childCount());
    if (index < 0 || index >= n) return;
    // Worked out from the child count rather than read from pos, so it also holds before the first
    // Update: index 2 of 5 gives 2 / 4 = 0.5.
    scroll_pos = n > 1 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    if (engine::Scrollbar* scroll = bar()) scroll->value(scroll_pos);
    if (engine::ScrollSnap* snap = view.get()) snap->GoToElement(index, false);
}

float swipe::viewLength() const {
    const engine::ScrollSnap* snap = view.get();
    if (!snap) return 0.0f;
    // The offset of the last element, laid out as the view lays them out.
    float at = 0.0f;
    float previousHalf = 0.0f;
    bool first = true;
    for (const engine::RectTransform* element : snap->elements()) {
        const float half = element->rect().size.x * 0.5f;
        // Adds the distance between neighbouring centres: widths 100 and 200 with spacing 10 give
        // 50 + 10 + 100 = 160.
        if (!first) at += previousHalf + snap->spacing + half;
        previousHalf = half;
        first = false;
    }
    return at;
}

void swipe::followView() {
    const engine::ScrollSnap* snap = view.get();
    engine::Scrollbar* scroll = bar();
    if (!snap || !scroll || !(snap->isDragging() || snap->isSettling())) return;
    const float length = viewLength();
    // One element, or none, has length 0 and would divide by zero; the bar then keeps its value.
    if (length > 0.0f) scroll->value(snap->scrollPosition() / length);
}

}  // namespace game
