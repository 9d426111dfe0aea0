#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Canvas::scaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(pixelSize());
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
    if (!(s > 0) || !std::isfinite(s)) {
        Log::Warning("A canvas scale factor must be positive", GetName());
        return;
    }
    scaleFactor_ = s;
}

Camera* Canvas::DrawingCamera() const {
    if (mode_ != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return camera_.Get();
}

Vec2 Canvas::pixelSize() const {
    if (const Camera* cam = DrawingCamera())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return pixelSize() / (s > 0 ? s : 1.0f);
}

Affine2D Canvas::CanvasPixelMatrix() const {
    const float s = scaleFactor();
    return Affine2D::TRS(pixelSize() * 0.5f, 0, {s, s});
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::PlaceRoot() {
    Transform& t = transform();
    const float s = scaleFactor();
    // Written only when different: others watch transforms for changes.
    if (const Camera* cam = DrawingCamera()) {
        // Cover the camera's view: pixels to world units at the camera's scale.
        const float worldPerPixel = 2.0f * cam->orthographicSize() / std::max(1.0f, pixelSize().y);
        const Vec3 camPos = cam->transform().position();
        const Vec3 position{camPos.x, camPos.y, camPos.z + planeDistance_};
        const Vec3 euler{0, 0, cam->transform().eulerAngles().z};
        if (!(t.position() == position)) t.SetPosition(position);
        if (!(t.eulerAngles() == euler)) t.SetEulerAngles(euler);
        const Vec3 scale{s * worldPerPixel, s * worldPerPixel, 1};
        if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    } else {
        const Vec2 half = pixelSize() * 0.5f;
        const Vec3 position{half.x, half.y, 0}, scale{s, s, 1};
        if (!(t.localPosition() == position)) t.SetLocalPosition(position);
        if (!(t.localEulerAngles() == Vec3{})) t.SetLocalEulerAngles({});
        if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!World::CurrentOrNull()) return;
    RenderSystem::Current().UpdateLayout();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { RenderSystem::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveCanvas(*this);
}

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (!(r.x > 0) || !(r.y > 0)) {
        Log::Warning("A canvas reference resolution must be positive", GetName());
        return;
    }
    reference_ = r;
}

void CanvasScaler::SetConstantScaleFactor(float s) {
    if (!(s > 0)) {
        Log::Warning("A canvas scale factor must be positive", GetName());
        return;
    }
    constant_ = s;
}

float CanvasScaler::ComputeScaleFactor(Vec2 pixelSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
    if (!(pixelSize.x > 0) || !(pixelSize.y > 0)) return 1.0f;
    const float logW = std::log2(pixelSize.x / reference_.x);
    const float logH = std::log2(pixelSize.y / reference_.y);
    return std::exp2(Lerp(logW, logH, match_));
}

}  // namespace Engine
