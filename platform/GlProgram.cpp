/*
 * Turns a pair of shader texts into a linked GL program and remembers its uniform locations. Build
 * puts the dialect's header before each text, compiles both stages, links them, and swaps the
 * result in only when every step worked. Errors travel up through one string that each level
 * prefixes. Uniform asks whichever program is current in the object, so it belongs after a
 * successful Build.
 */
#include "platform/GlProgram.h"

#include "platform/ShaderSources.h"

#include <vector>

namespace platform {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // With no log the length is 0; the one zero byte still gives a valid pointer to an empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::VersionHeader(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

bool GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      bool gles, std::string& error) {
    const std::string header = VersionHeader(gles);
    // The header goes first because GLSL wants #version ahead of everything but blanks and
    // comments.
    const GLuint vs = compile(GL_VERTEX_SHADER, header + std::string(vertex), error);
    if (!vs) {
        // compile has already written the stage, so the message reads as name, "vertex: ", then
        // the log.
        error = std::string(name) + " " + error;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + programLog(program);
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now, so a failed rebuild leaves it and its cached locations
    // usable.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program; the old ones could point at other uniforms in the
    // new.
    uniforms_.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    // A missing name is cached too, as -1, which the glUniform calls ignore.
    auto it = uniforms_.find(name);
    if (it == uniforms_.end())
        it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

bool GlProgram::Build(const ShaderSource& source, bool gles, std::string& error) {
    return Build(source.name, source.vertex, source.fragment, gles, error);
}

}  // namespace platform
