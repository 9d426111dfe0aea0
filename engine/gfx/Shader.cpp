/*
 * Compiles a vertex and a fragment stage, links them into a program and wraps it in an object that
 * owns it. Each failing step logs the driver's message and deletes what was made so far. The
 * program remembers its context generation, which is checked before it is used, queried or
 * deleted. The setters are static and write to whichever program is in use, so a location must
 * come from that same program.
 */
#include "engine/gfx/Shader.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Engine::Gfx {
namespace {

// Returns the shader name, or 0 after logging and deleting it; the caller owns a nonzero result.
GLuint Compile(GLenum stage, std::string_view source, std::string_view name) {
    const GLuint shader = gl::CreateShader(stage);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a null character.
    gl::ShaderSource(shader, 1, &text, &length);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint logLength = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // The reported length counts the terminating null and may be 0, so at least one character is
    // kept. Going through c_str() below cuts the message at that null.
    std::string message(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
    gl::GetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    Log::Error(std::string(stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
                   " shader does not compile: " + message.c_str(),
               name);
    gl::DeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<Shader> Shader::Create(std::string_view vertexSource, std::string_view fragmentSource,
                                       std::string_view name) {
    if (!GraphicsDevice::Current()) {
        Log::Error("Cannot build a shader without a graphics device", name);
        return nullptr;
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is not tried once the vertex stage has failed, so only a vertex shader
    // can be left to delete.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        return nullptr;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // A shader still attached is only marked for deletion. Detaching first lets the deletes take
    // effect at once, and the linked program no longer needs either stage.
    gl::DetachShader(program, vs);
    gl::DetachShader(program, fs);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string message(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
        gl::GetProgramInfoLog(program, static_cast<GLsizei>(message.size()), nullptr, message.data());
        Log::Error(std::string("Shader program does not link: ") + message.c_str(), name);
        gl::DeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->program_ = program;
    shader->generation_ = GraphicsDevice::ContextGeneration();
    return shader;
}

Shader::~Shader() {
    if (program_ && GraphicsDevice::IsContextAlive(generation_)) gl::DeleteProgram(program_);
}

void Shader::Use() const {
    if (GraphicsDevice::IsContextAlive(generation_)) gl::UseProgram(program_);
}

int Shader::Location(const char* uniform) const {
    if (!GraphicsDevice::IsContextAlive(generation_)) return -1;
    return gl::GetUniformLocation(program_, uniform);
}

void Shader::SetInt(int location, int value) {
    if (location >= 0) gl::Uniform1i(location, value);
}

void Shader::SetFloat(int location, float value) {
    if (location >= 0) gl::Uniform1f(location, value);
}

void Shader::SetVec2(int location, float x, float y) {
    if (location >= 0) gl::Uniform2f(location, x, y);
}

void Shader::SetVec4(int location, float x, float y, float z, float w) {
    if (location >= 0) gl::Uniform4f(location, x, y, z, w);
}

void Shader::SetMatrix4(int location, const float columnMajor[16]) {
    // GL_FALSE means no transpose, as GL already expects column-major order.
    if (location >= 0) gl::UniformMatrix4fv(location, 1, GL_FALSE, columnMajor);
}

}  // namespace Engine::Gfx
