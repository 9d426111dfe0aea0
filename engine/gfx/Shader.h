#pragma once
// A linked GLSL program. Compile and link errors are logged with the driver's message and
// give nullptr; nothing throws.
#include <cstdint>
#include <memory>
#include <string_view>

typedef unsigned int GLuint;

namespace Engine::Gfx {

class Shader {
public:
    // GLSL sources (with their #version line). name only labels the log messages.
    static std::unique_ptr<Shader> Create(std::string_view vertexSource, std::string_view fragmentSource,
                                          std::string_view name);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    GLuint Id() const { return program_; }
    // -1 when the program has no such active uniform (the setters then do nothing).
    int Location(const char* uniform) const;

    // Set on the program in use: call Use() first.
    static void SetInt(int location, int value);
    static void SetFloat(int location, float value);
    static void SetVec2(int location, float x, float y);
    static void SetVec4(int location, float x, float y, float z, float w);
    static void SetMatrix4(int location, const float columnMajor[16]);

private:
    Shader() = default;

    GLuint program_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine::Gfx
