// The merge sequence of TilePanel: two equal pieces become one of the next level on this tile.
// The merge and everything it is worth are saved at the drop; the sequence then shows it: the
// merge animation, the reveal and popup of a new animal, the spark to the level bar and its step,
// and the switch to the next 3D scene.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/GameAudio.h"
#include "game/economy/LevelBar.h"
#include "game/economy/SceneChangeBar.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/OwedRewards.h"
#include "game/progress/PrefabReference.h"
#include "game/scene/Camera_Controller.h"
#include "game/scene/NewCharacter_Appear.h"

namespace game {
using engine::Ref;

namespace {

// Respects the player's haptics setting and does nothing when the world has no haptics service, so
// callers need not handle either case.
void playHaptic(const engine::World& world, const engine::HapticPattern& pattern) {
    if (!GameManager::isHapticEnabled()) return;
    if (auto* service = engine::HapticsService::find(world)) service->haptics().play(pattern);
}

void playInterface(const TilesParent& board, const char* state) {
    if (MainCanvasController* canvas = board.mainCanvasController.get())
        if (engine::Animator* anim = canvas->anim.get()) anim->Play(state);
}

// Null when the canvas or its top layer is absent. Callers must allow for that: MoveImageInCurve
// then leaves the image under its current parent.
engine::Transform* effectsLayer(const TilesParent& board) {
    MainCanvasController* canvas = board.mainCanvasController.get();
    engine::GameObject* layer = canvas ? canvas->TopMostUiLayer.get() : nullptr;
    return layer ? &layer->transform() : nullptr;
}

glm::vec2 planar(const engine::Transform& t) {
    const glm::vec3 p = t.position();
    return {p.x, p.y};
}

}  // namespace

// Runs over many frames, during which the panel, the board or a piece may be destroyed. That is
// why they are held as Refs and tested again after each wait. Both pieces must be alive on entry,
// which MergeOrSwapImages checks before starting it.
engine::Routine TilePanel::merge(Ref<DraggableImage> curImage, Ref<DraggableImage> newImage) {
    Ref<TilePanel> self = *this;
    Ref<TilesParent> board = tilesParent;
    const int levelMerged = curImage->level + 1;
    // Without a source tile this falls back to the panel's own ID, and mergePieces then frees no
    // other tile.
    const int sourceTile = newImage->parTile ? newImage->parTile->TileID : TileID;
    // Decided and saved at the drop, all of it in one transaction: whatever stops the game from
    // here on, the next start has the whole merge. What follows only shows it.
    const MergeOutcome outcome = board->mergePieces(sourceTile, TileID, levelMerged);
    // Set before isDraggingEnd below, which makes pieces draggable again but passes over those
    // marked as merging. OnDrop also refuses a drop onto such a piece.
    curImage->merging = true;
    newImage->merging = true;
    curImage->setHitTestable(false);
    // Comes before isDraggingEnd so that the board's `dragging` flag passes from the held piece to
    // the sequence without turning false in between; no gift box is placed while it is set.
    board->sequenceStart();
    // The held piece has landed: the rest of the board is the player's again at once.
    board->isDraggingEnd();

    // Reset before the clip starts, because the loop below ends as soon as the flag is true again.
    merged = false;
    // Outdates the timer of an appear animation that may still be pending, which would otherwise
    // disable the animator in the middle of the merge clip.
    ++animRun_;
    newImage->transform().SetParent(&tempImagePar->transform());
    newImage->resetLocal(false);
    if (auto* animator = anim.get()) {
        animator->enabled(true);
        animator->Play("Merge");
    }
    // The frame's "Merge" clip reports its end; 1.5 s is the limit when it never does.
    for (float t = 0.0f;;) {
        co_await engine::NextFrame();
        if (!self) co_return;
        t += static_cast<float>(self->time().deltaTime);
        if (self->merged || t >= 1.5f) break;
    }
    if (!board) co_return;

    // Walks a copy of the child list, so destroying children cannot disturb the iteration.
    for (engine::Transform* child : std::vector(self->tempImagePar->transform().children()))
        self->world().Destroy(child->gameObject());
    // Must precede showPiece, which enables the animator again for the appear animation.
    if (auto* animator = self->anim.get()) animator->enabled(false);
    if (GameManager::isHapticEnabled())
        playHaptic(self->world(), engine::HapticPattern::MediumImpact());
    GameAudio::Play(self->world(), GameSound::Merge);
    if (curImage) self->world().Destroy(curImage->gameObject());
    if (newImage) self->world().Destroy(newImage->gameObject());
    // Only shows the result: mergePieces has already saved the level. The tile has stayed Occupied
    // in the model all along, so nothing else could be placed on it meanwhile.
    self->showPiece(levelMerged);

    if (outcome.newAnimal) {
        co_await self->newAnimal(outcome);
        if (!self || !board) co_return;
    }
    // The spark flies from the tile's level label, or the tile itself if it has none, to the bar's
    // label. With no label on the bar both ends are equal, and MoveImageInCurve copes with the
    // zero distance. The bar is tested again after the flight, since it may be gone by then.
    if (Ref<LevelBar> bar = board->levelBar) {
        const glm::vec2 from = self->TileLevelText ? planar(self->TileLevelText->transform())
                                                   : planar(self->transform());
        const glm::vec2 to = bar->LevelText ? planar(bar->LevelText->transform()) : from;
        co_await self->InstantiateSparkTrail(from, to);
        if (!self || !board) co_return;
        if (bar) co_await bar->showStep(outcome);
        if (!self || !board) co_return;
    }
    if (outcome.sceneChange()) {
        co_await self->changeScene(outcome);
        if (!board) co_return;
    }
    // Pairs with sequenceStart. It comes last so that gift boxes stay held back until the whole
    // outcome has been shown.
    board->sequenceEnd();
}

// The outcome is taken by value, so the coroutine keeps its own copy across the waits.
engine::Routine TilePanel::newAnimal(MergeOutcome outcome) {
    Ref<TilePanel> self = *this;
    Ref<TilesParent> board = tilesParent;
    co_await engine::WaitForSeconds(0.5);
    if (!self || !board) co_return;
    if (SceneChangeBar* bar = board->sceneChangeBar.get()) bar->increaseValue(self->transform());
    // The new animal is revealed where it lives: a level that opens a scene stands in it.
    if (outcome.sceneChange()) showScene(*board, outcome.sceneLevel);
    playInterface(*board, "Disappear");
    MainCanvasController* canvas = board->mainCanvasController.get();
    // The reveal is optional. Without it the interface goes straight from \"Disappear\" to
    // \"Appear\" and the popup still follows.
    if (Ref<NewCharacter_Appear> reveal = canvas ? canvas->giftInScene : nullptr)
        co_await reveal->AppearGift();
    if (!self || !board) co_return;
    playInterface(*board, "Appear");
    co_await engine::WaitForSeconds(1.0);
    if (!self || !board) co_return;
    // TilesParent::presentOwed makes the same call at start, so a popup that was cut short by
    // closing the game gets another chance there.
    co_await OwedRewards::ShowUntilSettled(board->NewAnimalPopUp, Progress::kNewAnimal);
}

engine::Routine TilePanel::changeScene(MergeOutcome outcome) {
    Ref<TilePanel> self = *this;
    Ref<TilesParent> board = tilesParent;
    if (!board) co_return;
    playInterface(*board, "Disappear");
    co_await engine::WaitForSeconds(1.0);
    if (!self || !board) co_return;
    // Has no effect if newAnimal has already opened this scene; it matters when the scene changes
    // without a new animal.
    showScene(*board, outcome.sceneLevel);
    GameAudio::Play(self->world(), GameSound::SceneChange);
    // Started on its own rather than awaited, so the pulses run alongside the camera move below.
    self->StartCoroutine(self->hapticRamp(3, 10));
    if (Ref<Camera_Controller> rig = board->camera_Controller)
        co_await rig->CameraBackToNormal(3.0f);
    if (!self || !board) co_return;
    if (GameManager::isHapticEnabled())
        playHaptic(self->world(), engine::HapticPattern::MediumImpact());
    playInterface(*board, "Appear");
}

void TilePanel::showScene(const TilesParent& board, int sceneLevel) {
    MainCanvasController* canvas = board.mainCanvasController.get();
    // Scene levels count from 1, so level 2 opens Scenes[1]. Level 0 or one beyond the list is
    // ignored.
    if (!canvas || sceneLevel < 1 || sceneLevel > static_cast<int>(canvas->Scenes.size())) return;
    engine::GameObject* scene = canvas->Scenes[sceneLevel - 1].get();
    // Shown once: a scene already opened for its new animal does not pop up again.
    if (!scene || scene->activeSelf()) return;
    scene->SetActive(true);
    if (auto* animator = scene->GetComponent<engine::Animator>()) animator->Play("Appear");
}

engine::Routine TilePanel::InstantiateSparkTrail(glm::vec2 start, glm::vec2 end) {
    Ref<TilePanel> self = *this;
    // Both ends share the same z, so the flight stays in one plane.
    const glm::vec3 startPos{start.x, start.y, -5.0f};
    const glm::vec3 endPos{end.x, end.y, -5.0f};
    const PrefabReference* registry = PrefabReference::Instance();
    engine::Transform* layer = tilesParent ? effectsLayer(*tilesParent) : nullptr;
    if (!registry) co_return;
    // The identity rotation; glm takes w first.
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    if (registry->Burst_spark_Effect)
        for (int i = 0; i < 2; ++i)
            world().Instantiate(registry->Burst_spark_Effect, transform().position(), none, layer);
    Ref<engine::Image> trail;
    if (registry->Spark_Trail)
        trail = world()
                    .Instantiate(registry->Spark_Trail, startPos, none, layer)
                    .GetComponent<engine::Image>();
    co_await engine::WaitForSeconds(0.1);
    // The trail is also empty when the registry has no trail prefab, in which case the bursts are
    // all that shows.
    if (!self || !trail) co_return;
    // The duration is given, so the speed of 0 is not used, and a maxScale of 1 keeps the trail at
    // its normal size throughout.
    co_await self->MoveImageInCurve(trail, startPos, endPos, 1.0f, 1.0f, 1.0f, 0.0f);
}

engine::Routine TilePanel::MoveImageInCurve(Ref<engine::Image> image, glm::vec3 startPos,
                                            glm::vec3 endPos, float duration, float height,
                                            float maxScale, float speed) {
    Ref<TilePanel> self = *this;
    // Only x and y count for the distance: 6 units at speed 3 take 2 seconds. Speed must therefore
    // be above zero when the duration is -1.
    if (duration == -1.0f) duration = glm::length(glm::vec2(endPos - startPos)) / speed;
    if (!image) co_return;
    engine::Transform& moved = image->transform();
    if (engine::Transform* layer = tilesParent ? effectsLayer(*tilesParent) : nullptr)
        moved.SetParent(layer);
    const glm::vec3 mid = (startPos + endPos) / 2.0f;
    const glm::vec3 d = endPos - startPos;
    const float length = glm::length(d);
    // Start and end may coincide. A zero direction avoids dividing by zero and puts the control
    // point on the midpoint.
    const glm::vec3 dir = length > 0.00001f ? d / length : glm::vec3(0.0f);
    // The bend goes to the side that stays on screen.
    glm::vec3 control = mid + height * glm::vec3(dir.y, dir.x, dir.z);
    if (!Constants::IsCanvasObjectOnScreen(control))
        control = mid + height * glm::vec3(-dir.y, dir.x, dir.z);
    for (float elapsed = 0.0f; elapsed < duration;) {
        const float u = elapsed / duration;
        // A quadratic Bezier curve, with u running from 0 to 1. Halfway it is a quarter start,
        // half control and a quarter end, so the image passes the midpoint at half the control
        // point's offset: 0.5 for a height of 1.
        image->transform().position((1 - u) * (1 - u) * startPos + 2 * u * (1 - u) * control +
                                    u * u * endPos);
        // Grows to maxScale over the first third, holds it until halfway, then shrinks back by u =
        // 5/6. With maxScale 2, u = 0.25 gives 1 + 0.75 * 1 = 1.75.
        const float s = u < 0.5f
                            ? 1 + std::clamp(3 * u, 0.0f, 1.0f) * (maxScale - 1)
                            : maxScale + std::clamp(3 * (u - 0.5f), 0.0f, 1.0f) * (1 - maxScale);
        image->transform().localScale = glm::vec3(s);
        elapsed += static_cast<float>(self->time().deltaTime);
        co_await engine::NextFrame();
        if (!self || !image) co_return;
    }
    // The loop stops before u reaches 1 is ever drawn, so the exact end position and normal scale
    // are set here.
    image->transform().position(endPos);
    image->transform().localScale = glm::vec3(1.0f);
    self->world().Destroy(image->gameObject());
}

engine::Routine TilePanel::hapticRamp(int time, int iter) {
    Ref<TilePanel> self = *this;
    constexpr float initialIntensity = 0.2f, intensityIncrement = 0.1f;
    constexpr float initialFrequency = 0.1f, frequencyIncrement = 0.1f;
    float elapsed = 0.0f;
    for (int i = 0; i < iter; ++i) {
        const float frequency = initialFrequency - frequencyIncrement * static_cast<float>(i);
        // Each pulse is 0.1 stronger than the one before: 0.2, 0.3, 0.4 and so on.
        const float amplitude = initialIntensity + intensityIncrement * static_cast<float>(i);
        const auto frame = static_cast<float>(self->engine::Behaviour::time().deltaTime);
        playHaptic(self->world(), engine::HapticPattern::Constant(amplitude, frequency, frame));
        co_await engine::WaitForSeconds(frequency);
        if (!self) co_return;
        elapsed += frequency;
        if (elapsed >= static_cast<float>(time)) break;
    }
}

}  // namespace game
