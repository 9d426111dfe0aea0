#pragma once
// Drawable: anything the render queue draws. Sprite renderers, particle systems and canvases
// are drawables; the queue knows them only through this interface.
//
// Membership. A drawable is in its world's render queue exactly while it is active and
// enabled: Drawable::OnEnable adds it and Drawable::OnDisable (which also runs before destroy)
// takes it out. A subclass that overrides either must call the base. Nothing walks the scene
// looking for drawables.
//
// The queue asks sortingKey() when it sorts, drawSpace() and GetWorldBounds() once a frame,
// and DrawsIn() and Draw() once for every view (camera, preview) that may show the drawable,
// in sorted order:
//   drawSpace()      World: sorted with the sprites and drawn by every camera that sees it;
//                    Overlay: drawn on the screen above every camera, by sortingKey().order;
//                    Hidden: skipped this frame (a canvas nested in another draws with it).
//   sortingKey()     (sorting layer index, order). Inside a SortingGroup the key places the
//                    drawable among the group's members; the group places them all as one.
//                    Equal keys keep the order in which the drawables were enabled.
//   GetWorldBounds() a box for culling against the view; return false to skip culling
//                    (things that always cover the view, such as camera canvases).
//   DrawsIn(view)    a last say per view (a camera canvas draws only with its camera).
//   Draw(context)    emits the quads, each a Gfx::Quad, through context.Submit().
// Draw may emit any number of quads (a particle system one per particle, text one per glyph,
// a sliced image nine); quads that share texture, material, property values and stencil
// operation batch into one draw call, so a drawable that keeps its quads on one texture and
// material costs no more draw calls than a sprite. Quads are in world units unless the drawable
// switched the context to pixel space (UsePixelSpace); the context is back in world space for
// the next drawable.
//
// A particle system, say, keeps its particles in a pool, returns their box from
// GetWorldBounds, and in Draw submits one quad per live particle (texture from its sprite,
// material DrawContext::MaterialFor(lit or unlit), stencil DrawContext::StencilFor(its mask
// interaction)); its sorting key places the whole system, and its quads keep the order it
// submits them in.
//
// When something the queue caches changes (the sorting layer or order, the sprite, the
// material) the drawable calls MarkRenderDirty(); the queue sorts again before the next draw.
// Positions are read fresh every frame and need no call.
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/object/Component.h"

namespace Engine {

class Camera;
class RenderSystem;

// Which shared sprite material a renderer uses; Lit is multiplied by the light.
enum class SpriteMaterial { Unlit, Lit };

// How a renderer relates to the sprite masks in effect at its place in the sorting.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

enum class DrawSpace : std::uint8_t { World, Overlay, Hidden };

struct SortingKey {
    int layer = 0;  // sorting layer index (SortingLayers)
    int order = 0;
};

// What is being drawn: a camera's view, or an off-screen preview.
struct RenderView {
    const Camera* camera = nullptr;  // null for a preview
    Bounds bounds;                   // visible world box
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    int width = 0, height = 0;       // target pixels
    float viewProj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

class DrawContext {
public:
    DrawContext(Gfx::QuadRenderer& quads, const RenderView& view) : quads_(quads), view_(view) {}

    const RenderView& view() const { return view_; }
    // Adds a quad in the current space (world units, or target pixels after UsePixelSpace).
    void Submit(const Gfx::Quad& quad) { quads_.Submit(quad); }
    // Quads that follow are in the target's pixels, (0,0) at the bottom-left, y up.
    void UsePixelSpace();
    // Quads that follow are in world units again.
    void UseWorldSpace();
    bool inPixelSpace() const { return pixelSpace_; }
    // For code that hands quads on itself (the UI's canvas batches).
    Gfx::QuadRenderer& quads() { return quads_; }

    static Gfx::StencilOp StencilFor(SpriteMaskInteraction interaction);
    static const std::shared_ptr<Gfx::Material>& MaterialFor(SpriteMaterial material);

private:
    Gfx::QuadRenderer& quads_;
    const RenderView& view_;
    bool pixelSpace_ = false;
};

class Drawable : public Component {
public:
    ~Drawable() override;

    virtual DrawSpace drawSpace() const { return DrawSpace::World; }
    virtual SortingKey sortingKey() const = 0;
    virtual bool GetWorldBounds(Bounds& out) const = 0;
    virtual bool DrawsIn(const RenderView&) const { return true; }
    virtual void Draw(DrawContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Drawable() = default;
    // A copy (templates are copied) is not in any queue until it is enabled itself.
    Drawable(const Drawable& other) : Component(other) {}
    Drawable& operator=(const Drawable&) = delete;

    // The sorting key, sprite or material changed.
    void MarkRenderDirty();

private:
    friend class RenderSystem;
    RenderSystem* queue_ = nullptr;  // the queue holding it; cleared by the queue when it goes
    std::uint32_t queueSlot_ = 0;
    std::uint64_t sequence_ = 0;  // when it joined: the tie rule
};

}  // namespace Engine
