#pragma once
// Small builders for interface objects, so the scene reads as layout rather than plumbing.
#include <string>

#include <glm/glm.hpp>

#include "content/Look.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

// A UI object under parent, centred on its anchor at `position` with `size` (reference units).
engine::RectTransform& Node(engine::World& world, std::string name, engine::GameObject& parent,
                            glm::vec2 position, glm::vec2 size);
// The same, stretched over its parent.
engine::RectTransform& FullNode(engine::World& world, std::string name, engine::GameObject& parent);
// Anchors the element at a point of its parent's rect (fractions: {0, 1} is the top-left corner)
// without moving it, so it keeps its distance from that point when the parent's rect changes.
void PinTo(engine::RectTransform& rect, glm::vec2 anchor);
// Anchors the element to its parent's top and bottom edges without moving it, so it keeps its
// distances from both and grows with the parent's height.
void StretchHeight(engine::RectTransform& rect);
// A layer over the screen's safe area, directly under a root canvas: what is pinned to its edges
// stays clear of rounded corners and notches at any screen shape.
engine::RectTransform& SafeAreaNode(engine::World& world, std::string name,
                                    engine::GameObject& canvas);
// A full screen page under parent: its background covers the whole screen at any shape and takes
// every press, so nothing under it can be reached. On a screen wider than the layout, the
// layout's column stands out from the sides as a sheet.
engine::Image& ScreenPage(engine::World& world, std::string name, engine::GameObject& parent);
engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     std::string sprite = Look::kPanel);
// A panel that takes no pointer hits: decoration, icons, pictures.
engine::Image& Picture(engine::World& world, std::string name, engine::GameObject& parent,
                       glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string sprite);
// A card standing on a darker lip: the returned image is the lip, the whole card's rect; its
// first child "Face" is the card's face, the lip showing below it.
engine::Image& LippedPanel(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 face, glm::vec4 lip,
                           std::string sprite = Look::kPanel);
engine::Text& Label(engine::World& world, std::string name, engine::GameObject& parent,
                    glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                    glm::vec4 color);
// A label with a soft drop shadow beneath it, for white text on bright faces and over the world.
// The shadow repeats whatever the label is given later: its text, size and alignment.
engine::Text& ShadowLabel(engine::World& world, std::string name, engine::GameObject& parent,
                          glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                          glm::vec4 color);
// A button: a bright face on a darker lip, a caption in ink or white (whichever reads on the
// face), and a face that sinks while pressed. Its onClick is the caller's to bind. Children the
// caller adds go over the face. `sprite` "Circle" makes a round button.
engine::Button& ButtonNode(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string caption,
                           float fontSize = 44.0f, std::string sprite = Look::kPanel);
// Where the bottom bar's four buttons stand, left to right, in the bar's own units.
struct BottomBarLayout {
    static constexpr float kCollectionX = -390.0f;
    static constexpr float kShopX = -130.0f;
    static constexpr float kUpgradesX = 130.0f;
    static constexpr float kAutoClickX = 390.0f;
    static constexpr glm::vec2 kButtonSize{220.0f, 184.0f};
    static constexpr glm::vec2 kIconAt{0.0f, 22.0f};  // on the face, above the caption
};
// A bottom-bar button: a big face with room for an icon at BottomBarLayout::kIconAt and its
// caption underneath.
engine::Button& BarButton(engine::World& world, std::string name, engine::GameObject& bar, float x,
                          glm::vec4 color, std::string caption);
// The face of a lipped panel or button, where content that should sink with a press goes.
engine::GameObject& FaceOf(const engine::Component& lipped);

}  // namespace content
