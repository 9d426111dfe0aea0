#pragma once
// The root of a UI tree. An overlay canvas draws over everything on the screen, in canvas
// pixels; a camera canvas fills its camera's view at planeDistance in front of it and sorts
// with that camera's sprites by (sorting layer, order). A camera canvas without a live camera
// draws as an overlay.
//
// The canvas places its own transform like the usual engines do, so positions below it read
// sensibly: an overlay canvas sits at the screen's centre in pixels with a scale of
// scaleFactor (world positions of its elements are screen pixels); a camera canvas sits in
// front of its camera, scaled so the canvas covers the view. Keep root canvases at the root of
// the scene (or below unscaled parents at the origin).
//
// Canvases nested in another canvas belong to the root canvas: they are laid out and drawn in
// its hierarchy order (their own sort settings are not used); disabling one hides its part.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Drawable {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    CanvasRenderMode renderMode() const { return mode_; }
    void SetRenderMode(CanvasRenderMode m) {
        mode_ = m;
        MarkRenderDirty();
    }
    Camera* worldCamera() const { return camera_.Get(); }
    void SetWorldCamera(Camera* camera) { camera_ = camera; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name) {
        layer_.Set(std::move(name));
        MarkRenderDirty();
    }
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) {
        order_ = order;
        MarkRenderDirty();
    }

    // Canvas units per pixel: from an enabled CanvasScaler on the same object, else the value
    // set here (1 by default).
    float scaleFactor() const;
    void SetScaleFactor(float s);

    // The camera that draws this canvas, or null for an overlay (also for a camera canvas
    // whose camera is gone).
    Camera* DrawingCamera() const;
    // Pixels of the target the canvas covers (the screen, or its camera's target).
    Vec2 pixelSize() const;
    // The root rectangle's size in canvas units: pixelSize / scaleFactor.
    Vec2 size() const;
    // Root element space to canvas pixels.
    Affine2D CanvasPixelMatrix() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Lays out every canvas of the current world now (the render pass does it every frame).
    static void ForceUpdateCanvases();
    // Enabled canvases of the current world, in the order they were enabled.
    static std::vector<Canvas*> AllCanvases();

    // Drawable: a root canvas draws its graphics in hierarchy pre-order, in canvas pixels;
    // an overlay above the cameras, a camera canvas with its camera's sprites.
    DrawSpace drawSpace() const override;
    SortingKey sortingKey() const override { return {layer_.index(), order_}; }
    bool GetWorldBounds(Bounds&) const override { return false; }  // covers its view
    bool DrawsIn(const RenderView& view) const override { return view.camera && view.camera == DrawingCamera(); }
    void Draw(DrawContext& context) override;

    // Writes the root transform (see above); called by the layout.
    void PlaceRoot();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode mode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
    SortingLayerName layer_;
    int order_ = 0;
    float scaleFactor_ = 1;
};

// Scales a canvas with the size of its target: at the reference resolution one canvas unit is
// one pixel; elsewhere the scale follows the width (match 0), the height (match 1) or a blend
// of both taken in log space, so that doubling one side and halving the other cancel out.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode m) { mode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Clamp01(m); }
    // Used by ConstantPixelSize.
    float constantScaleFactor() const { return constant_; }
    void SetConstantScaleFactor(float s);

    float ComputeScaleFactor(Vec2 pixelSize) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1920, 1080};
    float match_ = 0;
    float constant_ = 1;
};

}  // namespace Engine
