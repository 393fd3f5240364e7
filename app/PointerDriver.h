#pragma once
// PointerDriver: a scenario's finger. It presses, moves in steps and releases the primary pointer
// through the world's event system, one frame at a time, exactly as a player's touches arrive.
#include <glm/glm.hpp>

namespace app {

class Game;

class PointerDriver {
public:
    explicit PointerDriver(Game& game) : game_(game) {}

    void Down(glm::vec2 screenPoint);
    // Moves the held (or hovering) pointer to the point in even steps, a frame after each.
    void MoveTo(glm::vec2 screenPoint);
    void Up();
    void Drag(glm::vec2 from, glm::vec2 to);
    void Click(glm::vec2 screenPoint);
    bool held() const { return held_; }

    static constexpr int kMoveSteps = 8;

private:
    void frame();
    Game& game_;
    glm::vec2 position_{0.0f};
    bool held_ = false;
};

}  // namespace app
