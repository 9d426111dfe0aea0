/*
 * Stateless arithmetic on boxes, called by CameraInput in two phases. When the level box arrives
 * it is widened and the farthest zoom is narrowed to it; in each late pass the size is clamped
 * first and the position second, because the allowed centres depend on the final size.
 */
#include "world/camera/CameraBounds.h"

#include <algorithm>

namespace Game {

Engine::Bounds CameraBounds::Widen(const Engine::Bounds& level, Engine::Vec2 zoneMargins) {
    Engine::Bounds widened = level;
    widened.extents.x += zoneMargins.x * 0.25f;
    widened.extents.y += zoneMargins.y * 0.25f;
    return widened;
}

// For half sizes 16 by 5 at aspect 2 the width needs 16 / 2 = 8, more than the height's 5, so the
// result is 8.
float CameraBounds::FittingSize(const Engine::Bounds& box, float aspect) {
    // A degenerate aspect (no screen yet) must not divide by zero: the height alone decides.
    const float byWidth = aspect > 0 ? box.extents.x / aspect : 0.0f;
    return std::max(box.extents.y, byWidth);
}

float CameraBounds::FarthestSize(float currentFarthest, float closest, const Engine::Bounds& box, float aspect) {
    return std::max(closest, std::min(currentFarthest, FittingSize(box, aspect)));
}

float CameraBounds::ClampSize(float size, float closest, const Engine::Bounds& box, float aspect) {
    // std::clamp requires its low bound not to exceed the high one, so the upper limit is raised
    // to closest for a small box.
    const float farthest = std::max(closest, FittingSize(box, aspect));
    return std::clamp(size, closest, farthest);
}

Engine::Bounds CameraBounds::AllowedCentres(const Engine::Bounds& box, float size, float aspect) {
    Engine::Bounds allowed;
    allowed.center = {box.center.x, box.center.y, 0};
    // Half sizes 10 by 6 with size 4 and aspect 1.5 leave 10 - 6 = 4 by 6 - 4 = 2. A negative
    // result would put Min above Max and break ClampPosition.
    allowed.extents = {std::max(0.0f, box.extents.x - size * aspect), std::max(0.0f, box.extents.y - size), 0};
    return allowed;
}

Engine::Vec3 CameraBounds::ClampPosition(Engine::Vec3 position, const Engine::Bounds& allowed) {
    const Engine::Vec3 mn = allowed.Min();
    const Engine::Vec3 mx = allowed.Max();
    return {std::clamp(position.x, mn.x, mx.x), std::clamp(position.y, mn.y, mx.y), position.z};
}

}  // namespace Game
