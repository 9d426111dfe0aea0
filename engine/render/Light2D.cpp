/*
 * Keeps a light's settings within their ranges, with non-finite input replaced by a fixed value,
 * works out its reach in the world and registers it with the render system while enabled.
 */
#include "engine/render/Light2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

void Light2D::SetIntensity(float i) { intensity_ = std::isfinite(i) ? std::clamp(i, 0.0f, 4.0f) : 0.0f; }

void Light2D::SetRadii(float inner, float outer) {
    // The outer radius is settled first because it caps the inner one: radii of 3 and 2 are stored
    // as 2 and 2.
    outer_ = std::isfinite(outer) ? std::max(outer, 0.0f) : 0.0f;
    inner_ = std::isfinite(inner) ? std::clamp(inner, 0.0f, outer_) : 0.0f;
}

void Light2D::SetFalloff(float f) { falloff_ = std::isfinite(f) ? std::clamp(f, 0.1f, 8.0f) : 1.0f; }

float Light2D::WorldOuterRadius() const {
    const Vec3 s = transform().lossyScale();
    return outer_ * std::max(std::abs(s.x), std::abs(s.y));
}

Bounds Light2D::WorldBounds() const {
    const Vec3 p = transform().position();
    const float r = WorldOuterRadius();
    return Bounds::FromMinMax({p.x - r, p.y - r, p.z}, {p.x + r, p.y + r, p.z});
}

void Light2D::OnEnable() { RenderSystem::Current().AddLight(*this); }

void Light2D::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveLight(*this);
}

}  // namespace Engine
