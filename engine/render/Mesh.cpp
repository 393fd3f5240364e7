/*
 * Checks, bounds and merges indexed triangle meshes, rebuilds their normals and packs vertex
 * colours into bytes. The box from bounds() is cached against revision_, and the methods here that
 * change geometry finish with MarkChanged(). RecalculateNormals() uses indices unchecked, so they
 * must already lie within positions, as Valid() tests.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {

std::uint8_t toByte(float v) {
    // Clamping comes first because casting an out-of-range float is undefined; adding 0.5 rounds,
    // so 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

VertexColor::VertexColor(const glm::vec4& c)
    : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

VertexColor::operator glm::vec4() const {
    return glm::vec4(r, g, b, a) / 255.0f;
}

bool Mesh::Valid() const {
    const std::size_t n = positions.size();
    if (normals.size() != n || (!colors.empty() && colors.size() != n)) return false;
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

const Bounds& Mesh::bounds() const {
    // Positions edited without a new revision_ keep returning the old box.
    if (boundsRevision_ != revision_) {
        bounds_ = Bounds{};
        for (const glm::vec3& p : positions) bounds_.Encapsulate(p);
        boundsRevision_ = revision_;
    }
    return bounds_;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Colours stay empty (white) only while every part is white.
    const bool needColors = !colors.empty() || !other.colors.empty() || tint != glm::vec4(1.0f);
    // Pads the earlier uncoloured vertices so that colours appended below line up with their
    // positions.
    if (needColors && colors.size() < positions.size()) colors.resize(positions.size());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        if (needColors)
            colors.push_back(i < other.colors.size() ? glm::vec4(other.colors[i]) * tint : tint);
    }
    // A mirroring transform turns triangles inside out; swap their winding back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Stops before an incomplete last triangle; base shifts the indices past the vertices already
    // here.
    for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        indices.push_back(base + other.indices[t]);
        indices.push_back(base + other.indices[t + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[t + (mirrored ? 1 : 2)]);
    }
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = positions[indices[t]];
        const glm::vec3& b = positions[indices[t + 1]];
        const glm::vec3& c = positions[indices[t + 2]];
        // Left unnormalised so that larger triangles weigh more in the sum at shared vertices.
        const glm::vec3 n = glm::cross(b - a, c - a);  // length is twice the area
        for (int k = 0; k < 3; ++k) normals[indices[t + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex with no triangles, or only zero-area ones, points up instead of dividing by
        // zero.
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

}  // namespace engine
