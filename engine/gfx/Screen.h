#pragma once
#include <cstdint>
// The screen the game draws to: the window's drawable in pixels (not window points on high-DPI
// displays). Without a graphics device (logic tests, tools) a fixed size stands in, 1280x720
// unless set.
#include "engine/base/Math.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // The part of the screen not covered by notches or system bars, in pixels with y up from
    // the bottom; the whole screen on desktop.
    static Rect safeArea();
    // A point of an SDL window event (window points, y down) in drawable pixels with y up;
    // the two differ on high-DPI screens.
    static Vec2 FromWindowPoint(float x, float y, std::uint32_t windowId);

    // The size reported while no graphics device exists.
    static void SetFallbackSize(int width, int height);
};

}  // namespace Engine
