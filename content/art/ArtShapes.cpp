/*
 * Builds the rounded pieces low-poly models are made from: rods, balls, flat patches, tapering
 * chains, smooth paths and faceted solids. The drawing helpers set a placement on the caller's
 * MeshBuilder and then emit a primitive under it, so the transform must come before the shape.
 * Rods are aimed by a shared matrix that stretches a unit-high cylinder between two points. Two
 * functions work on plain meshes instead: one makes a capped cone or cylinder, the other splits a
 * mesh into flat-shaded triangles.
 */
#include "content/art/ArtShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace content::art {

namespace {

// The shortest turn taking unit vector `from` onto unit vector `to`.
glm::quat Turn(glm::vec3 from, glm::vec3 to) {
    // The dot product is the cosine of the angle, which holds only for unit vectors. Near 1 and -1
    // the cross product shrinks towards zero and normalizing it would give no usable axis, so both
    // ends are handled apart.
    const float d = glm::dot(from, to);
    if (d > 0.99999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (d < -0.99999f) {
        // Half a turn about any axis square to `from`.
        glm::vec3 side = glm::cross(from, glm::vec3(1, 0, 0));
        // When `from` lies along x the first cross product vanishes, so z serves instead; no
        // vector is parallel to both.
        if (glm::length(side) < 1e-3f) side = glm::cross(from, glm::vec3(0, 0, 1));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(from, to)));
}

}  // namespace

// Maps local y = 0 to `a` and local y = 1 to `b`, leaving x and z unscaled. The order matters:
// stretch along y, then turn, then move. From (0,1,0) to (0,3,0) the length is 2, so the local top
// (0,1,0) becomes (0,2,0) and lands on (0,3,0).
glm::mat4 Along(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    const float length = std::max(glm::length(d), 1e-5f);
    const glm::quat turn = Turn(glm::vec3(0, 1, 0), d / length);
    return glm::translate(glm::mat4(1.0f), a) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length, 1.0f));
}

// The balls are centred on `a` and `b`, so the whole shape reaches `radius` beyond each point.
// With 12 segments they get 10 sides and 6 rings; the floors of 6 and 4 keep them round when
// `segments` is small.
void Capsule(engine::MeshBuilder& mesh, glm::vec3 a, glm::vec3 b, float radius, int segments) {
    // The rod's length comes from the transform's y scale, so its radius stays round.
    mesh.Transform(Along(a, b)).Cylinder(radius, 1.0f, segments);
    // The end balls only show their outer halves: fewer rings than a full sphere would need.
    const int ends = std::max(segments - 2, 6), rings = std::max(segments / 2, 4);
    mesh.Place(a).Sphere(radius, ends, rings);
    mesh.Place(b).Sphere(radius, ends, rings);
}

void Ellipsoid(engine::MeshBuilder& mesh, glm::vec3 centre, glm::vec3 radii, glm::vec3 eulerDegrees,
               int segments, int rings) {
    // The sphere has radius 1, so the scale `radii` gives the half-extents directly.
    mesh.Place(centre, eulerDegrees, radii).Sphere(1.0f, segments, rings);
}

void Decal(engine::MeshBuilder& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 radii,
           float spinDegrees) {
    // The spin acts first, about the patch's own z, and only then is z turned onto the normal;
    // swapped, it would spin about the world's z. So radii.x and radii.y span the surface and
    // radii.z is the thickness along the normal.
    const glm::quat turn = Turn(glm::vec3(0, 0, 1), glm::normalize(normal)) *
                           glm::angleAxis(glm::radians(spinDegrees), glm::vec3(0, 0, 1));
    mesh.Transform(glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(turn) *
                   glm::scale(glm::mat4(1.0f), radii))
        .Sphere(1.0f, 10, 6);
}

void Beads(engine::MeshBuilder& mesh, const std::vector<glm::vec3>& path, float r0, float r1,
           glm::vec4 color, glm::vec4 second, int bandLength) {
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Runs from 0 at the first point to 1 at the last. A single point gets 0, hence radius r0,
        // which avoids dividing by zero.
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // Colours alternate in runs of bandLength points: with 2, points 0 and 1 take `color`, 2
        // and 3 take `second`, 4 and 5 `color` again. Zero or less turns banding off and is tested
        // before the division.
        const bool band = bandLength > 0 && (static_cast<int>(i) / bandLength) % 2 == 1;
        mesh.Color(band ? second : color).Place(path[i]).Sphere(r0 + (r1 - r0) * u, 10, 7);
    }
}

void Tube(engine::MeshBuilder& mesh, const std::vector<glm::vec3>& path, float r0, float r1,
          glm::vec4 color, glm::vec4 second, int bandLength) {
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float r = r0 + (r1 - r0) * u;
        const bool band = bandLength > 0 && (static_cast<int>(i) / bandLength) % 2 == 1;
        mesh.Color(band ? second : color).Place(path[i]).Sphere(r, 8, 4);
        // Each rod keeps the radius of its starting point, so the taper goes in steps, and the
        // ball at each point covers the bend between rods. The last point has no rod.
        if (i + 1 < n) mesh.Transform(Along(path[i], path[i + 1])).Cylinder(r, 1.0f, 8);
    }
}

