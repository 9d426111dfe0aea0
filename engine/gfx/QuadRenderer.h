#pragma once
// Batched textured quads: the one way sprites, UI, text, masks, lights and full-screen passes
// reach a target. Quads are drawn in submission order (the caller sorts); consecutive quads
// that share a texture, a material, equal per-renderer property values and a stencil
// operation go out in one draw call.
//
// Colours are premultiplied: textures hold premultiplied texels, a quad's tint c multiplies
// as (c.rgb * c.a, c.a), and the usual blend is src + dst * (1 - src.a).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace Engine::Gfx {

// The built-in shared materials by number, for call sites that pick one of the three.
namespace QuadMaterial {
constexpr int Unlit = 0;
constexpr int Lit = 1;   // multiplied by the light (the ambient colour, or the light buffer)
constexpr int Text = 2;  // texture alpha only, colour from Quad::color
}  // namespace QuadMaterial
// Material::SpriteUnlit(), SpriteLit() or Text(); unlit for an unknown number.
const std::shared_ptr<Material>& BuiltInMaterial(int quadMaterial);

// What a quad does with the stencil. Masks count: each mask drawn with AddMask raises the
// stencil by one where it is opaque (above its "_Cutoff"), RemoveMask takes it back, so
// masks may overlap and nest, and "inside" means inside at least one mask in effect.
enum class StencilOp : std::uint8_t {
    None,            // no test, no write
    VisibleInside,   // drawn where at least one mask is in effect
    VisibleOutside,  // drawn where no mask is
    AddMask,         // colour off; +1 where the mask texture passes its cut-off
    RemoveMask,      // colour off; -1 where it passes (undoes AddMask of the same quad)
};

struct Quad {
    std::shared_ptr<Texture> texture;  // null = white
    Vec2 corners[4];                   // in the space of the current view: bottom-left, bottom-right, top-right, top-left
    Rect uv{0, 0, 1, 1};               // texture region (v up: 0 = bottom row of the image as displayed)
    Color color;                       // tint, straight alpha (premultiplied by the shader)
    // rgb = lerp(texture.rgb, replacementColor.rgb * texture.a, replacementValue); alpha kept.
    // Carried per vertex, so renderers with different values still batch.
    Color replacementColor{0, 0, 0, 0};
    float replacementValue = 0;
    std::shared_ptr<const Material> material;  // null = Material::SpriteUnlit()
    // Per-renderer overrides of the material's values; read during Submit only (the batch
    // keeps a copy). Null or empty = none.
    const MaterialProperties* properties = nullptr;
    StencilOp stencil = StencilOp::None;
};

// Which part of the frame draw calls are counted under.
enum class DrawPass : std::uint8_t { Scene, Lights, Grading };

class QuadRenderer {
public:
    QuadRenderer() = default;
    ~QuadRenderer();
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    bool Init();  // compile the shared shaders, make buffers; false + log on failure (needs a live device)
    // viewProj is column-major 4x4; the viewport is set to the whole target.
    void Begin(const float viewProj[16], int targetWidth, int targetHeight);
    // The light for lit materials: with a texture, lit quads sample it at their pixel (the
    // texture covers the current viewport, at any resolution); without, they take ambient.
    // Both are kept across frames; a change flushes first, so earlier quads keep their light.
    void SetAmbient(Color lightColor);
    void SetLightTexture(std::shared_ptr<Texture> lightBuffer);
    void Submit(const Quad& q);
    void End();  // flush
    // Clears the stencil of the bound target to "no mask" (flushes what is pending first).
    void ClearStencil();

    // Draw calls and quads from here on count under pass (Scene after ResetStats).
    void SetDrawPass(DrawPass pass);
    int DrawCalls(DrawPass pass) const { return drawCalls_[static_cast<int>(pass)]; }
    int Quads(DrawPass pass) const { return quads_[static_cast<int>(pass)]; }
    // Scene draws (sprites, masks, UI) since the last ResetStats(); the render system resets
    // at the start of each frame.
    int DrawCallsLastFrame() const { return DrawCalls(DrawPass::Scene); }
    int QuadsLastFrame() const { return Quads(DrawPass::Scene); }
    void ResetStats();

    static void Ortho(float left, float right, float bottom, float top, float out[16]);

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        std::uint8_t replacement[4];  // rgb + the lerp value
    };
    struct Batch {
        std::shared_ptr<Texture> texture;  // keeps it alive until the draw
        std::shared_ptr<const Material> material;
        MaterialProperties properties;  // the per-renderer overrides of this run
        StencilOp stencil = StencilOp::None;
        int firstQuad = 0;
        int quadCount = 0;
    };
    struct Program {
        std::unique_ptr<Shader> shader;
        int viewProj = -1, texture = -1, light = -1, ambient = -1, lightScale = -1;
        std::unordered_map<std::string, int> locations;  // property uniforms, -1 when absent
        int Location(const std::string& name);
    };

    // The program of a shader; with lightBuffer, its variant that reads the light buffer
    // (the plain one when the shader has no such variant).
    Program* ProgramFor(const std::string& shaderName, bool lightBuffer = false);
    void ApplyProperties(Program& program, const MaterialProperties& props, int& nextUnit);
    void Flush();
    void ApplyStencil(StencilOp op);
    void Release();

    std::unordered_map<std::string, Program> programs_;
    std::unordered_map<std::string, bool> failedPrograms_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0;
    int iboQuads_ = 0;
    std::uint64_t generation_ = 0;

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> lightTexture_;
    float viewProj_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int viewportWidth_ = 1, viewportHeight_ = 1;
    Color ambient_ = Color::White();
    bool begun_ = false;
    bool warnedStale_ = false;
    bool warnedOutside_ = false;
    DrawPass pass_ = DrawPass::Scene;
    int drawCalls_[3] = {};
    int quads_[3] = {};
};

}  // namespace Engine::Gfx
