/*
 * Runs the gift reveal and the animal viewing as coroutines that hand control back and forth with
 * Update. AppearGift places the box, flies the camera to it and opens it, then waits until a press
 * makes GiftBurst clear is_On_Screen, after which the animal is shown and the camera sent back.
 * ShowAnimalInScene and GoToNormal are the two halves of viewing a collected animal. Routines that
 * touch members after a wait do so through a Ref to themselves, tested on resuming.
 */
#include "game/scene/NewCharacter_Appear.h"
#include "game/economy/GameAudio.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/scene/Camera_Controller.h"

namespace game {
using engine::Ref;

// Levels count from 1, so a highest level of 3 activates animals[0] to animals[2]. Levels beyond
// the list come back null from animalOf and are passed over.
void NewCharacter_Appear::Start() {
    for (int level = 1; level <= GameManager::HighestImageLevel(); ++level)
        if (engine::GameObject* animal = animalOf(level)) animal->SetActive(true);
    camera_Controller = world().FindObjectOfType<Camera_Controller>(true);
    Anim = gameObject().GetComponent<engine::Animator>();
}

void NewCharacter_Appear::Update() {
    if (!is_On_Screen) return;
    const engine::EventSystem* events = engine::EventSystem::Of(world());
    if (events && events->input().pointerPressedThisFrame()) GiftBurst();
}

void NewCharacter_Appear::GiftBurst() {
    // Clearing the flag ends the wait in AppearGift and also keeps Update from bursting the same
    // box again on a later press.
    is_On_Screen = false;
    if (Anim) Anim->Play("present-box_Effect_close");
}

void NewCharacter_Appear::ShowAnimal() {
    setActive(Character, true);
}

// Level 1 is animals[0]. Zero, negative levels and levels past the end give null, so callers must
// test the result.
engine::GameObject* NewCharacter_Appear::animalOf(int level) const {
    if (level < 1 || level > static_cast<int>(animals.size())) return nullptr;
    return animals[level - 1].get();
}

void NewCharacter_Appear::playInterface(const char* state) const {
    if (MainCanvasController* canvas = mainCanvasController.get())
        if (engine::Animator* anim = canvas->anim.get()) anim->Play(state);
}

void NewCharacter_Appear::setActive(const Ref<engine::GameObject>& object, bool active) const {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

engine::Routine NewCharacter_Appear::AppearGift() {
    // Run inside the merge's routine: this object may be gone whenever it resumes.
    Ref<NewCharacter_Appear> self = *this;
    // Scene level 2 takes centersTransform[1]; a level outside the list leaves the box where it
    // stands.
    const int scene = GameManager::SceneLevel();
    if (scene >= 1 && scene <= static_cast<int>(centersTransform.size()))
        if (engine::GameObject* center = centersTransform[scene - 1].get())
            transform().position(center->transform().position());
    // Chosen before the flight, so ShowAnimal later activates this same animal, already standing
    // where the box is.
    Character = animalOf(GameManager::HighestImageLevel());
    if (Character) Character->transform().position(transform().position());
    if (Ref<Camera_Controller> rig = camera_Controller)
        co_await rig->show_tutorial(Ref<engine::GameObject>(gameObject()), 1.5f);
    if (!self) co_return;

    if (self->Anim) self->Anim->Play("present-box_Effect_open");
    co_await engine::WaitForSeconds(1.0);
    if (!self) co_return;
    // Raised only once the opening has had its second, so presses during the flight or the opening
    // are ignored.
    self->is_On_Screen = true;
    self->setActive(self->TapToOpen, true);
    // The predicate tests self first, so losing this object ends the wait too, and the check below
    // then leaves the routine.
    co_await engine::WaitUntil([self] { return !self || !self->is_On_Screen; });
    if (!self) co_return;

    if (GameManager::isHapticEnabled())
        if (auto* service = engine::HapticsService::find(self->world()))
            service->haptics().play(engine::HapticPattern::MediumImpact());
    GameAudio::Play(self->world(), GameSound::RevealBurst);
    self->setActive(self->TapToOpen, false);
    co_await engine::WaitForSeconds(0.5);
    if (!self) co_return;
    self->ShowAnimal();
    co_await engine::WaitForSeconds(3.0);
    if (!self) co_return;
    // The camera's return is started on the rig and not awaited, so whoever runs this reveal
    // continues while that routine is still going.
    if (Camera_Controller* rig = self->camera_Controller.get())
        rig->StartCoroutine(rig->CameraBackToNormal(1.0f));
}

engine::Routine NewCharacter_Appear::ShowAnimalInScene(int imgLvl) {
    Ref<NewCharacter_Appear> self = *this;
    Character = animalOf(imgLvl);
    playInterface("Disappear");
    if (Ref<Camera_Controller> rig = camera_Controller)
        co_await rig->show_tutorial(Character, 1.5f);
    if (!self) co_return;
    // The way back appears only after the camera step has finished.
    self->setActive(self->BackToNormalScreen, true);
}

void NewCharacter_Appear::BackToNormal() {
    StartCoroutine(GoToNormal());
}

engine::Routine NewCharacter_Appear::GoToNormal() {
    Ref<NewCharacter_Appear> self = *this;
    setActive(BackToNormalScreen, false);
    if (Camera_Controller* rig = camera_Controller.get())
        rig->StartCoroutine(rig->CameraBackToNormal(1.0f));
    // The interface stays away for one second after the camera is sent back.
    co_await engine::WaitForSeconds(1.0);
    if (self) self->playInterface("Appear");
}

const engine::Operations& NewCharacter_Appear::operations() const {
    static const engine::Operations table = engine::Operations::of<NewCharacter_Appear>(
        {{"GiftBurst", &NewCharacter_Appear::GiftBurst},
         {"ShowAnimal", &NewCharacter_Appear::ShowAnimal},
         {"BackToNormal", &NewCharacter_Appear::BackToNormal}});
    return table;
}

}  // namespace game
