#pragma once
// AffordableLook: a price control that shows whether the player can pay it: its face and lip in
// their own colours while the coins suffice, greyed when they do not. Redrawn only when that
// changes.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class AffordableLook : public engine::Behaviour {
public:
    std::int64_t price = 0;  // in coins
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> lip;
    glm::vec4 faceColor{1.0f};
    glm::vec4 lipColor{1.0f};
    glm::vec4 poorFaceColor{1.0f};
    glm::vec4 poorLipColor{1.0f};

    void OnEnable() override;
    void Update() override;
    bool affordable() const { return affordable_; }

private:
    void draw(bool affordable);
    bool affordable_ = true;
    bool drawn_ = false;
};

}  // namespace game
