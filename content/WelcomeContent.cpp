#include "content/WelcomeContent.h"

#include <array>
#include <map>

#include "content/Controls.h"
#include "content/Look.h"
#include "content/Popups.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "engine/ui/BackAction.h"
#include "game/board/TilesParent.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/ScreenBack.h"
#include "game/economy/WelcomeBack.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

// The coins earned on a white pill, as the other popups show a reward.
engine::Text& EarnedPill(engine::World& w, GameObject& card, glm::vec2 position) {
    auto& pill = LippedPanel(w, "Coins", card, position, {420, 116}, UiStyle::kCard,
                             UiStyle::kCardLip, Look::kPill);
    pill.raycastTarget = false;
    GameObject& face = FaceOf(pill);
    Picture(w, "Icon", face, {-150, 0}, {90, 90}, Look::kWhite, Look::kCoinIcon);
    auto& amount = Label(w, "Amount", face, {40, 0}, {300, 104}, "", 60.0f, Look::kInk);
    amount.wrap = false;
    return amount;
}

}  // namespace

void BuildWelcomeBack(SceneParts& parts) {
    engine::World& w = parts.world;
    GameObject* root = nullptr;
    auto& card = Popups::Card(parts, "WelcomeBackPopup", root, "Welcome back!");
    GameObject& c = card.gameObject();
    Label(w, "Away", c, {0, 390}, {760, 60}, "You were away for", 44.0f, UiStyle::kMuted);
    auto& away = Label(w, "Time", c, {0, 310}, {760, 96}, "", 80.0f, Look::kInk);
    away.wrap = false;
    Popups::Halo(w, c, {0, 90}, 380.0f);
    Picture(w, "Coin", c, {0, 90}, {240, 240}, Look::kWhite, Look::kCoinIcon);
    Label(w, "Earned", c, {0, -110}, {760, 60}, "Your animals earned", 44.0f, UiStyle::kMuted);
    auto& coins = EarnedPill(w, c, {0, -200});
    auto& note = Label(w, "Cap", c, {0, -300}, {760, 50}, "Offline earnings count up to 8 hours",
                       34.0f, UiStyle::kMuted);
    auto& popup = root->AddComponent<game::WelcomeBack>();
    popup.timeText = away;
    popup.coinText = coins;
    popup.capNote = note.gameObject();
    // Claim only: coming back is always good news.
    auto& claim = ButtonNode(w, "Claim", *root, Popups::kCardAt + glm::vec2(0, -400), {440, 140},
                             UiStyle::kGreen, "Claim", 60.0f);
    claim.onClick.AddBinding(popup, "claim");
    parts.controls->Add("welcome.claim", claim.gameObject());

    auto& earnings = w.CreateObject("OfflineEarnings").AddComponent<game::OfflineEarnings>();
    earnings.welcomePopup = *root;
    earnings.tilesParent = *parts.board;
}

void BuildBackAction(SceneParts& parts) {
    engine::World& w = parts.world;
    auto& back = w.CreateObject("ScreenBack").AddComponent<game::ScreenBack>();
    // Viewing an animal in the world draws over the whole interface.
    if (GameObject* view = parts.controls->Find("collection.back")) {
        Ref<engine::Button> button = *view->GetComponent<engine::Button>();
        back.Add(view->transform().parent()->gameObject(), [button] {
            if (button) button->Press();
        });
    }
    // Every screen and popup is a child of the screens layer, later ones drawn over earlier ones;
    // each closes by its close control, the welcome back by hiding (what it owes stays owed).
    static constexpr std::array kCloses{"shop.close",    "upgrades.close",  "collection.close",
                                        "levelup.close", "newanimal.close", "gameend.close",
                                        "settings.close"};
    std::map<const GameObject*, Ref<engine::Button>> closes;
    for (const char* name : kCloses) {
        GameObject* control = parts.controls->Find(name);
        engine::Transform* t = control ? &control->transform() : nullptr;
        while (t && t->parent() && &t->parent()->gameObject() != parts.screens) t = t->parent();
        if (t && t->parent())
            if (auto* button = control->GetComponent<engine::Button>())
                closes[&t->gameObject()] = *button;
    }
    engine::Transform& layer = parts.screens->transform();
    for (std::size_t i = layer.childCount(); i-- > 0;) {
        GameObject& screen = layer.child(i)->gameObject();
        if (auto it = closes.find(&screen); it != closes.end()) {
            Ref<engine::Button> button = it->second;
            back.Add(screen, [button] {
                if (button) button->Press();
            });
        } else if (auto* welcome = screen.GetComponent<game::WelcomeBack>()) {
            Ref<game::WelcomeBack> popup = *welcome;
            back.Add(screen, [popup] {
                if (popup) popup->close();
            });
        }
    }
    if (auto* action = engine::BackAction::find(w)) action->onBack.AddBinding(back, "back");
}

}  // namespace content
