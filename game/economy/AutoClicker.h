#pragma once
// AutoClicker: the tap area and the auto-clicker. A tap on the play area earns coins by the
// highest level reached and the tap upgrades, one tap in so many is critical, and a floating coin
// shows the amount where the tap landed. The auto-click button becomes available 180 s after the
// start and then taps by itself at a fixed interval for a fixed run time; 10 s after a run it is
// available again. The wait left is saved when the app leaves or quits and at each change of
// state, so a restart goes on with it. While the interface animates in or out (`paused`, written
// every frame by the main canvas) taps earn nothing and a run's clock stands still.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
struct Template;
}  // namespace engine

namespace game {

class AutoClicker : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Button> autoClickButton;
    float clickInterval = 0.5f;
    float duration = 60.0f;
    // Turns a tap's screen point into a world point; without one the canvas is a screen overlay
    // and the event system's conversion is used.
    engine::Ref<engine::Camera> canvasCamera;
    engine::Ref<engine::GameObject> autoClick;         // shown while no run is active
    engine::Ref<engine::GameObject> autoClickEnabled;  // shown during a run
    engine::Ref<engine::GameObject> timerParent;       // hidden once the auto-click is available
    engine::Ref<engine::Image> fillerImage;
    engine::Ref<engine::Image> autoClickButtomImage;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> waitTimerText;
    // Where the floating coins go: under the screens and popups, so none floats over them. The
    // registry's top layer when the scene sets none.
    engine::Ref<engine::GameObject> coinLayer;
    engine::Sprite enabledSprite;
    engine::Sprite disabledSprite;
    bool paused = false;

    // Divisors of the base tap value: an auto tap earns about half of a manual one.
    static constexpr std::int64_t kManualDivisor = 500;
    static constexpr std::int64_t kAutoDivisor = 1000;
    // The tap that is critical: one in 125 / the critical chance, truncated (every 25th tap at
    // the first level's 5%, every 8th at the last level's 15%).
    static std::int64_t CriticalThreshold();
    static constexpr float kCriticalCycleAtOnePercent = 125.0f;
    // The level's tap value before upgrades: a price by the highest level over the divisor.
    static float BaseTapValue(std::int64_t divisor);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    // The tap handler.
    void OnPointerClick(const engine::PointerEventData& data) override;
    // One auto tap, its coin shown at the auto-click button.
    void click();
    // Bound to the auto-click button.
    void StartAutoClicking();
    void StopAutoClicking();
    engine::Routine AutoClickRoutine();

    float timer() const { return timer_; }
    bool autoClickAvailable() const { return autoClickAvailable_; }
    bool autoClicking() const { return autoClicking_; }
    std::int64_t taps() const { return taps_; }

    const engine::Operations& operations() const override;

private:
    glm::vec3 tapWorldPosition(glm::vec2 screenPoint) const;
    void earn(glm::vec3 worldPosition, std::int64_t divisor);
    void showCoin(const engine::Template& coinTemplate, glm::vec3 worldPosition,
                  std::int32_t coins);
    void countDown();
    void drawButton();
    void endRun();
    // The wait left, in whole seconds (0 while available), into the store.
    void saveTimer() const;
    // While the wait counts down it is saved every few seconds, so a crash loses little of it.
    static constexpr float kSaveEvery = 5.0f;

    float timer_ = 180.0f;
    bool autoClickAvailable_ = false;
    bool autoClicking_ = false;
    bool routineActive_ = false;
    std::int64_t taps_ = 0;
};

}  // namespace game
