#pragma once
// The arithmetic that keeps the level camera inside the level: the level box widened by the
// zone's margins, the farthest zoom that still shows no more than that box, and the camera
// centres that keep the view inside it. Boxes are centre and half sizes; sizes are
// orthographic sizes (half the view's height), aspect is width over height.
#include "engine/base/Math.h"

namespace Game {

class CameraBounds {
public:
    // The level box with each half size grown by a quarter of the zone's margin on that axis.
    static Engine::Bounds Widen(const Engine::Bounds& level, Engine::Vec2 zoneMargins);

    // The orthographic size at which the whole box just fits the view on its tighter axis.
    static float FittingSize(const Engine::Bounds& box, float aspect);

    // The farthest zoom once bounds are known: never more than it was, never more than the box
    // needs, and never less than the closest zoom (a box smaller than the closest view must not
    // turn the zoom range upside down).
    static float FarthestSize(float currentFarthest, float closest, const Engine::Bounds& box, float aspect);

    // size kept between the closest zoom and the box's fitting size; the closest zoom wins when
    // the box is smaller than it.
    static float ClampSize(float size, float closest, const Engine::Bounds& box, float aspect);

    // Where the camera's centre may be so that a view of this size stays inside the box; an
    // axis on which the view is larger than the box collapses to the box's centre. Depth 0.
    static Engine::Bounds AllowedCentres(const Engine::Bounds& box, float size, float aspect);

    // position with x and y moved into allowed; its depth is kept.
    static Engine::Vec3 ClampPosition(Engine::Vec3 position, const Engine::Bounds& allowed);
};

}  // namespace Game
