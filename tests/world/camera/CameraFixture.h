#pragma once
// The grabber's level scene with the level camera on its main camera: a straight zoom curve
// from orthographic size 1 (zoom 0) to 6 (zoom 1), so every size reads off as 1 + 5 x zoom,
// and a heads-up canvas under a UI controller to watch the hide keys. The screen is 1280x720
// (aspect 16/9); frames are 1/16 s, so the touch zoom closes half the gap a frame and the
// others 3/8 of it.
#include <gtest/gtest.h>

#include "core/widgets/UIController.h"
#include "engine/time/Curve.h"
#include "tests/world/GrabberFixture.h"
#include "world/camera/CameraInput.h"
#include "world/camera/TouchZoomCameraController.h"

namespace CameraTest {

using Engine::Vec2;
using Engine::Vec3;
using GrabTest::Device;

class CameraFixture : public GrabTest::GrabberFixture {
protected:
    void SetUp() override {
        GrabberFixture::SetUp();
        hud = Engine::GameObject::Create("HUD")->AddComponent<Engine::Canvas>();
        ui = Engine::GameObject::Create("UIController")->AddComponent<Game::UIController>();
        ui->canvases.push_back(hud);
        controller = &Game::CameraInput::AddTo(camera->gameObject());
        controller->zoomAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        Frame();  // start: the zoom is 0.5, the size 3.5
    }
    void TearDown() override { Game::CameraInput::DEV_LockMovement = false; }

    Vec2 CameraAt() const { return camera->transform().position().xy(); }
    float Size() const { return camera->orthographicSize(); }
    bool HudHiddenUnder(const char* key) const { return ui->HideKeys().contains(key); }
    // A world point's screen pixels right now (the camera moves under the finger).
    Vec2 WorldUnder(Vec2 screen) const { return camera->ScreenToWorldPoint({screen, 0}).xy(); }

    Engine::Canvas* hud = nullptr;
    Game::UIController* ui = nullptr;
    Game::CameraInput* controller = nullptr;
};

}  // namespace CameraTest
