// The application's loop with a real (hidden) window: what the player does through the
// window and what a script does reach the UI, the input actions and the application's own
// notices at the same point of the same frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Screen.h"
#include "engine/input/DefaultInputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Engine;

enum class Path { Window, Script };

const char* NameOf(Path path) { return path == Path::Window ? "window" : "script"; }

// What a run saw, frame by frame.
struct Seen {
    std::vector<std::string> log;  // "frame what"
    std::int64_t nextSceneFrame = -1;
    bool clickInFrame = false;
    bool appFrameAgrees = false;

    void Note(const std::string& what) { log.push_back(std::to_string(Time::frameCount()) + " " + what); }
};

constexpr Vec2 kButtonCentre{640, 360};
constexpr std::int64_t kClickFrame = 3, kFocusLostFrame = 5, kFocusGainedFrame = 6;

// An event as the window reports it: window points, y down, on the device's window.
SDL_Event WindowMouse(Uint32 type, Vec2 at) {
    SDL_Window* window = Gfx::GraphicsDevice::Current()->Window();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const int x = static_cast<int>(at.x * static_cast<float>(ww) / static_cast<float>(Screen::width()));
    const int y = static_cast<int>((static_cast<float>(Screen::height()) - at.y) * static_cast<float>(wh) /
                                   static_cast<float>(Screen::height()));
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event WindowFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Gfx::GraphicsDevice::Current()->Window());
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A menu scene whose button loads the "Next" scene, a player on the game's actions, and
// input at fixed frames: a click on the button, and the focus lost then gained.
Seen RunMenu(Path path) {
    Seen seen;
    AppOptions options;
    options.title = "Input paths";
    options.headless = true;
    options.maxFrames = 8;
    options.fixedDt = 1.0f / 16.0f;
    Application app(options);
    app.onFocusChanged.Add([&seen](bool focused) { seen.Note(focused ? "focus gained" : "focus lost"); });

    const int code = app.Run([&] {
        World& world = *app.world();
        world.scenes().Register("Menu", [&](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* go = GameObject::Create("Play", &canvas->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetSizeDelta({200, 80});
            rt->SetAnchoredPosition(kButtonCentre - Vec2{Screen::width() * 0.5f, Screen::height() * 0.5f});
            go->AddComponent<Image>();
            go->AddComponent<Button>()->onClick.Add([&] {
                seen.Note("click");
                seen.clickInFrame = World::Current().InFrame();
                seen.appFrameAgrees = app.frameCount() == Time::frameCount();
                World::Current().scenes().LoadScene("Next");
            });
            auto* player = GameObject::Create("Player")->AddComponent<PlayerInput>();
            player->SetActions(DefaultInputActions());
            player->FindAction("Grab")->performed.Add([&](const InputActionContext&) { seen.Note("grab"); });
        });
        world.scenes().Register("Next", [&](Scene&) {
            GameObject::Create("Arrived");
            seen.nextSceneFrame = Time::frameCount();
        });
        world.scenes().LoadScene("Menu");

        if (path == Path::Script) {
            ScriptedInput& script = InputSystem::Current().script();
            script.MouseMove(kClickFrame, kButtonCentre);
            script.MouseButton(kClickFrame, kButtonCentre, true);
            script.MouseButton(kClickFrame, kButtonCentre, false);
            script.RawEvent(kFocusLostFrame, WindowFocus(false));
            script.RawEvent(kFocusGainedFrame, WindowFocus(true));
            return;
        }
        // Pushed at the end of the frame before: the loop polls them before the frame runs.
        world.AddHook(World::Hook::EndOfFrame, [] {
            std::vector<SDL_Event> events;
            switch (Time::frameCount() + 1) {
                case kClickFrame:
                    events = {WindowMouse(SDL_MOUSEMOTION, kButtonCentre), WindowMouse(SDL_MOUSEBUTTONDOWN, kButtonCentre),
                              WindowMouse(SDL_MOUSEBUTTONUP, kButtonCentre)};
                    break;
                case kFocusLostFrame: events = {WindowFocus(false)}; break;
                case kFocusGainedFrame: events = {WindowFocus(true)}; break;
                default: break;
            }
            for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.frameCount(), 8);
    Sprite::ClearCache();  // its textures belonged to the run's device
    return seen;
}

TEST(ApplicationInputTest, WindowAndScriptedInputTakeEffectInTheSameFrame) {
    if (Gfx::GraphicsDevice::Current()) GTEST_SKIP() << "another device is alive";
    for (Path path : {Path::Window, Path::Script}) {
        SCOPED_TRACE(NameOf(path));
        const Seen seen = RunMenu(path);
        // The press performs the action and the release clicks, both in the frame they came
        // in; the scene the click asks for follows at the start of the next frame.
        EXPECT_EQ(seen.log, (std::vector<std::string>{"3 grab", "3 click", "5 focus lost", "6 focus gained"}));
        EXPECT_TRUE(seen.clickInFrame);
        EXPECT_TRUE(seen.appFrameAgrees);
        EXPECT_EQ(seen.nextSceneFrame, 4);
    }
}

}  // namespace
