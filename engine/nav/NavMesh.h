#pragma once
// NavMesh: a built Detour navigation mesh and the queries characters need: nearest point, path,
// raycast along the surface, random points.
//
// Lifetime: made by NavMeshBuilder and shared (std::shared_ptr) by the scene and its NavCrowd;
// it may be held across frames. Results are plain values. Positions in and out are on the real
// ground: the mesh surface lies one cell height above it, and this class takes that off
// (groundOffset). Queries share one Detour query object: call them from the main thread only.
#include <memory>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>
#include <glm/glm.hpp>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Random;

struct NavRaycastHit {
    bool hit = false;          // false: the ray reached its end on the mesh
    glm::vec3 position{0.0f};  // where it stopped
    glm::vec3 normal{0.0f};    // of the border it met (zero when it did not hit)
};

class NavMesh {
public:
    // Polygon flags: every walkable polygon carries kWalkable; the query filter requires it.
    static constexpr unsigned short kWalkable = 1;
    // Default half size of the box searched around a point for the mesh.
    static constexpr glm::vec3 kSearchExtents{2.0f, 3.0f, 2.0f};

    // Takes ownership of a Detour mesh whose polygons carry flags.
    NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, double buildMilliseconds);
    // A mesh made again from the bytes of tileData(); null when Detour does not take them.
    static std::shared_ptr<NavMesh> FromTileData(const std::vector<unsigned char>& data,
                                                 const NavMeshBuildSettings& settings);
    // The baked mesh as Detour stores it (one tile), to keep and make again later.
    std::vector<unsigned char> tileData() const;
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest point on the mesh within the box of half size `extents` around `point`.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point,
                                          const glm::vec3& extents = kSearchExtents) const;
    // The shortest path between the points nearest to `from` and `to`.
    NavPath FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // Walks the surface from `from` towards `to` and stops at the first border.
    NavRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to) const;
    // A point anywhere on the mesh, weighted by area.
    std::optional<glm::vec3> RandomPoint(Random& random) const;
    // A point reachable from `center`, roughly within `radius` of it.
    std::optional<glm::vec3> RandomPointAround(const glm::vec3& center, float radius,
                                               Random& random) const;

    int polygonCount() const;
    // Polygons whose flags include every bit of `flags`.
    int polygonCount(unsigned short flags) const;
    double buildMilliseconds() const { return buildMilliseconds_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    // How far the mesh surface lies above the ground it was built from.
    float groundOffset() const { return settings_.cellHeight; }

    // Conversions between ground and mesh surface heights.
    glm::vec3 toMesh(const glm::vec3& ground) const {
        return ground + glm::vec3(0, groundOffset(), 0);
    }
    glm::vec3 toGround(const glm::vec3& mesh) const {
        return mesh - glm::vec3(0, groundOffset(), 0);
    }
    // The polygon and mesh point nearest to a ground point; ref 0 when there is none.
    dtPolyRef locate(const glm::vec3& ground, const glm::vec3& extents, glm::vec3& meshPoint) const;

    // Detour's objects, for the crowd.
    dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& detourQuery() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBuildSettings settings_;
    double buildMilliseconds_;
};

}  // namespace engine
