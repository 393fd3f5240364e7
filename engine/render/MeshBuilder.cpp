/*
 * Builds procedural shapes out of triangles and gathers them into one mesh. Each shape fills a
 * local mesh around the origin with positions, normals and indices, leaves its colours empty, and
 * hands it to Add, which appends it to the builder's mesh under the current transform and colour.
 * Those two and the detail share stay in force until replaced, so they must be set before the
 * shapes they are meant for. Build copies the result out.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// Grows positions and normals together, so they stay equal in length, and returns the new vertex's
// index for building triangles.
std::uint32_t addVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Corners go round the edge, counter-clockwise seen from outside; the quad is split along a-c.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat disc at height y facing up or down: the caps of cylinders and cones.
void addDisc(Mesh& m, float radius, float y, int segments, bool up) {
    const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const std::uint32_t centre = addVertex(m, {0, y, 0}, n);
    const std::uint32_t first = centre + 1;
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        addVertex(m, {radius * std::sin(a), y, radius * std::cos(a)}, n);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = first + static_cast<std::uint32_t>(i);
        // The rim has no duplicate seam vertex, so the last triangle wraps: with 16 segments, i =
        // 15 joins rim vertices 15 and 0.
        const std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % segments);
        // Angles run from +z towards +x, so centre, a, b faces up; the lower cap swaps a and b to
        // face down.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

// The side of a cylinder (top radius = bottom) or a cone (top radius 0), smooth shaded.
void addSide(Mesh& m, float bottom, float top, float height, int segments) {
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    // Divides by the height, which must not be zero. A cone of radius 0.5 and height 1.2 gives
    // about 0.42; a cylinder gives 0, so its normals are level.
    const float slope = (bottom - top) / height;  // normal tilts up as the side narrows
    // One column more than there are segments: the last repeats the first one's place, so the
    // triangles need no wrap.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
        const glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        addVertex(m, dir * bottom, n);
        // With top radius 0 these vertices all meet at the apex, yet each keeps its own column's
        // normal for the shading.
        addVertex(m, dir * top + glm::vec3(0, height, 0), n);
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as bottom, top pairs: b0 and b0 + 1 are this column, b0 + 2 and b0 +
        // 3 the next.
        const std::uint32_t b0 = first + 2 * static_cast<std::uint32_t>(i);
        m.indices.insert(m.indices.end(), {b0, b0 + 2, b0 + 3});
        if (top > 0.0f)
            m.indices.insert(m.indices.end(), {b0, b0 + 3, b0 + 1});  // a cone has no top edge
    }
}

}  // namespace

MeshBuilder& MeshBuilder::Color(const glm::vec4& color) {
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::Transform(const glm::mat4& transform) {
    transform_ = transform;
    return *this;
}

MeshBuilder& MeshBuilder::Place(const glm::vec3& position, const glm::vec3& eulerDegrees,
                                const glm::vec3& scale) {
    const glm::quat rotation{glm::radians(eulerDegrees)};
    // Read from the right: a shape is scaled first, then rotated about its origin, then moved.
    transform_ = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                 glm::scale(glm::mat4(1.0f), scale);
    return *this;
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // Each face has its own corners so the box shades flat.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // Any axis lying in the face will do for u: y for the side faces, x for top and
            // bottom. Since v comes from n, it flips with the sign and one winding serves both
            // opposite faces.
            const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 v = glm::cross(n, u);
            // For size (2, 4, 6), h is (1, 2, 3); the +x face has its centre at (1, 0, 0), du (0,
            // 2, 0) and dv (0, 0, 3).
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const std::uint32_t a = addVertex(m, c - du - dv, n);
            addVertex(m, c - du + dv, n);
            addVertex(m, c + du + dv, n);
            addVertex(m, c + du - dv, n);
            // u x v = n, so (a, a+3, a+2) has its cross product along the outward normal.
            addQuad(m, a, a + 3, a + 2, a + 1);
        }
    }
    return Add(m);
}

MeshBuilder& MeshBuilder::Detail(float share) {
    // A negative share counts as 0, which leaves round shapes at their least counts. Boxes and
    // planes don't use it.
    detail_ = std::max(share, 0.0f);
    return *this;
}

int MeshBuilder::detailed(int count, int least) const {
    // With a share of 0.25, 16 segments become 4 and 10 rings become 3 (2.5 rounds up); with 0.1,
    // 16 segments round to 2 and are raised to the least, 3.
    return std::max(static_cast<int>(std::lround(static_cast<float>(count) * detail_)), least);
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = detailed(segments, 3);
    // With a single ring both pole tests below would leave out their triangles and the sphere
    // would be empty, hence at least 2.
    rings = detailed(rings, 2);
    Mesh m;
    // Rows run from the +y pole down to the -y pole. Each has segments + 1 vertices, the last
    // repeating the first one's place.
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // Exactly on the axis at the poles: sin(pi) in floats is not zero.
        const float ringRadius = (r == 0 || r == rings) ? 0.0f : std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            const float theta =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n{ringRadius * std::sin(theta), std::cos(phi),
                              ringRadius * std::cos(theta)};
            addVertex(m, n * radius, n);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a + 1 is the next vertex in the row and a + row the one below. For 16 segments and
            // 10 rings that makes 187 vertices and 288 triangles.
            const std::uint32_t a = r * row + s;
            // The quads touching a pole are triangles: leave out their empty half.
            if (r != 0) m.indices.insert(m.indices.end(), {a, a + row + 1, a + 1});
            if (r + 1 != static_cast<std::uint32_t>(rings))
                m.indices.insert(m.indices.end(), {a, a + row, a + row + 1});
        }
    return Add(m);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = detailed(segments, 3);
    Mesh m;
    // Side and caps share no vertices, since their normals differ at the rim; this keeps the edge
    // sharp.
    addSide(m, radius, radius, height, segments);
    addDisc(m, radius, height, segments, true);
    addDisc(m, radius, 0.0f, segments, false);
    return Add(m);
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments) {
    segments = detailed(segments, 3);
    Mesh m;
    addSide(m, radius, 0.0f, height, segments);
    addDisc(m, radius, 0.0f, segments, false);
    return Add(m);
}

MeshBuilder& MeshBuilder::Plane(const glm::vec2& size, int subdivisions) {
    // Zero or negative subdivisions give a single quad. With 4 there are 25 vertices and 32
    // triangles.
    const int n = std::max(subdivisions, 1);
    Mesh m;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = (static_cast<float>(i) / static_cast<float>(n) - 0.5f) * size.x;
            // The second size component is the extent along z.
            const float z = (static_cast<float>(j) / static_cast<float>(n) - 0.5f) * size.y;
            addVertex(m, {x, 0.0f, z}, {0, 1, 0});
        }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * row + i;
            addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    return Add(m);
}

// Every shape passes through here, so the transform and colour take effect when the shape is
// added; changing them later leaves it as it is.
MeshBuilder& MeshBuilder::Add(const Mesh& part) {
    mesh_.Append(part, transform_, color_);
    return *this;
}

MeshPtr MeshBuilder::Build(std::string name) const {
    // Works on a copy, so the builder can take more shapes and build again.
    auto mesh = std::make_shared<Mesh>(mesh_);
    mesh->name = std::move(name);
    if (mesh->colors.empty()) mesh->colors.assign(mesh->positions.size(), glm::vec4(1.0f));
    // The copy brings the builder mesh's revision and cached bounds along; a new revision has the
    // bounds computed again.
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
