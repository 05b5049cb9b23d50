/*
 * Builds a GL program from two sources and sets its uniforms by name. The constructor compiles
 * both stages and links them; a failure on the way is logged and leaves program_ at 0, which
 * valid() reports. The Set overloads write to whichever program is current, so Use has to come
 * first, and they find their target through the cache in Location.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so log.data() is a terminated empty string even when the driver
    // reports no log.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error(std::string("Shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            Log::Error(std::string("Shader ") + name + " does not link: " + log);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A shader still attached to a program is just marked for deletion here and goes away with the
    // program, so this suits both a good link and a failed one.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// Misses are cached too: a uniform the linker dropped is stored as -1, which GL ignores in the
// glUniform calls. As the key is the pointer, the text behind it must stay unchanged for the
// program's lifetime.
GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = program_ ? glGetUniformLocation(program_, uniform) : -1;
    locations_.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, float x, float y) { glUniform2f(Location(uniform), x, y); }
void GlProgram::Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }

void GlProgram::Set(const char* uniform, Color c, bool withAlpha) {
    if (withAlpha)
        glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
    else
        glUniform3f(Location(uniform), c.r, c.g, c.b);
}

void GlProgram::Set(const char* uniform, const Matrix4x4& m) {
    // GL_FALSE means no transpose, so data() has to deliver the elements column by column.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.data());
}

}  // namespace eng
