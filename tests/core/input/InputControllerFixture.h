#pragma once
// A world with the input service on its own object (it makes its own player on the game's
// actions), its four notices logged as "frame notice", and input given as scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/input/DefaultInputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

// Finger positions travel as fractions of the screen: their pixels come back within a hair.
inline ::testing::AssertionResult Near(Engine::Vec2 a, Engine::Vec2 b, float tolerance = 1e-3f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

struct InputControllerFixture : ::testing::Test {
    static constexpr float kDt = 1.0f / 16.0f;  // exact in binary: hold times land on known frames

    Engine::World world;
    Game::InputController* input = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        Engine::Screen::SetFallbackSize(1280, 720);
        input = Engine::GameObject::Create("InputController")->AddComponent<Game::InputController>();
        const auto note = [this](const char* what) {
            return [this, what] { log.push_back(std::to_string(world.clock().frameCount) + " " + what); };
        };
        input->onGrabbed.Add(note("grabbed"));
        input->onGrabbedHold.Add(note("hold"));
        input->onReleased.Add(note("released"));
        input->onBack.Add(note("back"));
    }

    Engine::ScriptedInput& script() { return Engine::InputSystem::Current().script(); }
    std::int64_t Now() { return world.clock().frameCount; }
    void Frame() { world.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Back(std::int64_t frame) {
        script().Key(frame, SDL_SCANCODE_ESCAPE, true).Key(frame + 1, SDL_SCANCODE_ESCAPE, false);
    }
};
