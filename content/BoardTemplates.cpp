// The templates of the board's moving parts: one piece per animal level, one box per gift kind,
// and the floating alert.
#include <memory>

#include "content/BoardContent.h"
#include "content/Look.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/DraggableImage.h"
#include "game/board/Gift.h"
#include "game/economy/Alert.h"
#include "game/progress/Constants.h"
#include "game/progress/PrefabReference.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;

constexpr glm::vec2 kPieceSize{172.0f, 172.0f};

// The piece breathes, and pays at the end of each breath: the clip's pace is the income's pace.
std::shared_ptr<const AnimatorController> PieceController() {
    auto idle = std::make_shared<AnimationClip>("Idle", true, 3.0f);
    idle->curve("", "localScale.x", {{0.0f, 1.0f}, {2.55f, 1.0f}, {2.75f, 1.08f}, {3.0f, 1.0f}});
    idle->curve("", "localScale.y", {{0.0f, 1.0f}, {2.55f, 1.0f}, {2.75f, 0.93f}, {3.0f, 1.0f}});
    idle->curve("Label", "localScale.x",
                {{0.0f, 1.0f}, {2.7f, 1.0f}, {2.85f, 1.25f}, {3.0f, 1.0f}});
    idle->curve("Label", "localScale.y",
                {{0.0f, 1.0f}, {2.7f, 1.0f}, {2.85f, 1.25f}, {3.0f, 1.0f}});
    idle->event(3.0f, "GiveCoins");
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Idle", idle).loop = true;
    return controller;
}

engine::Template PieceTemplate(int level, std::shared_ptr<const AnimatorController> controller) {
    return {
        "Piece" + std::to_string(level),
        [level, controller](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
            auto& rect = engine::RectTransform::Create(w, "Piece" + std::to_string(level), parent);
            rect.SetSize(kPieceSize);
            auto& piece = rect.gameObject();
            // The piece's own image is its soft level disc (also what takes the finger); the
            // animal's picture stands on it, larger than the disc since a picture keeps a margin
            // round its model.
            auto& image = piece.AddComponent<engine::Image>();
            image.sprite = {Look::kCircle};
            image.color = Look::LevelDiscColor(level);
            Panel(w, "Animal", piece, {0.0f, 10.0f}, kPieceSize * 1.4f, Look::kWhite,
                  Look::AnimalSprite(level))
                .raycastTarget = false;
            piece.AddComponent<engine::CanvasGroup>();
            piece.AddComponent<engine::BoxCollider2D>().size = kPieceSize * 0.6f;
            piece.AddComponent<engine::Animator>(controller);
            // The income stands on a pale tag of its own, so no picture's dark parts (the
            // farmer's hoe, a tail) run into its digits.
            auto& tag = Picture(w, "Label", piece, {0.0f, -70.0f}, {156.0f, 46.0f},
                                UiStyle::kIncomeTag, Look::kPill);
            auto& label = Label(w, "Text", tag.gameObject(), {0.0f, 0.0f}, {170.0f, 44.0f}, "",
                                34.0f, Look::kInk);
            label.alignment = engine::TextAlignment::MiddleCenter;
            piece.AddComponent<game::DraggableImage>().level = level;
            return piece;
        }};
}

// Closed, the box waits with its animator off; pressed, it opens and reports the end.
std::shared_ptr<const AnimatorController> GiftController() {
    auto open = std::make_shared<AnimationClip>("Open", false, 0.8f);
    open->curve("", "localEulerAngles.z",
                {{0.0f, 0.0f}, {0.1f, -12.0f}, {0.2f, 12.0f}, {0.3f, -8.0f}, {0.4f, 0.0f}});
    open->curve("", "localScale.x", {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.6f, 1.35f}, {0.8f, 0.0f}});
    open->curve("", "localScale.y", {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.6f, 1.35f}, {0.8f, 0.0f}});
    open->event(0.8f, "animEnd");
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Open", open);
    return controller;
}

engine::Template GiftTemplate(int giftType, std::shared_ptr<const AnimatorController> controller) {
    return {
        "Gift" + std::to_string(giftType),
        [giftType, controller](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
            auto& rect =
                engine::RectTransform::Create(w, "Gift" + std::to_string(giftType), parent);
            rect.SetSize(kPieceSize);
            auto& box = rect.gameObject();
            // A clear hit area the size of a piece; the box's picture, drawn larger since it
            // keeps a margin round its model, stands on it and takes no presses itself.
            auto& image = box.AddComponent<engine::Image>();
            image.sprite = {Look::kSquare};
            image.color = Look::kClear;
            Panel(w, "Box", box, {0.0f, 4.0f}, kPieceSize * 1.3f, Look::GiftColor(giftType),
                  Look::GiftSprite(giftType))
                .raycastTarget = false;
            auto& animator = box.AddComponent<engine::Animator>(controller);
            animator.enabled(false);
            auto& gift = box.AddComponent<game::Gift>();
            gift.giftType = static_cast<game::GiftType>(giftType);
            box.AddComponent<engine::Button>().onClick.AddBinding(gift, "OnClick");
            return box;
        }};
}

// The alert rises a little and fades at the end of its life.
std::shared_ptr<const AnimatorController> AlertController() {
    // It pops in and drifts up while it lives; it leaves when its message's time is up.
    auto rise = std::make_shared<AnimationClip>("Rise", false, 3.0f);
    rise->curve("", "anchoredPosition.y", {{0.0f, 120.0f}, {3.0f, 190.0f}});
    rise->curve("", "alpha", {{0.0f, 0.0f}, {0.12f, 1.0f}});
    for (const char* axis : {"localScale.x", "localScale.y"})
        rise->curve("", axis, {{0.0f, 0.7f}, {0.18f, 1.08f}, {0.3f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Rise", rise);
    return controller;
}

engine::Template AlertTemplate(std::shared_ptr<const AnimatorController> controller) {
    return {
        "Alert", [controller](engine::World& w, engine::Transform* parent) -> engine::GameObject& {
            auto& background = Panel(w, "Alert", parent->gameObject(), {0.0f, 120.0f},
                                     {880.0f, 130.0f}, UiStyle::kAlert, Look::kPill);
            background.raycastTarget = false;
            auto& alert = background.gameObject();
            alert.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
            alert.AddComponent<engine::Animator>(controller);
            auto& text =
                Label(w, "Text", alert, {0.0f, 0.0f}, {820.0f, 110.0f}, "", 44.0f, Look::kWhite);
            alert.AddComponent<game::Alert>().alertText = text;
            return alert;
        }};
}

}  // namespace

void AddBoardTemplates(SceneParts& parts) {
    game::PrefabReference& registry = *parts.registry;
    const auto piece = PieceController();
    for (int level = 1; level <= game::Constants::AnimalLevels; ++level) {
        registry.HumanImages.push_back(PieceTemplate(level, piece));
        registry.HumanSprites.push_back({Look::AnimalSprite(level)});
    }
    const auto gift = GiftController();
    for (int type = 0; type < 3; ++type) registry.Gifts.push_back(GiftTemplate(type, gift));
    registry.AlertText = AlertTemplate(AlertController());
}

}  // namespace content
