#pragma once
// The thirteen animals of the evolution line and the world's characters, as low-poly models of
// one family (see CreatureBuilder): small tree monkeys on four limbs, bigger monkeys with snouts
// and manes, the knuckle-walking gorilla, then people who stand straighter level by level and
// carry a club, a torch, a stone tool, a spear and, last, the farmer's hoe under a straw hat.
//
// Every model stands on y = 0 and faces +z; people are about 1 m tall, the monkeys smaller.
// Models are built once and shared (meshes may be held across frames).
//
// In the world, a model is best used as its rig, so clips can move its parts:
//   const art::ModelRig& rig = art::FarmerModel();
//   engine::GameObject& body = rig.Instantiate(world, root, art::Palette::Material());
//   // now "Body", "Body/Head", "Body/ArmL", "Body/ArmR", "Body/LegL", "Body/LegR",
//   // "Body/ArmR/Tool" (and "Body/Tail" for monkeys) exist under `root`
#include <vector>

#include <glm/glm.hpp>

#include "content/art/ModelRig.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteSnapshot.h"

namespace content::art {

// The animal of a level, 1 ("Spider Monkey") to 13 ("Farmer"); other levels clamp to the line.
// Made once, with the fewer sides of the world's models.
const ModelRig& AnimalModel(int level);
// The parts of its picture, made afresh in full detail each call (a picture is drawn once):
// posed for the camera (turned three-quarters, head to the viewer).
std::vector<engine::SpriteSnapshot::Part> AnimalParts(int level);

// The world's characters, in the same look. The wandering monkey; the wandering neanderthal
// (no tool); the worker, who carries wood and lights the fire (hands free); the farmer (with
// his hoe as "Tool", which a task can hide while it shows its own tool).
const ModelRig& MonkeyModel();
const ModelRig& NeanderthalModel();
const ModelRig& WorkerModel();
const ModelRig& FarmerModel();

}  // namespace content::art
