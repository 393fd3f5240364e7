/*
 * Turns ground triangles, obstacles and boxes into one Detour tile. Build checks the input and
 * derives the voxel grid, then each stage feeds the next: solid heightfield, compact regions,
 * contours, polygons, packed tile. One rcConfig carries the limits in cells through the Recast
 * stages, while bake goes back to the settings for agent sizes in world units. A failed stage
 * returns null or false up to Build, which logs the reason; the Recast objects sit in Owned
 * pointers, so an early return frees them.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Recast's own messages go to the engine's log.
class BuildContext : public rcContext {
public:
    // True switches on logging in the base class, without which doLog would not be reached.
    BuildContext() : rcContext(true) {}

protected:
    // Progress messages are dropped; only warnings and errors reach the log.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string text = "navigation mesh: " + std::string(message, length);
        if (category == RC_LOG_ERROR) Log::error(text);
        if (category == RC_LOG_WARNING) Log::warning(text);
    }
};

// The deleter is a plain function pointer, so even a null Owned must be constructed with its free
// function.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Must pass before anything indexes the vertices, since windUp and Recast read them unchecked. An
// empty list passes, so a scene without obstacles is valid; with 4 vertices, index 4 is refused.
bool indicesValid(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

// Ground triangles wound downwards are turned over; returns how many were.
int windUp(const std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    int turned = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = vertices[indices[t]];
        // Counter-clockwise seen from above gives positive y: edges (0,0,1) and (1,0,0) cross to
        // (0,1,0), and swapping two corners flips the sign.
        const glm::vec3 normal =
            glm::cross(vertices[indices[t + 1]] - a, vertices[indices[t + 2]] - a);
        // Vertical and degenerate triangles have y = 0 and stay as they are.
        if (normal.y >= 0.0f) continue;
        std::swap(indices[t + 1], indices[t + 2]);
        ++turned;
    }
    return turned;
}

rcConfig makeConfig(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    rcConfig cfg;
    // Leaves tileSize and borderSize at zero, as the mesh is a single tile without a border.
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast wants areas, the settings hold sides: 8 becomes 64 cells and 20 becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // The detail mesh takes world units, so 6 cells of 0.1 become 0.6; a distance below 0.9 cells
    // turns the sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    // front() needs a vertex; Build's checks for a non-empty index list and valid indices
    // guarantee one. Boxes do not widen the bounds, as they only take ground away.
    glm::vec3 lo = input.groundVertices.front(), hi = lo;
    for (const auto* list : {&input.groundVertices, &input.obstacleVertices})
        for (const glm::vec3& v : *list) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
    hi.y += s.agentHeight;  // room above the highest floor
    std::memcpy(cfg.bmin, &lo.x, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, &hi.x, sizeof(cfg.bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

bool rasterize(BuildContext& ctx, const NavMeshInput& input, const rcConfig& cfg,
               rcHeightfield& solid) {
    // A copy, because windUp reorders indices and the input is const.
    std::vector<int> ground = input.groundIndices;
    if (const int turned = windUp(input.groundVertices, ground))
        Log::warning("navigation mesh: " + std::to_string(turned) +
                     " ground triangles faced down and were turned over");
    const auto* groundVerts = &input.groundVertices.front().x;
    const int groundCount = static_cast<int>(ground.size() / 3);
    std::vector<unsigned char> areas(groundCount, RC_NULL_AREA);
    // Raises only triangles within the slope limit to walkable. Steeper ones keep RC_NULL_AREA but
    // are still rasterised as solid. The test uses the upward part of the normal, so triangles
    // must be wound up first.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, groundVerts,
                            static_cast<int>(input.groundVertices.size()), ground.data(),
                            groundCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, groundVerts, static_cast<int>(input.groundVertices.size()),
                              ground.data(), areas.data(), groundCount, solid, cfg.walkableClimb))
        return false;
    // Without indices the vertex list may be empty too, and front() below would be undefined.
    if (input.obstacleIndices.empty()) return true;
    const int obstacleCount = static_cast<int>(input.obstacleIndices.size() / 3);
    std::vector<unsigned char> solidAreas(obstacleCount, RC_NULL_AREA);
    return rcRasterizeTriangles(
        &ctx, &input.obstacleVertices.front().x, static_cast<int>(input.obstacleVertices.size()),
        input.obstacleIndices.data(), solidAreas.data(), obstacleCount, solid, cfg.walkableClimb);
}

void carveBoxes(BuildContext& ctx, const std::vector<NavBox>& boxes, rcCompactHeightfield& chf) {
    // The corners go round the rectangle in sequence, since Recast reads them as the outline of a
    // polygon.
    constexpr float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const NavBox& box : boxes) {
        const float yaw = glm::radians(box.yawDegrees);
        const float c = std::cos(yaw), s = std::sin(yaw);
        float corners[12];
        for (int i = 0; i < 4; ++i) {
            const float x = signs[i][0] * box.halfExtents.x, z = signs[i][1] * box.halfExtents.z;
            // Turns the corner about the y axis, then moves it to the centre: at yaw 90 the offset
            // (2, 1) in x and z becomes (1, -2).
            corners[3 * i] = box.center.x + x * c + z * s;
            corners[3 * i + 1] = box.center.y - box.halfExtents.y;
            corners[3 * i + 2] = box.center.z - x * s + z * c;
        }
        // Clears only spans whose floor lies between the box's bottom and top: a box from 0 to 1
        // leaves a floor at height 2 walkable.
        rcMarkConvexPolyArea(&ctx, corners, 4, box.center.y - box.halfExtents.y,
                             box.center.y + box.halfExtents.y, RC_NULL_AREA, chf);
    }
}

// Voxels to a compact heightfield split into regions, boxes carved and agent radius eroded.
Owned<rcCompactHeightfield> buildRegions(BuildContext& ctx, const NavMeshInput& input,
                                         const rcConfig& cfg) {
    Owned<rcCompactHeightfield> none(nullptr, rcFreeCompactHeightfield);
    Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rasterize(ctx, input, cfg, *solid))
        return none;
    // This filter runs first because it can make low steps walkable again; the next two then clear
    // ledges and places without headroom for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return none;
    // Carved before eroding, so agents keep their radius away from the boxes too.
    carveBoxes(ctx, input.boxes, *chf);
    // Erosion shrinks the walkable area by the agent's radius, so it must precede the distance
    // field, which the region split in turn reads.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return none;
    return chf;
}

// The coarse polygons and the finer height triangles over them. Both can go once bake is done,
// since Detour copies them into its own buffer.
struct Polygons {
    Owned<rcPolyMesh> mesh{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

// The compact heightfield must outlive this call, as the detail mesh samples its heights; the
// contours are needed only here.
bool buildPolygons(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                   Polygons& out) {
    Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    if (!rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *out.detail))
        return false;
    // Polygon flags start at zero, which the query filter rejects: mark what can be walked.
    for (int i = 0; i < out.mesh->npolys; ++i)
        out.mesh->flags[i] = out.mesh->areas[i] != RC_NULL_AREA ? NavMesh::kWalkable : 0;
    return true;
}

// Packs the polygons into Detour's tile format and returns a raw mesh the caller must take over,
// or null.
dtNavMesh* bake(const Polygons& polys, const NavMeshBuildSettings& s) {
    const rcPolyMesh& mesh = *polys.mesh;
    const rcPolyMeshDetail& detail = *polys.detail;
    dtNavMeshCreateParams params;
    // Zeroed fields also mean no off-mesh connections and tile position 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Vertices are stored as cell counts from bmin, so bounds and cell sizes must come from the
    // same mesh to give back world positions.
    std::memcpy(params.bmin, mesh.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, mesh.bmax, sizeof(params.bmax));
    params.cs = mesh.cs;
    params.ch = mesh.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    dtNavMesh* nav = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds; until then it is still
    // ours, so a failure frees both.
    if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        return nullptr;
    }
    return nav;
}

std::shared_ptr<NavMesh> fail(const std::string& why) {
    Log::error("navigation mesh: " + why);
    return nullptr;
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshInput& input,
                                               const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    if (input.groundIndices.empty()) return fail("no ground triangles");
    if (!indicesValid(input.groundVertices, input.groundIndices) ||
        !indicesValid(input.obstacleVertices, input.obstacleIndices))
        return fail("a triangle index is out of range");
    // A polygon needs three corners, and Detour's arrays have a fixed upper limit.
    if (settings.vertsPerPoly < 3 || settings.vertsPerPoly > DT_VERTS_PER_POLYGON)
        return fail("vertsPerPoly must be between 3 and " + std::to_string(DT_VERTS_PER_POLYGON));

    BuildContext ctx;
    const rcConfig cfg = makeConfig(input, settings);
    Owned<rcCompactHeightfield> chf = buildRegions(ctx, input, cfg);
    if (!chf) return fail("voxelising the ground failed");
    Polygons polys;
    if (!buildPolygons(ctx, cfg, *chf, polys)) return fail("building polygons failed");
    // Recast reports no error when erosion eats everything: a strip 0.5 wide loses 0.3 from each
    // side.
    if (polys.mesh->npolys == 0) return fail("no walkable ground is left");
    dtNavMesh* nav = bake(polys, settings);
    if (!nav) return fail("baking the Detour mesh failed");

    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - started;
    return std::make_shared<NavMesh>(nav, settings, took.count());
}

}  // namespace engine
