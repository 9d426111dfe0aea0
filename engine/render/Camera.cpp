/*
 * Maps points between world, viewport and screen space for an orthographic camera, and builds its
 * projection matrix. The conversions share HalfExtents and ViewToWorld, so size, aspect, position
 * and roll affect them alike. Enabling adds the camera to the render system's list, which Main and
 * AllCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void Camera::SetOrthographicSize(float size) {
    // Written as !(size > 0) so that NaN is refused too; zero would make the projection divide by
    // zero.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Warning("A camera's orthographic size must be positive; kept " + std::to_string(orthographicSize_),
                     GetName());
        return;
    }
    orthographicSize_ = size;
}

bool Camera::SetColorLookup(std::shared_ptr<Gfx::Texture> lookup) {
    // Cleared first, so a null or rejected texture leaves grading off rather than keeping the old
    // lookup.
    colorLookup_.reset();
    if (!lookup) return true;
    const int n = lookup->Height();
    // For example, N = 16 needs a texture of 256 by 16.
    if (n < 2 || n > 64 || lookup->Width() != n * n) {
        Log::Error("A colour lookup must be N*N pixels wide and N high (N from 2 to 64); got " +
                       std::to_string(lookup->Width()) + "x" + std::to_string(n) + "; grading is off",
                   GetName());
        return false;
    }
    colorLookup_ = std::move(lookup);
    return true;
}

int Camera::pixelWidth() const { return target_ ? target_->Width() : Screen::width(); }
int Camera::pixelHeight() const { return target_ ? target_->Height() : Screen::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    // With no height yet, 1 stands in and avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec2 Camera::HalfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

Affine2D Camera::ViewToWorld() const {
    const Vec3 p = transform().position();
    // Scale is fixed at 1, so scaling the camera's object does not zoom the view; rotation about z
    // alone is used.
    return Affine2D::TRS(p.xy(), transform().eulerAngles().z, {1, 1});
}

Bounds Camera::ViewBounds() const {
    const Vec2 h = HalfExtents();
    const Affine2D m = ViewToWorld();
    // All four corners are needed because of roll: half extents of 2 by 1 turned 90 degrees cover
    // 1 by 2.
    const Vec2 corners[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}), m.Apply({-h.x, h.y})};
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    const float z = transform().position().z;
    return Bounds::FromMinMax({mn, z}, {mx, z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec2 h = HalfExtents();
    const Vec2 local = ViewToWorld().Inverse().Apply(world.xy());
    // The view centre maps to 0.5: with a half width of 8, local x = 4 gives 4 / 16 + 0.5 = 0.75.
    // The z result is the offset from the camera's own z.
    return {local.x / (2 * h.x) + 0.5f, local.y / (2 * h.y) + 0.5f, world.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 h = HalfExtents();
    const Vec2 local{(viewport.x - 0.5f) * 2 * h.x, (viewport.y - 0.5f) * 2 * h.y};
    return {ViewToWorld().Apply(local), transform().position().z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    // At least one pixel, so an empty target or screen does not divide by zero.
    const float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::ViewProjection(float out[16]) const {
    const Vec2 h = HalfExtents();
    // Clip = scale(1/half) * worldToView: an affine map, so the matrix is built from it directly.
    const Affine2D toView = ViewToWorld().Inverse();
    // The right-hand map applies first: world to view, then scaling that puts the view's edges at
    // -1 and 1.
    const Affine2D toClip = Affine2D{1.0f / h.x, 0, 0, 1.0f / h.y, 0, 0} * toView;
    AffineToMatrix(toClip, out);
}

// Column layout: the axes go to 0-1 and 4-5, the translation to 12-13. z passes through unchanged
// and w stays 1.
void AffineToMatrix(const Affine2D& m, float out[16]) {
    std::fill(out, out + 16, 0.0f);
    out[0] = m.a;
    out[1] = m.b;
    out[4] = m.c;
    out[5] = m.d;
    out[10] = 1;
    out[12] = m.tx;
    out[13] = m.ty;
    out[15] = 1;
}

Camera* Camera::Main() {
    RenderSystem* rs = World::CurrentOrNull() ? RenderSystem::Find() : nullptr;
    if (!rs) return nullptr;
    const auto cameras = rs->Cameras();
    // The first camera tagged MainCamera wins; otherwise the first in the list, or null if there
    // are none.
    for (Camera* c : cameras)
        if (c->gameObject().tag() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::AllCameras() {
    RenderSystem* rs = World::CurrentOrNull() ? RenderSystem::Find() : nullptr;
    return rs ? rs->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { RenderSystem::Current().AddCamera(*this); }

void Camera::OnDisable() {
    // Find may return null, and then there is no list to leave.
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCamera(*this);
}

}  // namespace Engine
