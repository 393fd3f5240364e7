#pragma once
// Popups: the shared look of the game's popups: a dim layer over everything with a cream card in
// the middle, its title on a ribbon, a spring as it enters, and a glow with turning rays behind a
// reward.
#include <memory>

#include <glm/glm.hpp>

#include "content/SceneParts.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"

namespace content {

struct Popups {
    static constexpr glm::vec2 kCardAt{0.0f, -20.0f};  // the card's centre on the screen

    // The popup's root (the dim layer, returned in `root`, hidden until shown) and its card.
    static engine::Image& Card(SceneParts& parts, const char* name, engine::GameObject*& root,
                               const char* title);
    // Fades the popup in while its "Card" springs, and its "Claim" and "Close" pop just after.
    static std::shared_ptr<const engine::AnimatorController> EntranceController();
    // A soft glow with turning rays at `position`, behind whatever is placed there next.
    static void Halo(engine::World& w, engine::GameObject& parent, glm::vec2 position, float size);
};

}  // namespace content
