#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace eng {

// A linked GLSL program. A shader that fails to compile or link is logged
// with its info log and leaves the program invalid (drawing with it is
// skipped), so a broken shader never takes the game down.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, float x, float y);
    void Set(const char* uniform, Vector3 value);
    // Only r, g and b, or all four.
    void Set(const char* uniform, Color value, bool withAlpha = true);
    void Set(const char* uniform, const Matrix4x4& value);

private:
    GLint Location(const char* uniform);

    GLuint program_ = 0;
    // Keyed by the address of the literal name: cheap on every draw.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace eng
