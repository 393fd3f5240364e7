#pragma once
// SaveNotice: tells the player, for as long as it lasts, that progress is not reaching the disk
// ("Progress can't be saved: the disk is full"), and hides again once saving works. It also gives
// the store its chance to write again what a failed write left owed, every frame (the store
// itself spaces the tries). Placed once in the scene on an object that stays active; `banner` is
// the part shown and hidden, `message` its text.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Behaviour {
public:
    static constexpr const char* kPrefix = "Progress can't be saved: ";

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> message;

    void Start() override;
    void Update() override;

private:
    void show(const std::string& reason);

    std::string shown_;  // the reason on screen, empty while hidden
};

}  // namespace game
