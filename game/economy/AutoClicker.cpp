/*
 * Turns taps, made by hand or by a timed routine, into coins, and runs the wait between the timed
 * runs. Both kinds of tap end in earn, which counts the tap, picks the normal or critical amount,
 * plays the sound, shows the coin, and credits the store and the ledger. The button moves through
 * three states: waiting while countDown lowers timer_, available, and running while
 * AutoClickRoutine is alive; endRun leads back to waiting. After StopAutoClicking, autoClicking_
 * is down but routineActive_ stays up until the routine wakes and leaves its loop.
 */
#include "game/economy/AutoClicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Coin.h"
#include "game/economy/GameAudio.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/UpgradeTile.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/PrefabReference.h"

namespace game {
namespace {

// Floating coins sit in front of the interface.
constexpr float kCoinDepth = -5.0f;
// The critical counter starts again before it could ever overflow.
constexpr std::int64_t kTapCycle = 1000;

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void AutoClicker::Start() {
    const int saved = GameManager::AutoClickTimer();
    // A negative value leaves the first wait as it is; a saved 0 makes the button available at the
    // first countDown.
    if (saved >= 0) timer_ = static_cast<float>(saved);
}

void AutoClicker::saveTimer() const {
    const bool waiting = autoClicking_ || routineActive_ || !autoClickAvailable_;
    // During a run this stores the next wait, which timer_ already holds. A wait of 7.6 s is
    // stored as 8.
    GameManager::AutoClickTimer(waiting ? static_cast<int>(std::lround(std::max(timer_, 0.0f)))
                                        : 0);
}

void AutoClicker::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) saveTimer();
}

void AutoClicker::OnApplicationQuit() {
    saveTimer();
}

void AutoClicker::Update() {
    countDown();
    drawButton();
}

void AutoClicker::countDown() {
    if (autoClicking_ || autoClickAvailable_) return;
    if (engine::Text* text = waitTimerText.get())
        text->text = Constants::FormatTime(MoneyMath::RoundToInt(timer_));
    const float before = timer_;
    timer_ -= static_cast<float>(time().deltaTime);
    // Saves when the wait crosses a multiple of five seconds: from 175.01 to 174.99 the floor
    // falls from 35 to 34.
    if (std::floor(before / kSaveEvery) != std::floor(timer_ / kSaveEvery)) saveTimer();
    if (timer_ > 0.0f) return;
    if (engine::Button* button = autoClickButton.get()) button->enabled(true);
    autoClickAvailable_ = true;
    // Set ahead for the wait after the next run, since endRun does not touch timer_.
    timer_ = 10.0f;
    saveTimer();
}

void AutoClicker::drawButton() {
    const engine::Button* button = autoClickButton.get();
    if (!button || !button->gameObject().activeInHierarchy()) return;
    engine::Image* image = autoClickButtomImage.get();
    const engine::Sprite& wanted = autoClickAvailable_ ? enabledSprite : disabledSprite;
    if (image && !(image->sprite == wanted)) image->sprite = wanted;
    if (!autoClickAvailable_) return;
    if (engine::GameObject* parent = timerParent.get(); parent && parent->activeInHierarchy())
        parent->SetActive(false);
}

void AutoClicker::OnPointerClick(const engine::PointerEventData& data) {
    if (paused) return;
    earn(tapWorldPosition(data.position), kManualDivisor);
}

glm::vec3 AutoClicker::tapWorldPosition(glm::vec2 screenPoint) const {
    const engine::EventSystem* events = engine::EventSystem::Of(world());
    const glm::vec2 screen = events ? events->screenSize() : engine::Camera::ReferenceScreen();
    if (const engine::Camera* camera = canvasCamera.get())
        return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}, screen);
    // Without an event system the middle of the reference screen becomes the origin, so a point
    // 100 to the right of it gives x = 100.
    const glm::vec2 world =
        events ? events->ScreenToUiWorld(screenPoint) : screenPoint - screen * 0.5f;
    return {world.x, world.y, 0.0f};
}

void AutoClicker::click() {
    const engine::Button* button = autoClickButton.get();
    earn(button ? button->transform().position() : transform().position(), kAutoDivisor);
}

std::int64_t AutoClicker::CriticalThreshold() {
    // A higher chance makes the cycle shorter; a damaged level must not make it empty.
    const float chance = UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Critical_Chance);
    if (chance <= 0.0f) return kTapCycle;
    // A chance of 10 gives 12.5, cut to 12. A chance above 125 would give 0, which the lower bound
    // turns into 1, a critical on each tap.
    return std::clamp<std::int64_t>(MoneyMath::Truncate(kCriticalCycleAtOnePercent / chance), 1,
                                    kTapCycle);
}

