#pragma once
// GlProgram: a linked vertex + fragment shader. Sources are written once for both dialects:
// GLSL 3.30 core and GLSL ES 3.00 differ only by the #version header, prepended here.
// Needs a current GL context for its whole life; not copyable.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/GL.h"

namespace platform {

struct ShaderSource;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The header for the context's dialect.
    static std::string VersionHeader(bool gles);

    // Compiles and links; on failure returns false and puts the compiler's log in `error`.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
               std::string& error);
    bool Build(const ShaderSource& source, bool gles, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    // A uniform's location (-1 when the program has none by that name), looked up once.
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
