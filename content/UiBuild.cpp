/*
 * Creates interface objects from pieces that build on one another: Node makes a sized rect, Panel
 * puts an image on it, LippedPanel stacks a face on a panel, and ButtonNode adds clicking, sound
 * and press feedback. The builders return a reference to the component a caller is likely to
 * adjust, with its object already under the given parent. FaceOf depends on the child order that
 * LippedPanel sets up, so the face must stay the first child.
 */
#include "content/UiBuild.h"

#include <algorithm>

#include "content/Look.h"
#include "content/PressFeedback.h"
#include "content/TextEcho.h"
#include "content/UiStyle.h"
#include "engine/core/World.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiSpace.h"
#include "game/economy/GameAudio.h"

namespace content {
namespace {

constexpr glm::vec2 kShadowOffset{0.0f, -4.0f};

// How far a face stands above its lip: thinner on small controls.
float LipHeight(glm::vec2 size) {
    // Nine percent of the shorter side, kept between 4 and 12: a 110 by 110 button gets 9.9, while
    // a 220 by 184 one would get 16.56 and is held at 12.
    return std::clamp(std::min(size.x, size.y) * 0.09f, 4.0f, 12.0f);
}

}  // namespace

engine::RectTransform& Node(engine::World& world, std::string name, engine::GameObject& parent,
                            glm::vec2 position, glm::vec2 size) {
    auto& rect = engine::RectTransform::Create(world, std::move(name), &parent.transform());
    rect.SetSize(size);
    rect.anchoredPosition(position);
    return rect;
}

engine::RectTransform& FullNode(engine::World& world, std::string name,
                                engine::GameObject& parent) {
    auto& rect = engine::RectTransform::Create(world, std::move(name), &parent.transform());
    rect.Stretch();
    return rect;
}

void PinTo(engine::RectTransform& rect, glm::vec2 anchor) {
    // Moving the anchors changes what the rect's position is measured from, so the place is saved
    // first and put back afterwards.
    const glm::vec3 at = rect.transform().localPosition;
    rect.SetAnchors(anchor, anchor);
    rect.transform().localPosition = at;
}

void StretchHeight(engine::RectTransform& rect) {
    const engine::RectTransform* parent = rect.parentRect();
    // Without a parent rect there is nothing to stretch to, and the element stays as it is.
    if (!parent) return;
    const glm::vec3 at = rect.transform().localPosition;
    // Read before the anchors move, because between spread anchors sizeDelta means the difference
    // from the parent's height. An element 80 tall in a parent of 100 gets -20: it stays 80 now
    // and becomes 100 when the parent grows to 120.
    const float height = rect.rect().size.y;
    rect.SetAnchors({rect.anchorMin().x, 0.0f}, {rect.anchorMax().x, 1.0f});
    rect.sizeDelta({rect.sizeDelta().x, height - parent->rect().size.y});
    rect.transform().localPosition = at;
}

engine::RectTransform& SafeAreaNode(engine::World& world, std::string name,
                                    engine::GameObject& canvas) {
    auto& rect = engine::RectTransform::Create(world, std::move(name), &canvas.transform());
    rect.gameObject().AddComponent<engine::SafeAreaFitter>();
    return rect;
}

engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string sprite) {
    auto& rect = Node(world, std::move(name), parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.sprite = {std::move(sprite)};
    return image;
}

engine::Image& ScreenPage(engine::World& world, std::string name, engine::GameObject& parent) {
    auto& page = Panel(world, std::move(name), parent, {0, 0}, engine::kReferenceResolution,
                       UiStyle::kWell, Look::kSquare);
    page.rectTransform().Stretch();
    // The page stretches both ways but the sheet only in height, so the sheet keeps the reference
    // width on a wider screen. As a Picture it leaves presses to the page.
    auto& sheet = Picture(world, "Sheet", page.gameObject(), {0, 0}, engine::kReferenceResolution,
                          UiStyle::kPage, Look::kSquare);
    StretchHeight(sheet.rectTransform());
    return page;
}

engine::Image& Picture(engine::World& world, std::string name, engine::GameObject& parent,
                       glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string sprite) {
    auto& image = Panel(world, std::move(name), parent, position, size, color, std::move(sprite));
    image.raycastTarget = false;
    return image;
}

engine::Image& LippedPanel(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 face, glm::vec4 lip,
                           std::string sprite) {
    // sprite is copied here, not moved, because the comparison and the face below still need it.
    auto& base = Panel(world, std::move(name), parent, position, size, lip, sprite);
    const float rise = LipHeight(size);
    // A round face stays round: it shrinks on both axes and sits at the top of its lip.
    const bool round = sprite == Look::kCircle;
    // Raising the face by half the rise lines its top up with the base. A 200 by 100 panel has a
    // rise of 9: the face is 91 tall, its centre sits 4.5 up, and 9 units of lip show below.
    const glm::vec2 faceSize = round ? size - glm::vec2(rise) : size - glm::vec2(0.0f, rise);
    Picture(world, "Face", base.gameObject(), {0.0f, rise / 2}, faceSize, face, sprite);
    return base;
}

engine::Text& Label(engine::World& world, std::string name, engine::GameObject& parent,
                    glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                    glm::vec4 color) {
    auto& rect = Node(world, std::move(name), parent, position, size);
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.font = Look::kFontBold;
    return label;
}

engine::Text& ShadowLabel(engine::World& world, std::string name, engine::GameObject& parent,
                          glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                          glm::vec4 color) {
    // The shadow is made before the label so that it is drawn beneath it. It copies name and text,
    // which the label's call then moves from.
    auto& shadow = Label(world, name + "Shadow", parent, position + kShadowOffset, size, text,
                         fontSize, UiStyle::kTextShadow);
    auto& label =
        Label(world, std::move(name), parent, position, size, std::move(text), fontSize, color);
    // The game writes only the label; the shadow follows it.
    shadow.gameObject().AddComponent<TextEcho>().source = label;
    return label;
}

engine::Button& ButtonNode(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string caption,
                           float fontSize, std::string sprite) {
    auto& base = LippedPanel(world, std::move(name), parent, position, size, color,
                             UiStyle::Lip(color), std::move(sprite));
    engine::GameObject& root = base.gameObject();
    engine::GameObject& face = FaceOf(base);
    auto& button = root.AddComponent<engine::Button>();
    // The handler holds a Ref and tests it, rather than keeping a plain reference to the button
    // that could dangle.
    button.onClick.AddListener([pressed = engine::Ref<engine::Button>(button)] {
        if (pressed) game::GameAudio::Play(pressed->world(), game::GameSound::Button);
    });
    auto& feedback = root.AddComponent<PressFeedback>();
    feedback.face = engine::RectTransform::Of(face);
    // The face sinks by 70 percent of the lip's height, 8.4 for a lip of 12, so some lip still
    // shows while the button is down.
    feedback.sink = LipHeight(size) * 0.7f;
    if (caption.empty()) return button;
    // The caption gets the face's size, not the whole button's, and hangs on the face so that it
    // sinks with it.
    const glm::vec2 area = engine::RectTransform::Of(face).rect().size;
    if (UiStyle::IsLight(color))
        Label(world, "Caption", face, {0, 0}, area, std::move(caption), fontSize, Look::kInk);
    else
        ShadowLabel(world, "Caption", face, {0, 0}, area, std::move(caption), fontSize,
                    Look::kWhite);
    return button;
}

engine::Button& BarButton(engine::World& world, std::string name, engine::GameObject& bar, float x,
                          glm::vec4 color, std::string caption) {
    // The caption is kept back from ButtonNode, which would centre it on the face, where the icon
    // goes.
    auto& button =
        ButtonNode(world, std::move(name), bar, {x, 0.0f}, BottomBarLayout::kButtonSize, color, "");
    if (caption.empty()) return button;
    engine::GameObject& face = FaceOf(button);
    const glm::vec4 ink = UiStyle::IsLight(color) ? Look::kInk : Look::kWhite;
    // The face is 184 - 12 = 172 tall, so its lower edge is at -86; a caption 56 tall centred at
    // -56 reaches down to -84 and just fits.
    auto& label =
        UiStyle::IsLight(color)
            ? Label(world, "Caption", face, {0, -56}, {210, 56}, caption, 36.0f, ink)
            : ShadowLabel(world, "Caption", face, {0, -56}, {210, 56}, caption, 36.0f, ink);
    label.wrap = false;
    return button;
}

engine::GameObject& FaceOf(const engine::Component& lipped) {
    // Child 0 is taken without looking at its name, so lipped must belong to an object made by
    // LippedPanel or a builder on top of it.
    return lipped.transform().child(0)->gameObject();
}

}  // namespace content
