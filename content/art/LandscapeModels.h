#pragma once
// LandscapeModels: the world around the four places: the sky dome and its clouds, the far
// mountains, the land with its hills behind the scenes, and each scene's own walkable ground,
// painted with patches, paths and clearings and fading into the land at its edges.
// Meshes are built once (per place and size) and shared; they may be held across frames.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content::art {

// How a scene's ground is painted (in the scene's own x-z, metres from its middle).
struct GroundLook {
    glm::vec4 grass;
    glm::vec4 patches;        // large soft patches of another tone
    float patchShare = 0.5f;  // noise level above which the patches show (lower: more of them)
    glm::vec4 speckle;        // small flecks
    glm::vec4 path;           // trodden paths and clearings
    std::vector<std::vector<glm::vec2>> paths;  // polylines
    float pathWidth = 1.0f;
    struct Clearing {
        glm::vec2 centre;
        float radius;
    };
    std::vector<Clearing> clearings;
};

struct LandscapeModels {
    // The height of the land at a world point (0 around the scenes, hills behind them).
    static float Height(float x, float z);
    // The land's colour at a world point, before its hills' shading.
    static glm::vec4 Tone(float x, float z);

    // A dome over the whole world, seen from inside: haze at the horizon, blue above. Its
    // middle is `centre`.
    static engine::MeshPtr SkyDome(glm::vec3 centre, float radius);
    // A soft heap of cloud, about 20 m wide; a few shapes by variant.
    static engine::MeshPtr Cloud(int variant);
    // A range of bluish peaks along the far side of the world (world coordinates).
    static engine::MeshPtr Mountains();
    // The land under and around all the scenes, with its hills (world coordinates).
    static engine::MeshPtr Land();
    // Fields laid over the hills behind a scene, in a patchwork of crops with hedges between
    // them, over the region `min`..`max` of the scene's x-z (its middle at `sceneCentre`).
    static engine::MeshPtr Patchwork(glm::vec3 sceneCentre, glm::vec2 min, glm::vec2 max);
    // A scene's walkable ground: flat, `size` square, centred on the scene's middle at
    // `sceneX` (for its edges to meet the land's colours).
    static engine::MeshPtr Ground(const GroundLook& look, float size, glm::vec3 sceneCentre);

private:
    static engine::MeshPtr BuildSkyDome(glm::vec3 centre, float radius);
    static engine::MeshPtr BuildCloud(int variant);
    static engine::MeshPtr BuildMountains();
    static engine::MeshPtr BuildLand();
    static engine::MeshPtr BuildPatchwork(glm::vec3 sceneCentre, glm::vec2 min, glm::vec2 max);
    static engine::MeshPtr BuildGround(const GroundLook& look, float size, glm::vec3 sceneCentre);
};

}  // namespace content::art
