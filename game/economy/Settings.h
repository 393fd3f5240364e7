#pragma once
// Settings: the settings popup: switches for vibration, sound effects and music. Each press turns
// its setting over and saves it at once; the game obeys it from that moment (no haptic pattern
// while vibration is off, no sound while sound effects are off, the music stops or starts). The
// switches show what the store holds each time the popup opens, and their knobs slide across.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One switch as drawn: a track coloured by the state, a knob that sits right when on, and the
// state's word on the track.
struct SettingsSwitch {
    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Text> caption;
};

class Settings : public engine::Behaviour {
public:
    enum Setting { Haptics, Sound, Music, kSettingCount };

    std::array<SettingsSwitch, kSettingCount> switches{};
    glm::vec4 onColor{0.36f, 0.74f, 0.30f, 1.0f};
    glm::vec4 offColor{0.66f, 0.62f, 0.58f, 1.0f};
    float knobTravel = 40.0f;  // the knob's distance from the track's centre

    // The setting as the store holds it.
    static bool IsOn(Setting setting);

    void OnEnable() override;
    void Update() override;
    // Bound to the switches and the close controls.
    void ToggleHaptics();
    void ToggleSound();
    void ToggleMusic();
    void close();

    const engine::Operations& operations() const override;

private:
    void toggle(Setting setting);
    void draw(Setting setting, bool snap);

    std::array<float, kSettingCount> knobAt_{};  // 0 at the left (off) to 1 at the right (on)
};

}  // namespace game
