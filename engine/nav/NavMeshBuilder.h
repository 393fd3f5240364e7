#pragma once
// NavMeshBuilder: voxelises ground and obstacles with Recast and bakes a single-tile Detour mesh.
//
// Lifetime: stateless; Build is a blocking call (a few milliseconds for a small scene) meant for
// scene loading, never for a frame step. The mesh it returns is shared and may be held across
// frames; its build time is kept on it.
#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshInput.h"

namespace engine {

class NavMeshBuilder {
public:
    // The mesh, or null (with an error logged) when the input yields no walkable polygon or
    // Recast fails.
    static std::shared_ptr<NavMesh> Build(const NavMeshInput& input,
                                          const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
