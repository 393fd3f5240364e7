/*
 * Makes and reshapes meshes from integer hashes and plain geometry, keeping no state between
 * calls. Hash and Noise go through the same three hashing rounds; Lumpy and Lathe push their
 * surface in or out by that noise, then use WeldedNormals so that repeated seam vertices shade
 * alike. Terrain samples the caller's functions on a grid instead. Grade and Facets work on a
 * finished mesh, in either order, since Facets carries colours over.
 */
#include "content/art/Sculpt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

namespace content::art {
namespace {

// Each step can be undone (a shift-xor, or a product with an odd number modulo 2^32), so different
// inputs never collide here. Zero stays zero.
std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Hash's three rounds one by one: the corners of a noise cell that share x (and y) share the
// rounds already done for them.
std::uint32_t HashX(int a) {
    // Negative cells are fine: the cast wraps modulo 2^32 and the unsigned product cannot
    // overflow.
    return Mix(static_cast<std::uint32_t>(a) * 0x9e3779b9U);
}

std::uint32_t HashY(std::uint32_t h, int b) {
    return Mix(h ^ (static_cast<std::uint32_t>(b) * 0x85ebca6bU));
}

float HashZ(std::uint32_t h, int c) {
    h = Mix(h ^ (static_cast<std::uint32_t>(c) * 0xc2b2ae35U));
    // The top 24 bits over 2^24: a float holds each such value exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Smoothstep: its slope is 0 at t = 0 and t = 1, so neighbouring noise cells join without a
// crease. Fade(0.25) is 0.15625.
float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

struct KeyHash {
    std::size_t operator()(const std::array<int, 3>& k) const {
        return HashY(HashY(HashX(k[0]), k[1]), k[2]);
    }
};

// Smooth normals shared by every vertex at the same place, so seams and poles shade as one: the
// first `vertices` normals, from the first `triangleIndices` indices' triangles.
void WeldedNormals(engine::Mesh& mesh, std::size_t vertices, std::size_t triangleIndices) {
    // Each vertex's place once; the sums in the order of the triangles, as they always were.
    std::unordered_map<std::array<int, 3>, std::uint32_t, KeyHash> slots;
    slots.reserve(vertices);
    std::vector<std::uint32_t> slotOf(vertices);
    for (std::size_t i = 0; i < vertices; ++i) {
        // Places are compared after rounding to a thousandth of a unit, so tiny float differences
        // at a seam don't split it: x = 1.2344 and x = 1.2341 both become 1234.
        const glm::ivec3 q(glm::round(mesh.positions[i] * 1000.0f));
        // The size is read before the insertion, so a new place gets the next free slot number; a
        // known place keeps the one it has.
        slotOf[i] = slots.try_emplace({q.x, q.y, q.z}, static_cast<std::uint32_t>(slots.size()))
                        .first->second;
    }
    std::vector<glm::vec3> sums(slots.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangleIndices; t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        // Left unnormalised: its length is twice the triangle's area, so big triangles weigh more
        // and empty ones add nothing.
        const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                                       mesh.positions[mesh.indices[t + 2]] - a);
        // The counted triangles may only use the first `vertices` vertices, since slotOf ends
        // there.
        for (int k = 0; k < 3; ++k) sums[slotOf[mesh.indices[t + k]]] += n;
    }
    for (std::size_t i = 0; i < vertices; ++i) {
        const glm::vec3 n = sums[slotOf[i]];
        const float len = glm::length(n);
        mesh.normals[i] = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    }
}

}  // namespace

float Hash(int a, int b, int c) {
    return HashZ(HashY(HashX(a), b), c);
}

// Blends the hashes of the eight corners around p, along x, then y, then z. At whole coordinates
// the result is exactly Hash of them.
float Noise(glm::vec3 p) {
    // Floor, not a cast, which would round toward zero: x = -0.25 must fall in cell -1 with t =
    // 0.75.
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 i(f);
    const glm::vec3 t = p - f;
    const float u = Fade(t.x), v = Fade(t.y), w = Fade(t.z);
    const std::uint32_t h0 = HashX(i.x), h1 = HashX(i.x + 1);
    const std::uint32_t h00 = HashY(h0, i.y), h10 = HashY(h1, i.y);
    const std::uint32_t h01 = HashY(h0, i.y + 1), h11 = HashY(h1, i.y + 1);
    // In these four names the first digit is the step in y and the second the step in z.
    const float x00 = glm::mix(HashZ(h00, i.z), HashZ(h10, i.z), u);
    const float x10 = glm::mix(HashZ(h01, i.z), HashZ(h11, i.z), u);
    const float x01 = glm::mix(HashZ(h00, i.z + 1), HashZ(h10, i.z + 1), u);
    const float x11 = glm::mix(HashZ(h01, i.z + 1), HashZ(h11, i.z + 1), u);
    return glm::mix(glm::mix(x00, x10, v), glm::mix(x01, x11, v), w);
}

float Noise2(glm::vec3 p) {
    // The weights 2 and 1 over 3 keep the sum in [0, 1]; the uneven scale and the shift keep the
    // two lattices from lining up.
    return (Noise(p) * 2.0f + Noise(p * 2.13f + glm::vec3(17.1f))) / 3.0f;
}

engine::Mesh Lumpy(float lump, float frequency, int seed, int segments, int rings) {
    engine::MeshBuilder ball;
    ball.Sphere(1.0f, segments, rings);
    engine::Mesh mesh = *ball.Build();
    // The seed only moves the sampled window through the noise, so the same seed gives the same
    // lumps.
    const glm::vec3 offset{static_cast<float>(seed) * 7.31f, static_cast<float>(seed) * 3.17f, 0};
    for (glm::vec3& p : mesh.positions) {
        const float n = Noise2(p * frequency + offset) - 0.5f;
        // Moves p along its own radius by a factor within 1 - lump and 1 + lump: 0.3 gives radii
        // from 0.7 to 1.3.
        p *= 1.0f + lump * 2.0f * n;
    }
    WeldedNormals(mesh, mesh.positions.size(), mesh.indices.size());
    return mesh;
}

void Grade(engine::Mesh& mesh, glm::vec4 bottom, glm::vec4 top, float y0, float y1) {
    if (mesh.colors.size() != mesh.positions.size())
        mesh.colors.assign(mesh.positions.size(), glm::vec4(1.0f));
    // Keeps the division finite when y1 is not above y0; the grade then becomes a sharp step just
    // above y0.
    const float span = std::max(y1 - y0, 1e-4f);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Heights outside y0 to y1 take the end colours. With y0 = 0 and y1 = 2, y = 0.5 gives k =
        // 0.25.
        const float k = std::clamp((mesh.positions[i].y - y0) / span, 0.0f, 1.0f);
        mesh.colors[i] = glm::vec4(mesh.colors[i]) * glm::mix(bottom, top, k);
    }
}

