// The virtual mouse: a pad's stick moves it at its speed on unscaled time, it stays on the
// screen, it points and presses through the pointer actions, and it never switches schemes.
#include <gtest/gtest.h>

#include "engine/input/VirtualMouse.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace Engine;
using namespace InputTest;

namespace {

struct VirtualMouseTest : InputFixture {
    VirtualMouse* mouse = nullptr;
    void SetUp() override {
        mouse = GameObject::Create("Pointer")->AddComponent<VirtualMouse>();
        mouse->cursorSpeed = 800;
        script().ConnectGamepad(1, 0);
        Frame();
    }
};

TEST_F(VirtualMouseTest, TheStickMovesItAtItsSpeedAndTheScreenHoldsIt) {
    EXPECT_EQ(mouse->position(), (Vec2{640, 360}));
    const InputDevice* device = input().FindDevice(mouse->deviceId());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name, "VirtualMouse");

    Time::SetTimeScale(0);  // a paused game still moves the pointer
    script().PadAxis(2, 0, GamepadAxis::LeftX, 1.0f);
    Frames(8);  // 0.5 s at 800 px/s
    EXPECT_NEAR(mouse->position().x, 640 + 400, 1e-3f);
    EXPECT_EQ(Action("CursorPosition")->ReadValue(), mouse->position());
    Frames(32);
    EXPECT_EQ(mouse->position().x, 1280.0f);

    // Inside the dead zone the pointer rests.
    script().PadAxis(world.clock().frameCount + 1, 0, GamepadAxis::LeftX, -0.1f);
    Frames(4);
    EXPECT_EQ(mouse->position().x, 1280.0f);
    EXPECT_EQ(player->currentControlScheme(), InputSchemes::kGamepad);  // the pad's first push
}

TEST_F(VirtualMouseTest, ItsButtonsPressThePointerActions) {
    Listen({"Grab", "Release"});
    mouse->SetPosition({100, 200});
    const std::int64_t f = world.clock().frameCount;
    script().PadButton(f + 1, 0, GamepadButton::Confirm, true).PadButton(f + 2, 0, GamepadButton::Confirm, false);
    Frames(2);
    EXPECT_EQ(Action("CursorPosition")->ReadValue(), (Vec2{100, 200}));
    EXPECT_EQ(log, (std::vector<std::string>{std::to_string(f + 1) + " Grab performed",
                                             std::to_string(f + 2) + " Grab canceled",
                                             std::to_string(f + 2) + " Release performed"}));
}

TEST_F(VirtualMouseTest, ItLeavesWithItsComponentAndLetsGo) {
    Listen({"Release"});
    script().PadButton(world.clock().frameCount + 1, 0, GamepadButton::Confirm, true);
    Frame();
    EXPECT_TRUE(Action("Grab")->IsPressed());
    const int id = mouse->deviceId();
    mouse->SetEnabled(false);
    EXPECT_EQ(input().FindDevice(id), nullptr);
    EXPECT_FALSE(Action("Grab")->IsPressed());
    EXPECT_EQ(log.size(), 1u);
    mouse->SetEnabled(true);
    EXPECT_NE(input().FindDevice(mouse->deviceId()), nullptr);
}

}  // namespace
