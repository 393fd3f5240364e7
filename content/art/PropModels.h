#pragma once
// PropModels: what people have made in the later places: the camp's tents, drying racks, log
// seats and stacks of firewood, and the farm's fences, barn, windmill, hay, scarecrow, well and
// crops. Each stands on y = 0 at its foot, facing +z. Built once and shared; meshes may be held
// across frames.
#include "engine/render/Mesh.h"

namespace content::art {

struct PropModels {
    // The camp.
    static engine::MeshPtr Tent(int variant);  // a hide tent on poles, its flap open toward +z
    static engine::MeshPtr LeanTo();           // a shelter of branches and leaves
    static engine::MeshPtr DryingRack();       // two posts, a pole and hides hung to dry
    static engine::MeshPtr LogSeat(float length);
    static engine::MeshPtr ChoppingBlock();  // a block with a stone axe in it
    static engine::MeshPtr Firewood();       // a stack of split logs between stakes
    static engine::MeshPtr Totem();          // a carved post with a face and wings
    static engine::MeshPtr Pots();           // clay pots and a basket

    // The farm.
    static engine::MeshPtr Fence(float length);  // posts and two rails along x
    static engine::MeshPtr Barn();
    static engine::MeshPtr WindmillTower();
    static engine::MeshPtr WindmillSails();  // turns about its z axis
    static engine::MeshPtr HayBale();
    static engine::MeshPtr HayStack();
    static engine::MeshPtr Scarecrow();
    static engine::MeshPtr Well();
    static engine::MeshPtr Cart();
    static engine::MeshPtr CropRow(float length, int variant);  // cabbages or wheat along x
    static engine::MeshPtr Beehive();
    static engine::MeshPtr Mailbox();
};

}  // namespace content::art
