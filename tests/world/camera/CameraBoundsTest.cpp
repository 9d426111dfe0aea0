// The level camera's bounds arithmetic: the widened level box, the farthest zoom it allows, the
// clamped orthographic size and the centres that keep the view inside the box.
#include <gtest/gtest.h>

#include <string>

#include "world/camera/CameraBounds.h"

namespace {

using Engine::Bounds;
using Engine::Vec2;
using Engine::Vec3;
using Game::CameraBounds;

constexpr float kWide = 16.0f / 9.0f;

struct BoundsCase {
    std::string name;
    Vec2 levelHalf;
    Vec2 zoneMargins;
    float aspect;
    float farthestBefore;  // the farthest size before the bounds came
    float closest;
    float size;  // the orthographic size shown before clamping
    Vec2 widenedHalf;
    float farthest;
    float clampedSize;
    Vec2 allowedHalf;
};

TEST(CameraBoundsTest, BoxZoomAndCentresFollowTheLevelBox) {
    const BoundsCase cases[] = {
        // The zone's margins widen by a quarter; the default farthest size 6 is below 11 / (16/9).
        {"margins widen by a quarter", {10, 5}, {4, 2}, kWide, 6, 1, 3, {11, 5.5f}, 6, 3, {11 - 3 * kWide, 2.5f}},
        {"centres at size 3 and aspect 2", {11, 5.5f}, {0, 0}, 2, 6, 1, 3, {11, 5.5f}, 5.5f, 3, {5, 2.5f}},
        // The box needs less than the default: the farthest zoom shows at most the whole box.
        {"a small box narrows the farthest zoom", {6, 3}, {8, 6}, kWide, 6, 1, 5.5f, {8, 4.5f}, 4.5f, 4.5f, {0, 0}},
        {"a tall box is fitted by its height", {3, 8}, {0, 0}, kWide, 6, 1, 4, {3, 8}, 6, 4, {0, 4}},
        {"a size below the closest comes up to it", {10, 5}, {0, 0}, kWide, 6, 1, 0.5f, {10, 5}, 5.625f, 1,
         {10 - kWide, 4}},
        // Smaller than the closest view: the closest size wins over the box, never the other way.
        {"a box smaller than the closest view", {0.4f, 0.3f}, {0, 0}, kWide, 6, 1, 2, {0.4f, 0.3f}, 1, 1, {0, 0}},
        {"a box smaller than the closest view, zoomed in", {0.4f, 0.3f}, {0, 0}, kWide, 6, 1, 0.2f, {0.4f, 0.3f},
         1, 1, {0, 0}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds level{{1, 2, 7}, {c.levelHalf.x, c.levelHalf.y, 0.5f}};
        const Bounds widened = CameraBounds::Widen(level, c.zoneMargins);
        EXPECT_FLOAT_EQ(widened.extents.x, c.widenedHalf.x);
        EXPECT_FLOAT_EQ(widened.extents.y, c.widenedHalf.y);
        EXPECT_EQ(widened.center, level.center);
        EXPECT_FLOAT_EQ(widened.extents.z, 0.5f) << "depth unchanged";

        const float farthest = CameraBounds::FarthestSize(c.farthestBefore, c.closest, widened, c.aspect);
        EXPECT_FLOAT_EQ(farthest, c.farthest);
        EXPECT_GE(farthest, c.closest) << "the zoom range must never turn upside down";

        const float size = CameraBounds::ClampSize(c.size, c.closest, widened, c.aspect);
        EXPECT_FLOAT_EQ(size, c.clampedSize);

        const Bounds allowed = CameraBounds::AllowedCentres(widened, size, c.aspect);
        EXPECT_NEAR(allowed.extents.x, c.allowedHalf.x, 1e-5f);
        EXPECT_NEAR(allowed.extents.y, c.allowedHalf.y, 1e-5f);
        EXPECT_EQ(allowed.center, (Vec3{1, 2, 0}));
    }
}

TEST(CameraBoundsTest, PositionsAreHeldInsideTheAllowedCentresWithTheirDepth) {
    const Bounds allowed{{1, 2, 0}, {5, 2.5f, 0}};
    const Bounds collapsed{{1, 2, 0}, {0, 0, 0}};
    struct Case {
        Bounds box;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {allowed, {7, 0, -10}, {6, 0, -10}},
        {allowed, {-9, 9, -10}, {-4, 4.5f, -10}},
        {allowed, {0.5f, 1, -3}, {0.5f, 1, -3}},
        {allowed, {6, -0.5f, -10}, {6, -0.5f, -10}},  // on the edge stays
        {collapsed, {40, -40, -10}, {1, 2, -10}},     // a view larger than the box sits at its centre
    };
    for (const Case& c : cases) EXPECT_EQ(CameraBounds::ClampPosition(c.in, c.box), c.out);
}

}  // namespace
