// The gamepad's pointer: handed to the player once it exists, at the speed the player chose.
#include <gtest/gtest.h>

#include <limits>

#include "core/input/CustomVirtualMouseInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/input/InputControllerFixture.h"

using namespace Engine;

namespace {

struct VirtualMouseHandOverTest : InputControllerFixture {
    void TearDown() override { Game::CustomVirtualMouseInput::SetCursorSpeedSource(nullptr); }
};

TEST_F(VirtualMouseHandOverTest, ThePointerIsHandedOverOnceItExists) {
    Frames(3);
    EXPECT_FALSE(input->IsVirtualMouseReady());  // still looking

    auto* pointer = GameObject::Create("Pointer")->AddComponent<Game::CustomVirtualMouseInput>();
    EXPECT_EQ(Game::CustomVirtualMouseInput::Instance(), pointer);
    int changes = 0;
    input->onControlSchemeChanged.Add([&](Game::ControlScheme) { ++changes; });
    Frame();
    ASSERT_TRUE(input->IsVirtualMouseReady());
    const auto& devices = input->PlayerInput()->devices();
    EXPECT_NE(std::find(devices.begin(), devices.end(), pointer->deviceId()), devices.end());
    EXPECT_EQ(changes, 1);

    // Its device stays with the player when the scheme changes, and no second search runs.
    script().Finger(Now() + 1, 0, TouchPhase::Down, {10, 10});
    GameObject::Create("Second")->AddComponent<Game::CustomVirtualMouseInput>();
    Frames(2);
    const auto& after = input->PlayerInput()->devices();
    EXPECT_EQ(input->GetCurrentControlSchemeString(), InputSchemes::kTouch);
    EXPECT_NE(std::find(after.begin(), after.end(), pointer->deviceId()), after.end());
    EXPECT_EQ(after.size(), 2u);  // the touch screen and the first pointer
}

TEST_F(VirtualMouseHandOverTest, CursorSpeedFollowsTheSettingAndTheCanvasScale) {
    GameObject* canvas = GameObject::Create("Canvas");
    auto* rect = canvas->AddComponent<RectTransform>();
    canvas->transform().SetLocalScale({2, 2, 1});
    auto* pointer = GameObject::Create("Pointer")->AddComponent<Game::CustomVirtualMouseInput>();
    pointer->minCursorSpeed = 300;
    pointer->maxCursorSpeed = 1500;
    pointer->canvasRectTransform = rect;

    float setting = 0.5f;
    Game::CustomVirtualMouseInput::SetCursorSpeedSource([&] { return setting; });
    struct Case {
        float setting;
        float speed;
    };
    for (const Case& c : {Case{0.5f, 1800}, Case{0, 600}, Case{1, 3000}, Case{4, 3000}, Case{-1, 600},
                          Case{std::numeric_limits<float>::quiet_NaN(), 3000}}) {
        setting = c.setting;
        EXPECT_FLOAT_EQ(pointer->CursorSpeed(), c.speed) << c.setting;
    }
    Game::CustomVirtualMouseInput::SetCursorSpeedSource(nullptr);
    EXPECT_FLOAT_EQ(pointer->CursorSpeed(), 3000);  // the default setting is the full speed

    // A quarter second of a full stick at speed 0.25 moves (300 + 0.25 * 1200) * 2 * 0.25 px.
    setting = 0.25f;
    Game::CustomVirtualMouseInput::SetCursorSpeedSource([&] { return setting; });
    pointer->SetMousePosition({100, 360});
    script().ConnectGamepad(1, 0).PadAxis(1, 0, GamepadAxis::LeftX, 1.0f);
    Frames(4);
    EXPECT_NEAR(pointer->position().x, 100 + 300, 1e-3f);
    EXPECT_EQ(input->CursorPosition(), pointer->position());
}

}  // namespace