float AutoClicker::BaseTapValue(std::int64_t divisor) {
    // A damaged level must not read past the table.
    const int last = static_cast<int>(Constants::ImageCoinPrice.size()) - 1;
    // Levels up to 3 share the first price, level 4 takes the second, and so on to the last entry.
    const int index = std::clamp(GameManager::HighestImageLevel() - 3, 0, last);
    return static_cast<float>(Constants::ImageCoinPrice[static_cast<std::size_t>(index)] / divisor);
}

void AutoClicker::earn(glm::vec3 worldPosition, std::int64_t divisor) {
    // Counted before the comparison, so a threshold of 25 makes the 25th tap critical; the reset
    // to 0 below starts the next cycle.
    taps_ = taps_ >= kTapCycle ? 1 : taps_ + 1;
    const float base = BaseTapValue(divisor);
    const PrefabReference* registry = PrefabReference::Instance();
    const bool critical = taps_ == CriticalThreshold();
    float amount = 0.0f;
    if (critical) {
        taps_ = 0;
        // Here the upgrade is a plain factor, whereas for a normal tap it is a percentage: 150
        // multiplies the base by 1.5.
        amount =
            UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Critical_Coin_Earning) * base;
    } else {
        amount =
            UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Tap_Coins) * 0.01f * base;
    }
    // A small base or upgrade could round to 0, so a tap pays at least one coin.
    const std::int32_t coins = std::max(MoneyMath::RoundToInt(amount), 1);
    GameAudio::Play(world(), critical ? GameSound::CriticalTap : GameSound::Tap);
    if (registry)
        showCoin(critical ? registry->criticalTapCoin : registry->TapCoin,
                 {worldPosition.x, worldPosition.y, kCoinDepth}, coins);
    GameManager::Coins(MoneyMath::Add(GameManager::Coins(), coins));
    // The divisor also tells which kind of tap this was, so the two constants have to stay
    // different.
    Ledger::Of(world()).Earned(divisor == kAutoDivisor ? Account::autoclick : Account::taps,
                               Currency::coin, coins);
}

void AutoClicker::showCoin(const engine::Template& coinTemplate, glm::vec3 worldPosition,
                           std::int32_t coins) {
    const PrefabReference* registry = PrefabReference::Instance();
    engine::GameObject* layer = coinLayer  ? coinLayer.get()
                                : registry ? registry->TopUILayer.get()
                                           : nullptr;
    // Leaves out the floating coin alone; earn still credits the amount.
    if (!layer || !coinTemplate) return;
    engine::GameObject& copy = world().Instantiate(
        coinTemplate, worldPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &layer->transform());
    const Coin* coin = copy.GetComponentInChildren<Coin>(true);
    if (engine::Text* text = coin ? coin->cointext.get() : nullptr)
        text->text = "+" + Constants::GetDenomination(coins);
}

void AutoClicker::StartAutoClicking() {
    // A stopped run whose routine has not yet reached its end still counts as running, so two
    // routines never tap at once.
    if (autoClicking_ || routineActive_ || paused || !autoClickAvailable_) return;
    // A routine cannot run on an inactive object; the flags set below would then stay up with
    // nothing to clear them.
    if (!isActiveAndEnabled()) return;
    autoClicking_ = true;
    routineActive_ = true;
    StartCoroutine(AutoClickRoutine());
}

void AutoClicker::StopAutoClicking() {
    // The routine sees this after its current wait and then calls endRun, so the run can last up
    // to one more interval.
    autoClicking_ = false;
}

engine::Routine AutoClicker::AutoClickRoutine() {
    float elapsed = 0.0f;
    setShown(autoClick, false);
    setShown(autoClickEnabled, true);
    while (elapsed < duration) {
        click();
        if (engine::Image* filler = fillerImage.get())
            filler->fillAmount(1.0f - elapsed / duration);
        if (engine::Text* text = timerText.get())
            text->text = Constants::FormatTime(MoneyMath::RoundToInt(duration - elapsed));
        co_await engine::WaitForSeconds(clickInterval);
        // With a duration of 60 and an interval of 0.5, an unpaused run makes 120 taps, at 0 up to
        // 59.5.
        if (!paused) elapsed += clickInterval;
        if (!autoClicking_) break;
    }
    endRun();
}

void AutoClicker::endRun() {
    autoClicking_ = false;
    routineActive_ = false;
    setShown(autoClick, true);
    setShown(autoClickEnabled, false);
    // Puts the button back to waiting, so countDown starts on the timer_ set when it last became
    // available.
    autoClickAvailable_ = false;
    saveTimer();
}

void AutoClicker::OnDisable() {
    // Hiding the tap area ends the run's routine; the button must not stay in its running look.
    if (routineActive_) endRun();
}

const engine::Operations& AutoClicker::operations() const {
    static const engine::Operations table =
        engine::Operations::of<AutoClicker>({{"StartAutoClicking", &AutoClicker::StartAutoClicking},
                                             {"StopAutoClicking", &AutoClicker::StopAutoClicking},
                                             {"click", &AutoClicker::click}});
    return table;
}

}  // namespace game
