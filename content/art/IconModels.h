#pragma once
// Small 3D models for the interface's icons, each one mesh centred on the origin with its face
// toward +z (the camera of a picture looks at it from the front, a little from above and the
// right). Each call builds a new mesh: a picture is baked from it once, and nothing keeps it
// after that.
#include "engine/render/Mesh.h"

namespace content::art {

engine::MeshPtr CoinModel();
engine::MeshPtr GemModel();
// The gift box of a kind: 0 coins (a gold box), 1 gems (a blue box), 2 animals (a pink box with
// a paw); other kinds clamp.
engine::MeshPtr GiftModel(int giftType);
engine::MeshPtr TrashModel();
engine::MeshPtr LockModel();
// The auto-clicker's hand: tapping with sparks when on, grey and still when off.
engine::MeshPtr AutoClickModel(bool on);

}  // namespace content::art
