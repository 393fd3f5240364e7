#pragma once
// GlVertexStream: a vertex array whose vertices and indices are replaced every frame (batched
// geometry). Needs a current GL context for its whole life; not copyable.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/DrawCounters.h"
#include "platform/GL.h"

namespace platform {

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    bool normalized;
    std::size_t offset;
};

class GlVertexStream {
public:
    GlVertexStream(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
    ~GlVertexStream();
    GlVertexStream(const GlVertexStream&) = delete;
    GlVertexStream& operator=(const GlVertexStream&) = delete;

    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
        upload(vertices.data(), vertices.size() * sizeof(Vertex), indices.data(), indices.size());
    }
    // Draws `count` indices from `first` as triangles.
    void Draw(std::size_t first, std::size_t count, DrawCounters& counters) const;

private:
    void upload(const void* vertices, std::size_t bytes, const std::uint32_t* indices,
                std::size_t count);
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace platform
