#pragma once
// GlVertexStream: a vertex array whose vertices and indices are replaced as a whole (batched
// geometry), together or apart. Needs a current GL context for its whole life; not copyable.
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
        UploadVertices(vertices);
        UploadIndices(indices);
    }
    template <class Vertex>
    void UploadVertices(const std::vector<Vertex>& vertices) {
        uploadVertices(vertices.data(), vertices.size() * sizeof(Vertex));
    }
    void UploadIndices(const std::vector<std::uint32_t>& indices);
    // Writes vertices from the given vertex on, growing the store as needed and keeping what it
    // holds before them.
    template <class Vertex>
    void WriteVertices(const std::vector<Vertex>& vertices, std::size_t firstVertex) {
        writeVertices(vertices.data(), vertices.size() * sizeof(Vertex),
                      firstVertex * sizeof(Vertex));
    }
    // Draws `count` indices from `first` as triangles.
    void Draw(std::size_t first, std::size_t count, DrawCounters& counters) const;

private:
    void uploadVertices(const void* vertices, std::size_t bytes);
    void writeVertices(const void* vertices, std::size_t bytes, std::size_t at);
    void growVertices(std::size_t keep, std::size_t capacity);
    // Points the bound vertex array's attributes at the vertex buffer.
    void pointAttributes() const;
    std::size_t stride_;
    std::vector<VertexAttribute> attributes_;
    std::size_t vertexCapacity_ = 0;  // bytes of the vertex store
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace platform
