/*
 * Builds the popup that greets a returning player and the object that holds the offline earnings,
 * then ties the two together. The card's labels are made first, with the time and coin texts left
 * blank, and handed to the component on the popup's root. The earnings object comes last because
 * it refers to the finished popup and the board.
 */
#include "content/WelcomeContent.h"

#include "content/Controls.h"
#include "content/Look.h"
#include "content/Popups.h"
#include "content/UiBuild.h"
#include "content/UiStyle.h"
#include "game/board/TilesParent.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/WelcomeBack.h"

namespace content {
namespace {

using engine::GameObject;

// The coins earned on a white pill, as the other popups show a reward.
engine::Text& EarnedPill(engine::World& w, GameObject& card, glm::vec2 position) {
    auto& pill = LippedPanel(w, "Coins", card, position, {420, 116}, UiStyle::kCard,
                             UiStyle::kCardLip, Look::kPill);
    // The pill only shows a number, so it stays out of pointer hits.
    pill.raycastTarget = false;
    GameObject& face = FaceOf(pill);
    Picture(w, "Icon", face, {-150, 0}, {90, 90}, Look::kWhite, Look::kCoinIcon);
    // Starts empty; BuildWelcomeBack passes this label on as coinText. Wrapping is off so a long
    // amount keeps to one line.
    auto& amount = Label(w, "Amount", face, {40, 0}, {300, 104}, "", 60.0f, Look::kInk);
    amount.wrap = false;
    return amount;
}

}  // namespace

void BuildWelcomeBack(SceneParts& parts) {
    engine::World& w = parts.world;
    // Card points this at the popup's root. It is dereferenced below without a check, so nothing
    // may use it before that call.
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
    // The binding finds its action by this string, so it must match a name the component knows.
    claim.onClick.AddBinding(popup, "claim");
    parts.controls->Add("welcome.claim", claim.gameObject());

    auto& earnings = w.CreateObject("OfflineEarnings").AddComponent<game::OfflineEarnings>();
    earnings.welcomePopup = *root;
    earnings.tilesParent = *parts.board;
}

}  // namespace content
