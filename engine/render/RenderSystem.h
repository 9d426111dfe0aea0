#pragma once
// The per-world renderer. Once a frame (the world's Render hook) it runs the UI's layout step
// and, when a graphics device exists, draws:
//   - each enabled camera in depth order: its point lights into a light buffer (when there
//     are any), then its drawables sorted by (sorting layer, sorting-group keys, order, the
//     order they were enabled in) with the sprite masks placed in that sorting, into its
//     target; with a colour lookup set on the camera the picture goes through an off-screen
//     target and a full-screen grading pass first;
//   - then the overlay drawables (screen-space canvases) above everything, by sort order.
// Without a device (logic tests) only the layout runs.
//
// The queue is kept by the drawables, masks, lights and sorting groups themselves: they join
// on enable and leave on disable (see Drawable.h); nothing walks the scene. The render layer
// knows no UI type: canvases are drawables like sprites, and the UI hands in its layout step.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Drawable.h"

namespace Engine {

class Camera;
class GameObject;
class Light2D;
class SortingGroup;
class SpriteMask;
class World;

namespace Gfx {
class RenderTarget;
}

// Resolution of the light buffer relative to the view. Half (the default) fills a quarter of
// the pixels; point lights are soft enough that it does not show.
enum class LightBufferResolution { Full, Half };

class RenderSystem {
public:
    RenderSystem();  // joins the current world's Render hook
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current world's renderer, made on first use.
    static RenderSystem& Current();
    static RenderSystem* Find();

    // Light colour multiplied over Lit sprites where no light reaches (white by default: with
    // no lights at all, lit sprites look unlit), for the current world.
    static void SetAmbient(Color color);
    static Color Ambient();
    void SetLightBufferResolution(LightBufferResolution r) { lightResolution_ = r; }

    // The frame's work (the world calls it).
    void Render();
    // The UI's layout now (the frame runs it before drawing, once).
    void UpdateLayout();
    // What UpdateLayout runs: set by the UI when its first canvas appears.
    void SetLayoutStep(std::function<void()> step) { layoutStep_ = std::move(step); }
    // Draws one camera into its target now, enabled or not, without the overlay canvases
    // (previews, captures). False without a graphics device.
    bool RenderCamera(Camera& camera);
    // Draws the drawables of roots and below (only those) into target as seen by view, over
    // background; lights apply, grading does not. False without a graphics device.
    bool RenderObjects(const RenderView& view, const std::vector<const GameObject*>& roots, Gfx::RenderTarget& target,
                       Color background);

    // Since the start of the last rendered frame. Scene draws are sprites, masks and UI; the
    // light buffer and the grading pass count apart.
    int DrawCallsLastFrame() const;
    int QuadsLastFrame() const;
    int LightDrawCallsLastFrame() const;
    int GradingDrawCallsLastFrame() const;

    // Registries kept by the components themselves (enable / disable).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    std::vector<Camera*> Cameras() const;  // enabled, in the order they were enabled
    void AddDrawable(Drawable& drawable);
    void RemoveDrawable(Drawable& drawable);
    std::size_t DrawableCount() const;
    void AddMask(SpriteMask& mask);
    void RemoveMask(SpriteMask& mask);
    void AddLight(Light2D& light);
    void RemoveLight(Light2D& light);
    void AddSortingGroup(SortingGroup& group);
    void RemoveSortingGroup(SortingGroup& group);
    // Sort again before the next draw (a sorting key, group or mask range changed).
    void MarkDirty() { dirty_ = true; }
    // Drawables with their bounds (when they have some) of roots and below.
    bool DrawableBounds(const std::vector<const GameObject*>& roots, Bounds& out) const;

    struct Impl;

private:
    void DrawCamera(Camera& camera);

    std::unique_ptr<Impl> impl_;
    std::function<void()> layoutStep_;
    LightBufferResolution lightResolution_ = LightBufferResolution::Half;
    bool dirty_ = true;
};

}  // namespace Engine
