#pragma once
// The physics module's face: 3D and 2D trigger volumes and the system that reports their overlaps.
// Add a TriggerSystem to a scene object, colliders to the objects that should meet, and handle
// OnTriggerEnter/Stay/Exit (3D) or OnTriggerEnter2D/Stay2D/Exit2D (2D) in their behaviours.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerSystem.h"
