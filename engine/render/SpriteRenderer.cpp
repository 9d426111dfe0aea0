#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Engine {
namespace {

void SpriteCorners(const Sprite* sprite, const Transform& t, bool flipX, bool flipY, Vec2 out[4]) {
    const Affine2D m = t.LocalToWorld();
    if (!sprite) {
        for (int i = 0; i < 4; ++i) out[i] = m.Apply({0, 0});
        return;
    }
    const Rect r = sprite->LocalRect();
    // A flip mirrors around the pivot, like a negative scale would.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    for (int i = 0; i < 4; ++i) out[i] = m.Apply({local[i].x * fx, local[i].y * fy});
}

Bounds BoundsOf(const Vec2 c[4], float z) {
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Bounds::FromMinMax({mn, z}, {mx, z});
}

}  // namespace

void SpriteRenderer::WorldCorners(Vec2 out[4]) const { SpriteCorners(sprite_.get(), transform(), flipX_, flipY_, out); }

Bounds SpriteRenderer::WorldBounds() const {
    Vec2 c[4];
    WorldCorners(c);
    return BoundsOf(c, transform().position().z);
}

TweenHandle SpriteRenderer::FadeTo(float alpha, float duration) {
    return Tween::To<float>(
        this, [this] { return color_.a; }, [this](float a) { color_.a = a; }, alpha, duration);
}

TweenHandle SpriteRenderer::ColorTo(Color color, float duration) {
    return Tween::To<Color>(
        this, [this] { return color_; }, [this](Color c) { color_ = c; }, color, duration);
}

void SpriteMask::WorldCorners(Vec2 out[4]) const { SpriteCorners(sprite_.get(), transform(), false, false, out); }

Bounds SpriteMask::WorldBounds() const {
    Vec2 c[4];
    WorldCorners(c);
    return BoundsOf(c, transform().position().z);
}

bool RendererBoundsInChildren(const GameObject& go, Bounds& out) {
    bool any = false;
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sprite()) continue;
        const Bounds b = r->WorldBounds();
        if (!any)
            out = b;
        else
            out.Encapsulate(b);
        any = true;
    }
    return any;
}

}  // namespace Engine
