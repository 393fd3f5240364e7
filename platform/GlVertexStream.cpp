/*
 * Keeps a vertex buffer and an index buffer behind one vertex array and draws triangles from them.
 * Vertices are either replaced whole or written from a byte position on, with vertexCapacity_
 * following the size of the store, so code that makes a new store must update it too. The vertex
 * array remembers the buffers it reads, which is why a replaced vbo_ has to be pointed at again.
 */
#include "platform/GlVertexStream.h"

#include <algorithm>

namespace platform {

GlVertexStream::GlVertexStream(std::size_t stride,
                               std::initializer_list<VertexAttribute> attributes)
    : stride_(stride), attributes_(attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // The index buffer binding is stored in the vertex array, so this comes after binding the
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    for (const VertexAttribute& a : attributes_) glEnableVertexAttribArray(a.location);
    pointAttributes();
    glBindVertexArray(0);
}

void GlVertexStream::pointAttributes() const {
    // glVertexAttribPointer records the buffer bound at that moment, hence the bind first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const VertexAttribute& a : attributes_)
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride_),
                              reinterpret_cast<const void*>(a.offset));
}

GlVertexStream::~GlVertexStream() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Each upload gives the buffer a new store, so the driver may keep drawing the old one.
void GlVertexStream::uploadVertices(const void* vertices, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    vertexCapacity_ = bytes;
}

// Growth is by at least half: with 1000 bytes held, 100 bytes written at 950 need 1050, and the
// store becomes 1500 with the first 950 kept. A non-empty write at 0 discards all earlier
// contents, even those past its own end.
void GlVertexStream::writeVertices(const void* vertices, std::size_t bytes, std::size_t at) {
    // Written from the start, the store is a new one: the driver may still be drawing the old.
    if (at == 0 && bytes > 0)
        growVertices(0, std::max(bytes, vertexCapacity_));
    else if (at + bytes > vertexCapacity_)
        growVertices(at, std::max(at + bytes, vertexCapacity_ + vertexCapacity_ / 2));
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                    vertices);
}

void GlVertexStream::growVertices(std::size_t keep, std::size_t capacity) {
    // A write may start beyond the store's end; only bytes that exist can be copied. An empty
    // store gives 0 and takes the plain path.
    keep = std::min(keep, vertexCapacity_);
    if (keep == 0) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STATIC_DRAW);
    } else {
        // The first `keep` bytes are copied straight into a larger buffer that the vertex array
        // then reads: the old store and the new one are all that exist at once.
        GLuint bigger = 0;
        glGenBuffers(1, &bigger);
        // The copy targets leave the array and index buffer bindings alone.
        glBindBuffer(GL_COPY_WRITE_BUFFER, bigger);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_READ_BUFFER, vbo_);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0,
                            static_cast<GLsizeiptr>(keep));
        // The copy was issued before the delete, and GL completes it. The vertex array still
        // refers to the old buffer until pointAttributes runs below.
        glDeleteBuffers(1, &vbo_);
        vbo_ = bigger;
        glBindVertexArray(vao_);
        pointAttributes();
        glBindVertexArray(0);
    }
    vertexCapacity_ = capacity;
}

void GlVertexStream::UploadIndices(const std::vector<std::uint32_t>& indices) {
    // Without its own array bound, the index buffer would be attached to whichever array was.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GlVertexStream::Draw(std::size_t first, std::size_t count, DrawCounters& counters) const {
    if (count == 0) return;
    counters.Add(static_cast<std::int64_t>(count / 3));
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is a byte offset: first = 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace platform
