#pragma once
// Input written in advance: SDL events tied to frames, for tests and headless runs. At the
// start of each input step the events of that frame are pushed on the world's PlatformEvents
// queue, behind the window's, and handed out with them: the input system and the UI's event
// system take them exactly as they take the player's.
//
// Points are screen pixels with y up; they are turned into what SDL reports (window points,
// y down; fingers as fractions of the screen). Pads are numbered by the script and connected
// by it, as pads without a driver.
//
// A script can also be read from JSON: an array (or {"events": [...]}) of records
//   {"frame": 12, "type": "mouse_move", "x": 640, "y": 360}
//   {"frame": 13, "type": "mouse_button", "x": 640, "y": 360, "down": true, "button": "left"}
//   {"frame": 14, "type": "wheel", "y": 1}
//   {"frame": 15, "type": "key", "key": "Escape", "down": true}
//   {"frame": 16, "type": "finger", "phase": "down", "finger": 0, "x": 100, "y": 200}
//   {"frame": 17, "type": "gamepad_connect", "pad": 0, "layout": "switch"}
//   {"frame": 18, "type": "gamepad_button", "pad": 0, "button": "south", "down": true}
//   {"frame": 19, "type": "gamepad_axis", "pad": 0, "axis": "leftx", "value": 0.8}
// A record that cannot be used is logged and skipped; the others still load.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputDevice.h"

namespace Engine {

class InputSystem;

enum class TouchPhase { Down, Move, Up };

class ScriptedInput {
public:
    ScriptedInput& RawEvent(std::int64_t frame, const SDL_Event& event);
    ScriptedInput& MouseMove(std::int64_t frame, Vec2 at);
    ScriptedInput& MouseButton(std::int64_t frame, Vec2 at, bool down, int sdlButton = SDL_BUTTON_LEFT);
    ScriptedInput& Wheel(std::int64_t frame, float notchesUp);
    ScriptedInput& Key(std::int64_t frame, int sdlScancode, bool down);
    ScriptedInput& Finger(std::int64_t frame, std::int64_t finger, TouchPhase phase, Vec2 at);
    ScriptedInput& ConnectGamepad(std::int64_t frame, int pad, GamepadLayout layout = GamepadLayout::Generic);
    ScriptedInput& DisconnectGamepad(std::int64_t frame, int pad);
    ScriptedInput& PadButton(std::int64_t frame, int pad, GamepadButton button, bool down);
    ScriptedInput& PadAxis(std::int64_t frame, int pad, GamepadAxis axis, float value);

    // Adds the records of a JSON script; the number of records taken (bad ones are logged).
    int LoadJson(std::string_view text);
    int LoadFile(const std::string& path);

    std::size_t Pending() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // The SDL keycode of a scancode, also before SDL's keyboard is set up.
    static SDL_Keycode KeycodeOf(SDL_Scancode scancode);

private:
    friend class InputSystem;
    enum class Kind { Event, PadEvent, Connect, Disconnect };
    struct Entry {
        std::int64_t frame = 0;
        std::uint64_t order = 0;
        Kind kind = Kind::Event;
        SDL_Event event{};
        int pad = 0;
        GamepadLayout layout = GamepadLayout::Generic;
        GamepadButton button = GamepadButton::South;  // pad buttons are mapped when delivered
        bool isButton = false;
        Vec2 at;  // screen pixels of a pointer event, placed when delivered
        bool place = false;
    };
    ScriptedInput& Add(Entry entry);
    void Deliver(std::int64_t frame, InputSystem& system);
    bool LoadRecord(const void* record, int index);

    std::vector<Entry> entries_;  // by frame, then order of adding
    std::uint64_t nextOrder_ = 0;
    struct Pad {
        std::int32_t instance = -1;
        int deviceId = 0;
        GamepadLayout layout = GamepadLayout::Generic;
    };
    std::map<int, Pad> pads_;
};

}  // namespace Engine
