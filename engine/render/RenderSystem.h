#pragma once
// The per-world renderer. Once a frame (the world's Render hook) it lays out every canvas and,
// when a graphics device exists, draws: each enabled camera in depth order clears its target,
// draws the sprite masks into the stencil, then the visible sprites and its camera-space
// canvases sorted by (sorting layer, sorting-group keys, order, hierarchy order); overlay
// canvases come last, above everything, by their sort order. Without a device (logic tests)
// only the layout runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class Camera;
class Canvas;
class World;

// Base of the components the render pass looks for while it walks the scene, so that one cast
// per component tells what it is.
class RenderNode : public Component {
public:
    enum class NodeKind : std::uint8_t { SpriteRenderer, SpriteMask, SortingGroup, Canvas, CanvasGroup, RectTransform, Graphic };
    NodeKind nodeKind() const { return nodeKind_; }

protected:
    explicit RenderNode(NodeKind kind) : nodeKind_(kind) {}
    RenderNode(const RenderNode&) = default;

private:
    NodeKind nodeKind_;
};

class RenderSystem {
public:
    RenderSystem();  // joins the current world's Render hook
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current world's renderer, made on first use.
    static RenderSystem& Current();
    static RenderSystem* Find();

    // Light colour multiplied over Lit sprites (white by default), for the current world.
    static void SetAmbient(Color color);
    static Color Ambient();

    // The frame's work (the world calls it).
    void Render();
    // Layout of every canvas now: rectangles, transforms and size-change notices.
    void UpdateLayout();
    // Draws one camera into its target now, enabled or not, without the overlay canvases
    // (previews, captures). False without a graphics device.
    bool RenderCamera(Camera& camera);

    // Since the start of the last rendered frame.
    int DrawCallsLastFrame() const;
    int QuadsLastFrame() const;

    // Registries kept by the components themselves (enable / disable).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    std::vector<Camera*> Cameras() const;  // enabled, in the order they were enabled
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    std::vector<Canvas*> Canvases() const;  // enabled, in the order they were enabled

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
