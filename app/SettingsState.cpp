// The settings' share of the state report: the three settings as the store holds them, whether
// the settings popup is open, and what the audio has done: sound effects started so far and
// whether the music plays.
#include "app/StateReport.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/economy/Settings.h"

namespace app {

void AddSettingsState(Json& state, Json& popup, engine::World& world) {
    using game::Settings;
    Json settings = Json::object();
    settings.set("haptics", Settings::IsOn(Settings::Haptics))
        .set("sound", Settings::IsOn(Settings::Sound))
        .set("music", Settings::IsOn(Settings::Music));
    state.set("settings", std::move(settings));
    const auto* service = engine::AudioService::find(world);
    Json audio = Json::object();
    audio.set("sounds", service ? static_cast<std::int64_t>(service->audio().startedCount()) : 0)
        .set("music", service && service->audio().musicPlaying());
    state.set("audio", std::move(audio));
    const auto* popupShown = world.FindObjectOfType<Settings>(true);
    popup.set("settings", popupShown && popupShown->gameObject().activeInHierarchy());
}

}  // namespace app
