/*
 * Answers navigation queries over a built Detour mesh, taking and returning points at ground
 * height. A query typically snaps its input to a polygon with locate(), runs on that polygon
 * reference at mesh height, and lowers the result by one cell height on the way out. The queries
 * share one dtNavMeshQuery, whose working state each call overwrites, so they must not overlap.
 * Saving and restoring pass through the raw bytes of tile 0.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr int kMaxNodes = 2048;
// Caps both the polygon corridor and the corner list. A corridor cut off here does not end in the
// target polygon, so FindPath reports it as partial.
constexpr int kMaxPathPolys = 256;

// Detour draws its random numbers through a plain function pointer, so the caller's source is
// lent to it through this pointer for the length of one query.
thread_local Random* lentRandom = nullptr;

// A drawn 1.0 becomes the largest float below it, about 0.99999994; other values pass unchanged.
// It may run only while a RandomLoan is alive, since it dereferences the lent pointer.
float lentRandomValue() {
    // Detour wants [0, 1); the source gives [0, 1].
    return std::min(lentRandom->value(), std::nextafter(1.0f, 0.0f));
}

// Lends the source for one scope and clears the pointer on every way out, early returns included.
// Loans must not nest: the inner one's end would leave the outer one with null.
class RandomLoan {
public:
    explicit RandomLoan(Random& random) { lentRandom = &random; }
    ~RandomLoan() { lentRandom = nullptr; }
    RandomLoan(const RandomLoan&) = delete;
    RandomLoan& operator=(const RandomLoan&) = delete;
};

glm::vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// The query keeps a pointer into the mesh, so mesh_ is declared before query_ and is therefore
// destroyed after it.
NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, double buildMilliseconds)
    : mesh_(mesh, dtFreeNavMesh),
      query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings),
      buildMilliseconds_(buildMilliseconds) {
    if (dtStatusFailed(query_->init(mesh_.get(), kMaxNodes)))
        Log::error("navigation mesh: the query could not be set up");
    filter_->setIncludeFlags(kWalkable);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::FromTileData(const std::vector<unsigned char>& data,
                                               const NavMeshBuildSettings& settings) {
    if (data.empty()) return nullptr;
    // Detour frees the tile's bytes with the mesh: they are its own copy.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!bytes || !mesh) {
        // Until init succeeds the mesh does not own the bytes, so both failure paths release the
        // two separately. Either pointer may be null here.
        dtFree(bytes);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    std::copy(data.begin(), data.end(), bytes);
    if (dtStatusFailed(mesh->init(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(bytes);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_shared<NavMesh>(mesh, settings, 0.0);
}

std::vector<unsigned char> NavMesh::tileData() const {
    // The const reference selects Detour's public getTile overload; the non-const one is private.
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getMaxTiles() > 0 ? mesh.getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    return {tile->data, tile->data + tile->dataSize};
}

// Returns 0 both when the query fails and when the box holds no matching polygon; meshPoint is
// then left untouched, so callers must test the reference first.
dtPolyRef NavMesh::locate(const glm::vec3& ground, const glm::vec3& extents,
                          glm::vec3& meshPoint) const {
    const glm::vec3 center = toMesh(ground);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            query_->findNearestPoly(&center.x, &extents.x, filter_.get(), &ref, nearest)))
        return 0;
    if (ref) meshPoint = toVec(nearest);
    return ref;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point,
                                               const glm::vec3& extents) const {
    glm::vec3 meshPoint;
    if (!locate(point, extents, meshPoint)) return std::nullopt;
    return toGround(meshPoint);
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    glm::vec3 start, end;
    const dtPolyRef startRef = locate(from, kSearchExtents, start);
    const dtPolyRef endRef = locate(to, kSearchExtents, end);
    if (!startRef || !endRef) return path;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(),
                                             polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    // The corridor stops short of the target, so the end is pulled onto its last polygon;
    // otherwise the corners would aim at a point outside the corridor.
    if (partial) query_->closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr,
                             &cornerCount, kMaxPathPolys);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(toGround(toVec(corners + 3 * i)));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

NavRaycastHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
    NavRaycastHit result;
    glm::vec3 start;
    const dtPolyRef startRef = locate(from, kSearchExtents, start);
    if (!startRef) return result;
    const glm::vec3 end = toMesh(to);
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    query_->raycast(startRef, &start.x, &end.x, filter_.get(), &t, &normal.x, polys, &polyCount,
                    kMaxPathPolys);
    // Detour sets t to the fraction of the ray walked before a border, or to FLT_MAX when there is
    // none. For a 10 m ray, t = 0.4 stops 4 m along; FLT_MAX is clamped to 1 and gives the end
    // itself.
    result.hit = t <= 1.0f;
    glm::vec3 stop = start + (end - start) * std::min(t, 1.0f);
    // The ray runs in the horizontal plane; take the height from the polygon it stopped in.
    if (polyCount > 0) query_->getPolyHeight(polys[polyCount - 1], &stop.x, &stop.y);
    result.position = toGround(stop);
    if (result.hit) result.normal = normal;
    return result;
}

std::optional<glm::vec3> NavMesh::RandomPoint(Random& random) const {
    RandomLoan loan(random);
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findRandomPoint(filter_.get(), lentRandomValue, &ref, point)) ||
        !ref)
        return std::nullopt;
    return toGround(toVec(point));
}

// The circle limits which polygons the search may enter, not the point chosen inside one, so the
// result can lie beyond the radius.
std::optional<glm::vec3> NavMesh::RandomPointAround(const glm::vec3& center, float radius,
                                                    Random& random) const {
    glm::vec3 start;
    const dtPolyRef startRef = locate(center, kSearchExtents, start);
    if (!startRef) return std::nullopt;
    RandomLoan loan(random);
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(query_->findRandomPointAroundCircle(
            startRef, &start.x, radius, filter_.get(), lentRandomValue, &ref, point)) ||
        !ref)
        return std::nullopt;
    return toGround(toVec(point));
}

int NavMesh::polygonCount() const {
    // With no bits required, the mask test holds for every polygon, so this gives the total.
    return polygonCount(0);
}

int NavMesh::polygonCount(unsigned short flags) const {
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        // All requested bits must be present: for flags 3, a polygon with 1 is skipped and one
        // with 7 is counted.
        for (int p = 0; p < tile->header->polyCount; ++p)
            if ((tile->polys[p].flags & flags) == flags) ++count;
    }
    return count;
}

}  // namespace engine
