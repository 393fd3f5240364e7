#pragma once
// Mesh: triangles with per-vertex positions, normals and colours, shared between renderers
// through std::shared_ptr. Plain data: the window's renderer reads it when drawing, headless runs
// never look at it. After changing the arrays of a mesh already drawn, call MarkChanged so cached
// values (the bounds) are computed again.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// A vertex's colour in four bytes, as meshes keep it; made from and read as the 0..1 floats the
// shapes are painted with (clamped, to the nearest of 256 steps).
struct VertexColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    VertexColor() = default;
    // Both ways without a cast: meshes are painted and read in floats.
    VertexColor(const glm::vec4& c);  // NOLINT(google-explicit-constructor)
    operator glm::vec4() const;       // NOLINT(google-explicit-constructor)
    bool operator==(const VertexColor&) const = default;
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position
    std::vector<VertexColor> colors;     // one per position; empty means white
    std::vector<std::uint32_t> indices;  // three per triangle; (b - a) x (c - a) points outward

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Whether every array agrees in length and every index is in range.
    bool Valid() const;

    const Bounds& bounds() const;
    std::uint64_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }

    // Adds another mesh's triangles, transformed and tinted (vertex colour times tint).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                const glm::vec4& tint = glm::vec4(1.0f));
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();

private:
    std::uint64_t revision_ = 1;
    mutable std::uint64_t boundsRevision_ = 0;
    mutable Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
