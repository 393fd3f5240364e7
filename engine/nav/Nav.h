#pragma once
// The navigation module's face: build a mesh from the scene's ground with NavMeshBuilder (at scene
// load), put a NavCrowd with that mesh on a scene object, and give characters a NavMeshAgent.
//
// Lifetime: the mesh is shared and may be held across frames; the crowd and agents are behaviours,
// held through Ref. The crowd moves agents once a frame, in the animation phase.
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/nav/NavPath.h"
