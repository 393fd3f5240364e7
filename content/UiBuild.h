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
engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color,
                     std::string sprite = Look::kPanel);
engine::Text& Label(engine::World& world, std::string name, engine::GameObject& parent,
                    glm::vec2 position, glm::vec2 size, std::string text, float fontSize,
                    glm::vec4 color);
// A button with a rounded face and a caption; its onClick is the caller's to bind.
engine::Button& ButtonNode(engine::World& world, std::string name, engine::GameObject& parent,
                           glm::vec2 position, glm::vec2 size, glm::vec4 color, std::string caption,
                           float fontSize = 44.0f);

}  // namespace content
