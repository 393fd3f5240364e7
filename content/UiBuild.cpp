#include "content/UiBuild.h"

#include "content/Look.h"
#include "engine/core/World.h"

namespace content {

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

engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string sprite) {
    auto& rect = Node(world, std::move(name), parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.sprite = {std::move(sprite)};
    return image;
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

engine::Button& ButtonNode(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string caption,
                           float fontSize) {
    auto& face = Panel(world, std::move(name), parent, position, size, color);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    if (!caption.empty())
        Label(world, "Caption", face.gameObject(), {0, 0}, size, std::move(caption), fontSize,
              Look::kInk);
    return button;
}

}  // namespace content
