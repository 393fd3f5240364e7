/*
 * Compares the stored coins with the price every frame and recolours two images when the answer
 * flips.
 */
#include "game/economy/AffordableLook.h"

#include "engine/ui/Image.h"
#include "game/progress/GameManager.h"

namespace game {

void AffordableLook::OnEnable() {
    // Forces one draw, since affordable_ may already hold the right answer while the images still
    // carry other colours.
    drawn_ = false;
    Update();
}

void AffordableLook::Update() {
    const bool now = GameManager::Coins() >= price;
    if (!drawn_ || now != affordable_) draw(now);
}

void AffordableLook::draw(bool affordable) {
    affordable_ = affordable;
    drawn_ = true;
    if (engine::Image* image = face.get()) image->color = affordable ? faceColor : poorFaceColor;
    if (engine::Image* image = lip.get()) image->color = affordable ? lipColor : poorLipColor;
}

}  // namespace game
