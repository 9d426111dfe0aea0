#pragma once
// Batched textured quads: the one way sprites, UI images and text reach the screen.
// Quads are drawn in submission order (the caller sorts); consecutive quads that share a
// texture, material and stencil mode go out in one draw call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace Engine::Gfx {

namespace QuadMaterial {
constexpr int Unlit = 0;
constexpr int Lit = 1;   // multiplied by the light colour set with SetAmbient
constexpr int Text = 2;  // texture alpha only, colour from Quad::color
}  // namespace QuadMaterial

namespace StencilMode {
constexpr int None = 0;
constexpr int VisibleInside = 1;
constexpr int VisibleOutside = 2;
constexpr int WriteMask = 3;  // nothing visible; marks the stencil where texture alpha > 0.5
}  // namespace StencilMode

struct Quad {
    std::shared_ptr<Texture> texture;  // null = white
    Vec2 corners[4];                   // in the space of the current view: bottom-left, bottom-right, top-right, top-left
    Rect uv{0, 0, 1, 1};               // texture region (v up: 0 = bottom row of the image as displayed)
    Color color;                       // multiplies the texture
    Color replacementColor{0, 0, 0, 0};  // rgb = lerp(texture.rgb, replacementColor.rgb, replacementValue); alpha kept
    float replacementValue = 0;
    int material = 0;     // QuadMaterial
    int stencilMode = 0;  // StencilMode
};

class QuadRenderer {
public:
    QuadRenderer() = default;
    ~QuadRenderer();
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    bool Init();  // compile shaders, make buffers; false + log on failure (needs a live device)
    // viewProj is column-major 4x4; the viewport is set to the whole target.
    void Begin(const float viewProj[16], int targetWidth, int targetHeight);
    void SetAmbient(Color lightColor);  // for QuadMaterial::Lit; kept across frames
    void Submit(const Quad& q);
    void End();  // flush
    // Clears the stencil of the bound target to "no mask" (flushes what is pending first).
    void ClearStencil();

    // Counted since the last ResetStats(); the frame loop resets at the start of each frame.
    int DrawCallsLastFrame() const { return drawCalls_; }
    int QuadsLastFrame() const { return quads_; }
    void ResetStats() { drawCalls_ = 0; quads_ = 0; }

    static void Ortho(float left, float right, float bottom, float top, float out[16]);

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        std::uint8_t replacement[4];  // rgb + the lerp value
    };
    struct Batch {
        std::shared_ptr<Texture> texture;  // keeps it alive until the draw
        int material = 0;
        int stencilMode = 0;
        int firstQuad = 0;
        int quadCount = 0;
    };

    void Flush();
    void ApplyStencil(int mode);
    void Release();

    std::unique_ptr<Shader> shader_;
    int locViewProj_ = -1, locTexture_ = -1, locAmbient_ = -1, locMaterial_ = -1, locMaskWrite_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0;
    int iboQuads_ = 0;
    std::uint64_t generation_ = 0;

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
    std::shared_ptr<Texture> white_;
    float viewProj_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Color ambient_ = Color::White();
    bool begun_ = false;
    bool warnedStale_ = false;
    bool warnedOutside_ = false;
    int drawCalls_ = 0;
    int quads_ = 0;
};

}  // namespace Engine::Gfx