// A Catmull-Rom spline through every control, sampled at `count` evenly spaced parameter values,
// not even distances. With fewer than two controls or samples the controls come back unchanged,
// which also keeps count - 1 from being zero.
std::vector<glm::vec3> Curve(const std::vector<glm::vec3>& controls, int count) {
    std::vector<glm::vec3> points;
    if (controls.size() < 2 || count < 2) return controls;
    const int spans = static_cast<int>(controls.size()) - 1;
    // Clamping repeats the first and last controls as the missing outer neighbours of the end
    // spans.
    auto at = [&](int i) { return controls[static_cast<std::size_t>(std::clamp(i, 0, spans))]; };
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count - 1) * spans;
        // With 4 controls and 7 samples, k = 3 gives t = 1.5, so span 1 at u = 0.5. The last
        // sample has t = 3; the cap keeps it in span 2 with u = 1, which lands on the final
        // control.
        const int i = std::min(static_cast<int>(t), spans - 1);
        const float u = t - static_cast<float>(i);
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float u2 = u * u, u3 = u2 * u;
        points.push_back(0.5f * (2.0f * p1 + (p2 - p0) * u +
                                 (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3));
    }
    return points;
}

engine::Mesh Frustum(float bottom, float top, float height, int segments) {
    engine::Mesh m;
    auto vertex = [&m](glm::vec3 p, glm::vec3 n) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        return static_cast<std::uint32_t>(m.positions.size() - 1);
    };
    // Tilts the side normals square to the slanted wall. With bottom 2, top 1 and height 2 the
    // slope is 0.5, and (1, 0.5) dotted with the wall direction (-1, 2) is 0. The height must not
    // be zero.
    const float slope = (bottom - top) / height;
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        const glm::vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const glm::vec3 n0 = glm::normalize(glm::vec3(d0.x, slope, d0.z));
        const glm::vec3 n1 = glm::normalize(glm::vec3(d1.x, slope, d1.z));
        const std::uint32_t b0 = vertex(d0 * bottom, n0), b1 = vertex(d1 * bottom, n1);
        const std::uint32_t t0 = vertex(d0 * top + glm::vec3(0, height, 0), n0);
        const std::uint32_t t1 = vertex(d1 * top + glm::vec3(0, height, 0), n1);
        // Counter-clockwise seen from outside. Faceted derives its normals from this winding, so
        // reversing it would turn them inward.
        m.indices.insert(m.indices.end(), {b0, b1, t1, b0, t1, t0});
        // The caps, fanned from their centres.
        const std::uint32_t up = vertex({0, height, 0}, {0, 1, 0});
        // The caps repeat the rim positions because their normals point straight up or down,
        // unlike the wall's.
        const std::uint32_t u0 = vertex(d0 * top + glm::vec3(0, height, 0), {0, 1, 0});
        const std::uint32_t u1 = vertex(d1 * top + glm::vec3(0, height, 0), {0, 1, 0});
        m.indices.insert(m.indices.end(), {up, u0, u1});
        const std::uint32_t down = vertex({0, 0, 0}, {0, -1, 0});
        const std::uint32_t l0 = vertex(d0 * bottom, {0, -1, 0}),
                            l1 = vertex(d1 * bottom, {0, -1, 0});
        // The rim order is reversed against the top cap so that this face looks down.
        m.indices.insert(m.indices.end(), {down, l1, l0});
    }
    return m;
}

// Gives every triangle its own three vertices and one normal taken from its winding; the source
// normals are ignored. An 8-segment Frustum with top 0 has 32 triangles, of which 16 collapse at
// the tip and are dropped, leaving 48 vertices.
engine::Mesh Faceted(const engine::Mesh& smooth) {
    engine::Mesh flat;
    for (std::size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        const std::uint32_t ia = smooth.indices[t], ib = smooth.indices[t + 1],
                            ic = smooth.indices[t + 2];
        const glm::vec3 a = smooth.positions[ia], b = smooth.positions[ib],
                        c = smooth.positions[ic];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < 1e-9f) continue;  // the empty halves of a cone's tip
        const glm::vec3 n = glm::normalize(cross);
        for (std::uint32_t i : {ia, ib, ic}) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(smooth.positions[i]);
            flat.normals.push_back(n);
            // Colours are all or nothing: a source with any must have one for each vertex, while
            // one without, such as Frustum's, gets the default.
            flat.colors.push_back(smooth.colors.empty() ? engine::VertexColor{} : smooth.colors[i]);
        }
    }
    return flat;
}

}  // namespace content::art
