/*
 * Turns stored settings over and draws their switches. A toggle writes to the store and triggers
 * the matching effect but draws nothing itself. Update polls the store every frame and moves each
 * knob toward the state it finds, so a change made elsewhere shows up too. The knob position, from
 * 0 to 1, is the only state kept between frames.
 */
#include "game/economy/Settings.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameAudio.h"
#include "game/progress/GameManager.h"

namespace game {

namespace {

constexpr float kKnobRate = 8.0f;  // a slide across takes an eighth of a second

}  // namespace

bool Settings::IsOn(Setting setting) {
    switch (setting) {
        case Haptics:
            return GameManager::isHapticEnabled();
        case Sound:
            return GameManager::SoundEnabled();
        case Music:
            return GameManager::MusicEnabled();
        // The count is no setting and reads as off.
        case kSettingCount:
            break;
    }
    return false;
}

// Snaps the knobs into place, so opening the popup does not show them sliding from an old
// position.
void Settings::OnEnable() {
    for (int s = 0; s < kSettingCount; ++s) draw(static_cast<Setting>(s), true);
}

void Settings::Update() {
    for (int s = 0; s < kSettingCount; ++s) draw(static_cast<Setting>(s), false);
}

void Settings::ToggleHaptics() {
    toggle(Haptics);
}
void Settings::ToggleSound() {
    toggle(Sound);
}
void Settings::ToggleMusic() {
    toggle(Music);
}

void Settings::close() {
    gameObject().SetActive(false);
}

// The new state is the opposite of the stored one, not of what is drawn, so a press during a slide
// still counts correctly.
void Settings::toggle(Setting setting) {
    const bool on = !IsOn(setting);
    switch (setting) {
        case Haptics:
            GameManager::isHapticEnabled(on);
            // Turned on, it answers with a tap the player can feel.
            if (auto* service = engine::HapticsService::find(world()); service && on)
                service->haptics().play(engine::HapticPattern::LightImpact());
            break;
        case Sound:
            // Stored before the click is requested, so the click follows the new state: heard when
            // sound goes on, silent when it goes off.
            GameManager::SoundEnabled(on);
            GameAudio::Play(world(), GameSound::Button);
            break;
        case Music:
            GameManager::MusicEnabled(on);
            // Comes after the store is written, so the refresh finds the new state.
            GameAudio::RefreshMusic(world());
            break;
        case kSettingCount:
            break;
    }
}

void Settings::draw(Setting setting, bool snap) {
    const SettingsSwitch& drawn = switches[setting];
    const bool on = IsOn(setting);
    float& at = knobAt_[setting];
    const float goal = on ? 1.0f : 0.0f;
    // The exact comparison works because min and max below land the knob on the goal itself. A
    // switch at rest costs no further drawing.
    if (!snap && at == goal) return;
    const float step = kKnobRate * static_cast<float>(time().deltaTime);
    // At 0.05 seconds a frame the step is 0.4, so a knob switched on goes 0, 0.4, 0.8, 1.
    at = snap ? goal : goal > at ? std::min(goal, at + step) : std::max(goal, at - step);
    // Maps 0 to 1 onto -knobTravel to +knobTravel: with a travel of 40, a knob halfway sits at 0.
    // The height is left alone.
    if (engine::RectTransform* knob = drawn.knob.get())
        knob->anchoredPosition({knobTravel * (2.0f * at - 1.0f), knob->anchoredPosition().y});
    if (engine::Image* track = drawn.track.get()) track->color = glm::mix(offColor, onColor, at);
    if (engine::Text* caption = drawn.caption.get()) {
        caption->text = on ? "On" : "Off";
        // The word sits on the side the knob leaves free.
        engine::RectTransform& rect = engine::RectTransform::Of(caption->gameObject());
        // With a travel of 40 the word stands at -22 when on and 22 when off. It changes sides at
        // once while the knob is still sliding.
        rect.anchoredPosition(
            {on ? -knobTravel * 0.55f : knobTravel * 0.55f, rect.anchoredPosition().y});
    }
}

const engine::Operations& Settings::operations() const {
    static const engine::Operations table =
        engine::Operations::of<Settings>({{"ToggleHaptics", &Settings::ToggleHaptics},
                                          {"ToggleSound", &Settings::ToggleSound},
                                          {"ToggleMusic", &Settings::ToggleMusic},
                                          {"close", &Settings::close}});
    return table;
}

}  // namespace game