// Every kept triangle gets three vertices of its own, since a shared vertex could hold only one
// normal.
engine::Mesh Facets(const engine::Mesh& smooth) {
    engine::Mesh flat;
    for (std::size_t t = 0; t + 2 < smooth.indices.size(); t += 3) {
        const std::uint32_t idx[3] = {smooth.indices[t], smooth.indices[t + 1],
                                      smooth.indices[t + 2]};
        const glm::vec3 a = smooth.positions[idx[0]], b = smooth.positions[idx[1]],
                        c = smooth.positions[idx[2]];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        // Must come before normalize, which would divide by zero on a triangle without area.
        if (glm::length(cross) < 1e-9f) continue;  // the empty corners at a sphere's poles
        const glm::vec3 n = glm::normalize(cross);
        for (std::uint32_t i : idx) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(smooth.positions[i]);
            flat.normals.push_back(n);
            flat.colors.push_back(smooth.colors.empty() ? engine::VertexColor{} : smooth.colors[i]);
        }
    }
    return flat;
}

engine::Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, float lump, int seed) {
    engine::Mesh mesh;
    if (profile.size() < 2) return mesh;
    segments = std::max(segments, 3);
    // One vertex more than segments: the last column repeats the first, with the same angle
    // through s % segments, so WeldedNormals joins the two.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    const glm::vec3 offset{static_cast<float>(seed) * 5.7f, 0.0f, static_cast<float>(seed) * 2.3f};
    for (const glm::vec2& ring : profile)
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s % segments) / segments;
            const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            float r = ring.x;
            if (lump > 0.0f)
                r *=
                    1.0f + lump * 2.0f *
                               (Noise(dir * 1.7f + glm::vec3(0, ring.y * 1.3f, 0) + offset) - 0.5f);
            // The noise changes the radius only: heights stay as listed, and a radius of 0 stays
            // on the axis.
            mesh.positions.push_back(dir * r + glm::vec3(0, ring.y, 0));
            mesh.normals.push_back(dir);
        }
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            // Counter-clockwise seen from outside, provided the profile runs from the bottom up.
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    // Flat caps where the shape ends open.
    auto cap = [&](std::size_t ring, bool up) {
        // A closed end needs no cap; its ring is already a single point.
        if (profile[ring].x <= 0.0f) return;
        const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.emplace_back(0.0f, profile[ring].y, 0.0f);
        mesh.normals.push_back(n);
        for (int s = 0; s < segments; ++s) {
            // The rim is copied so that the cap's flat normals stay apart from the side's rounded
            // ones.
            mesh.positions.push_back(mesh.positions[ring * row + s]);
            mesh.normals.push_back(n);
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = centre + 1 + s;
            const std::uint32_t b = centre + 1 + (s + 1) % static_cast<std::uint32_t>(segments);
            if (up)
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    };
    // Taken before the caps are added, so their triangles don't tilt the side normals at the rims.
    const std::size_t sideIndices = mesh.indices.size();
    cap(0, false);
    cap(profile.size() - 1, true);
    // Side normals from the surface itself; the caps keep theirs.
    WeldedNormals(mesh, profile.size() * row, sideIndices);
    return mesh;
}

