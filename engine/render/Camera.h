#pragma once
// An orthographic 2D camera. It looks down +z: objects in front of it have a larger z.
//
// Points come in three spaces:
//   world    - scene units;
//   viewport - 0..1 across the camera's view, (0,0) at the bottom-left, z = distance from
//              the camera along +z;
//   screen   - pixels of the camera's target (the window's drawable, or the target texture),
//              (0,0) at the bottom-left corner with y going UP, z as for viewport. Mouse
//              positions from SDL count y down from the top: flip them (h - y) first.
#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/base/Math.h"

namespace Engine {

namespace Gfx {
class RenderTarget;
class Texture;
}

enum class CameraClear {
    SolidColor,  // clear to the background colour first
    Nothing,     // draw over what the target holds (a camera stacked on another)
};

class Camera : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClear clearFlags() const { return clear_; }
    void SetClearFlags(CameraClear c) { clear_ = c; }
    // Bit i set = objects on layer i are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    // Cameras draw in increasing depth; equal depths in the order they were enabled.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // Null = the screen.
    const std::shared_ptr<Gfx::RenderTarget>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<Gfx::RenderTarget> target) { target_ = std::move(target); }

    // Colour grading of what this camera draws (its sprites and camera canvases; overlay
    // canvases are drawn after it and stay as they are). The lookup is a strip of N squares
    // of N x N pixels (N*N wide, N high, N from 2 to 64; 16 and 32 are usual): blue picks the
    // square, red runs left to right in it, green bottom to top (the image's top row is full
    // green). Null switches grading off; then it costs nothing: no extra target, no extra pass.
    const std::shared_ptr<Gfx::Texture>& colorLookup() const { return colorLookup_; }
    // False (and a logged error, grading off) for a texture that is not such a strip.
    bool SetColorLookup(std::shared_ptr<Gfx::Texture> lookup);
    void ClearColorLookup() { colorLookup_.reset(); }

    // Size of the target in pixels (the screen's when there is no target texture).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height of the target
    // Half extents of the view in world units.
    Vec2 HalfExtents() const;
    // Box of the visible world (grown to hold the view when the camera is turned).
    Bounds ViewBounds() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // World to clip space, column-major 4x4 (what the quad renderer takes).
    void ViewProjection(float out[16]) const;

    // The first enabled camera whose object is tagged "MainCamera", else the first enabled
    // camera (in the order they were enabled); null when there is none.
    static Camera* Main();
    // Enabled cameras of the current world in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    Affine2D ViewToWorld() const;  // the camera's placement without scale

    float orthographicSize_ = 5;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    CameraClear clear_ = CameraClear::SolidColor;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0;
    std::shared_ptr<Gfx::RenderTarget> target_;
    std::shared_ptr<Gfx::Texture> colorLookup_;
};

// Column-major 4x4 of a 2D affine map (z passes through).
void AffineToMatrix(const Affine2D& m, float out[16]);

}  // namespace Engine
