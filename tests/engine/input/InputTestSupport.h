#pragma once
// Shared pieces of the input tests: a world with a player on the game's action set, raw SDL
// events as the window would send them, and a log of action notices ("frame Action phase").
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/input/DefaultInputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScriptedInput.h"

namespace InputTest {

using namespace Engine;

// Fingers travel as fractions of the screen: their pixels come back within a hair.
inline ::testing::AssertionResult Near(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

inline SDL_Event MouseMotion(Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = Screen::height() - static_cast<int>(at.y);
    return e;
}

inline SDL_Event MouseButton(Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = Screen::height() - static_cast<int>(at.y);
    return e;
}

inline SDL_Event KeyEvent(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = ScriptedInput::KeycodeOf(sc);
    return e;
}

inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.0f - at.y / static_cast<float>(Screen::height());
    return e;
}

// A fresh world with one player on the game's action set.
struct Rig {
    static constexpr float kDt = 1.0f / 16.0f;  // exact in binary: no drift in the clock

    World world;
    PlayerInput* player = nullptr;
    std::vector<std::string> log;

    Rig() {
        Screen::SetFallbackSize(1280, 720);
        player = GameObject::Create("Player")->AddComponent<PlayerInput>();
        player->SetActions(DefaultInputActions());
    }

    InputSystem& input() { return InputSystem::Current(); }
    ScriptedInput& script() { return input().script(); }
    std::shared_ptr<InputAction> Action(const std::string& name) { return player->FindAction(name); }
    void Send(const SDL_Event& e) { input().HandleSdlEvent(e); }
    void Frame() { world.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Notices of the named actions go to log as "frame Name phase".
    void Listen(std::initializer_list<const char*> names, bool withValues = false) {
        for (const char* name : names) {
            auto action = Action(name);
            ASSERT_TRUE(action) << name;
            const std::string n = name;
            const auto note = [this, n, withValues](const char* phase) {
                return [this, n, withValues, phase](const InputActionContext& c) {
                    std::ostringstream s;
                    s << world.clock().frameCount << ' ' << n << ' ' << phase;
                    if (withValues) s << ' ' << std::lround(c.value.x) << ',' << std::lround(c.value.y);
                    log.push_back(s.str());
                };
            };
            action->performed.Add(note("performed"));
            action->canceled.Add(note("canceled"));
        }
    }
};

struct InputFixture : ::testing::Test, Rig {};

}  // namespace InputTest