engine::Mesh Terrain(const HeightField& field) {
    engine::Mesh mesh;
    // At least one cell each way, which also keeps the divisions below from dividing by zero.
    const glm::ivec2 n = glm::max(field.cells, glm::ivec2(1));
    for (int j = 0; j <= n.y; ++j)
        for (int i = 0; i <= n.x; ++i) {
            const float x = glm::mix(field.min.x, field.max.x, static_cast<float>(i) / n.x);
            const float z = glm::mix(field.min.y, field.max.y, static_cast<float>(j) / n.y);
            const float y = field.height ? field.height(x, z) : 0.0f;
            mesh.positions.emplace_back(x, y, z);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.colors.push_back(field.color ? field.color(x, z, y) : glm::vec4(1.0f));
        }
    const auto row = static_cast<std::uint32_t>(n.x + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n.y); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n.x); ++i) {
            const std::uint32_t a = j * row + i;
            // Two triangles wound to face +y when min is below max. With 2 cells across, row is 3
            // and the first cell gives 0, 3, 4 and 0, 4, 1.
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    // Without a height function the grid is flat and the upward normals already hold.
    if (field.height) mesh.RecalculateNormals();
    return mesh;
}

// Applied right to left: stretch y by the distance, turn +y toward b, move to a. So y = 0 lands on
// a and y = 1 on b, and the thickness in x and z is kept.
glm::mat4 Between(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    const float length = std::max(glm::length(d), 1e-5f);
    const glm::vec3 dir = d / length;
    glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    const float c = glm::dot(glm::vec3(0, 1, 0), dir);
    // Straight down and straight up leave no usable cross product for an axis: down takes a half
    // turn about x, up keeps the identity.
    if (c < -0.99999f)
        turn = glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    else if (c < 0.99999f)
        turn = glm::angleAxis(std::acos(c), glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir)));
    return glm::translate(glm::mat4(1.0f), a) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, length, 1.0f));
}

}  // namespace content::art
