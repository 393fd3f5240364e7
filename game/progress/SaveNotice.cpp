#include "game/progress/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace game {

void SaveNotice::Start() {
    // A store that could not be opened at all is told from the first frame.
    show(engine::PlayerPrefs::SaveError());
}

void SaveNotice::Update() {
    engine::PlayerPrefs::RetryOwed();
    const std::string& reason = engine::PlayerPrefs::SaveError();
    if (reason != shown_) show(reason);
}

void SaveNotice::show(const std::string& reason) {
    shown_ = reason;
    if (engine::Text* text = message.get(); text && !reason.empty()) text->text = kPrefix + reason;
    if (engine::GameObject* object = banner.get()) object->SetActive(!reason.empty());
}

}  // namespace game
