#pragma once
// The whole game, as in BoardFixture, with the parts a merge drives within reach: the level bar
// and its popups, the reveal, the camera rig, the main canvas and a haptics recording.
#include <functional>

#include "board/BoardFixture.h"
#include "engine/anim/Animator.h"
#include "engine/haptics/Haptics.h"
#include "game/economy/LevelBar.h"
#include "game/economy/SceneChangeBar.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/NewCharacter_Appear.h"

struct MergeFixture : BoardFixture {
    engine::RecordingHapticsBackend* haptics = nullptr;

    // A board with the given pieces, the highest level reached and, when given, more keys.
    void startWith(const std::vector<std::pair<int, int>>& pieces, int highest,
                   const Presets& more = {}) {
        Presets presets = board(pieces);
        presets.push_back({"HighestImageLevel", std::to_string(highest)});
        presets.insert(presets.end(), more.begin(), more.end());
        start(presets);
        haptics = &engine::HapticsService::find(world())->haptics().setBackend(
            std::make_unique<engine::RecordingHapticsBackend>());
    }

    game::LevelBar& levelBar() { return *tiles().levelBar; }
    engine::GameObject& levelUpPopup() { return *levelBar().LevelUpPopup; }
    engine::GameObject& newAnimalPopup() { return *tiles().NewAnimalPopUp; }
    game::MainCanvasController& canvas() { return *tiles().mainCanvasController; }
    game::NewCharacter_Appear& reveal() { return *canvas().giftInScene; }
    game::Camera_Controller& rig() { return *tiles().camera_Controller; }
    glm::vec3 cameraPosition() { return rig().transform().position(); }
    const std::string& canvasState() { return canvas().anim->currentStateName(); }
    // The main canvas's animation state: we look at it right after the step that played it.
    bool canvasPlays(const char* state) { return canvasState() == state; }
    void press() { finger->Click(freePoint()); }

    // Frames until the condition holds (checked after each), at most `limit` seconds; returns the
    // frames it took, or -1.
    int framesUntil(const std::function<bool()>& condition, double limit = 30.0) {
        for (int n = 1; n <= static_cast<int>(limit * 60.0); ++n) {
            frames(1);
            if (condition()) return n;
        }
        return -1;
    }
    int count(engine::HapticPattern::Kind kind) const {
        int n = 0;
        for (const auto& p : haptics->patterns()) n += p.kind() == kind ? 1 : 0;
        return n;
    }
};
