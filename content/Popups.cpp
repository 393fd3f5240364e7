#include "content/Popups.h"

#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Interpolation;

// Rays that turn slowly behind a reward, for as long as they are shown.
std::shared_ptr<const AnimatorController> SpinController(float secondsPerTurn) {
    auto spin = std::make_shared<AnimationClip>("Spin", true, secondsPerTurn);
    spin->curve("", "localEulerAngles.z", {{0.0f, 0.0f}, {secondsPerTurn, -360.0f}},
                Interpolation::Linear);
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Spin", spin).loop = true;
    return controller;
}

}  // namespace

std::shared_ptr<const AnimatorController> Popups::EntranceController() {
    auto enter = std::make_shared<AnimationClip>("Enter", false, 0.45f);
    enter->curve("", "alpha", {{0.0f, 0.0f}, {0.16f, 1.0f}});
    for (const char* axis : {"localScale.x", "localScale.y"}) {
        enter->curve("Card", axis, {{0.0f, 0.55f}, {0.22f, 1.07f}, {0.33f, 0.98f}, {0.42f, 1.0f}});
        for (const char* control : {"Claim", "Close"})
            enter->curve(control, axis,
                         {{0.0f, 0.5f}, {0.16f, 0.5f}, {0.32f, 1.12f}, {0.45f, 1.0f}});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Enter", enter);
    return controller;
}

// A soft glow with turning rays, behind whatever is placed next at `position`.
void Popups::Halo(engine::World& w, GameObject& parent, glm::vec2 position, float size) {
    Picture(w, "Glow", parent, position, {size * 1.15f, size * 1.15f}, UiStyle::kGlow,
            Look::kSoftCircle);
    auto& rays = Node(w, "Rays", parent, position, {size, size});
    rays.gameObject().AddComponent<engine::Animator>(SpinController(12.0f));
    // Two stars, one turned by half a point, make a ten-rayed burst.
    for (float turn : {0.0f, 36.0f})
        Picture(w, "Ray", rays.gameObject(), {0, 0}, {size, size}, UiStyle::kRays, Look::kStar)
            .transform()
            .localEulerAngles({0.0f, 0.0f, turn});
}

// A popup: a dim layer over everything with a card in the middle, its title on a ribbon and its
// close control on the corner; hidden until shown.
engine::Image& Popups::Card(SceneParts& parts, const char* name, GameObject*& root,
                            const char* title) {
    engine::World& w = parts.world;
    auto& dim = Panel(w, name, *parts.screens, {0, 0}, {1080, 1920}, Look::kDim, Look::kSquare);
    dim.rectTransform().Stretch();  // the whole screen, whatever its shape
    dim.gameObject().AddComponent<engine::CanvasGroup>();
    dim.gameObject().AddComponent<engine::Animator>(EntranceController());
    auto& card = LippedPanel(w, "Card", dim.gameObject(), Popups::kCardAt, {860, 1040},
                             UiStyle::kPage, UiStyle::kCardLip);
    auto& ribbon = LippedPanel(w, "Ribbon", card.gameObject(), {0, 520}, {620, 136},
                               UiStyle::kRibbon, UiStyle::Lip(UiStyle::kRibbon));
    ribbon.raycastTarget = false;
    ShadowLabel(w, "Title", FaceOf(ribbon), {0, 0}, {600, 120}, title, 68.0f, Look::kWhite);
    dim.gameObject().SetActive(false);
    root = &dim.gameObject();
    return card;
}

}  // namespace content
