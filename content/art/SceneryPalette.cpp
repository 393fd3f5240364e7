/*
 * Builds each shared material through Make on the first call of its accessor and keeps it in a
 * function-local static, so every caller holds the same object and a change made through one
 * pointer shows wherever it is used.
 */
#include "content/art/SceneryPalette.h"

#include <memory>

namespace content::art {
namespace {

engine::MaterialPtr Make(const char* name, glm::vec4 color, bool unlit, bool outline) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    material->unlit = unlit;
    material->outline = outline;
    return material;
}

}  // namespace

engine::MaterialPtr SceneryPalette::Solid() {
    static const auto material = Make("scenery", glm::vec4(1.0f), false, true);
    return material;
}

engine::MaterialPtr SceneryPalette::Soft() {
    static const auto material = Make("soft", glm::vec4(1.0f), false, false);
    return material;
}

engine::MaterialPtr SceneryPalette::Land() {
    static const auto material = Make("land", glm::vec4(1.0f), false, false);
    return material;
}

engine::MaterialPtr SceneryPalette::Sky() {
    static const auto material = Make("sky", glm::vec4(1.0f), true, false);
    return material;
}

engine::MaterialPtr SceneryPalette::Water() {
    // The one material here with alpha below 1 (0.82); unlike Soft and Land it keeps its outline.
    static const auto material = Make("water", glm::vec4(1, 1, 1, 0.82f), false, true);
    return material;
}

}  // namespace content::art
