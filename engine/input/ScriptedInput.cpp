/*
 * Plays back input written in advance. The builder methods turn each call into an entry, and Add
 * keeps the entries sorted by frame. Deliver takes out those that are due, connects or removes
 * pads directly on the input system and pushes the rest as SDL events on the world's queue.
 * Whatever depends on the moment, such as window size, a pad's instance id or its button layout,
 * is filled in at delivery and not when the entry is built. The JSON loader checks each record and
 * then calls the same builders, so both routes behave alike.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/PlatformEvents.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// The window the game draws to, if there is one.
SDL_Window* AppWindow() {
    // Null without a graphics device, as in tests or tools; callers must check.
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    return device ? device->Window() : nullptr;
}

// Screen pixels (y up) to what SDL puts in a mouse event: window points, y down.
void ToWindow(Vec2 at, std::uint32_t& windowId, int& x, int& y) {
    // The flip to y down is done in screen pixels, before scaling to window points. With a
    // 2000x1000 screen in a 1000x500 window, (500, 250) becomes (500, 750) and then (250, 375).
    // Without a window the pixels go out unscaled with window id 0.
    float px = at.x, py = static_cast<float>(Screen::height()) - at.y;
    windowId = 0;
    if (SDL_Window* window = AppWindow()) {
        windowId = SDL_GetWindowID(window);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            px *= static_cast<float>(ww) / static_cast<float>(Screen::width());
            py *= static_cast<float>(wh) / static_cast<float>(Screen::height());
        }
    }
    x = static_cast<int>(std::lround(px));
    y = static_cast<int>(std::lround(py));
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    const std::string bs(b);
    // The sizes are compared first because std::equal reads as many characters from bs as a has.
    // The casts to unsigned char matter because std::tolower is undefined for negative values.
    return a.size() == bs.size() && std::equal(a.begin(), a.end(), bs.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct Named {
    const char* name;
    int value;
};

constexpr Named kPadButtons[] = {
    {"south", static_cast<int>(GamepadButton::South)},
    {"east", static_cast<int>(GamepadButton::East)},
    {"west", static_cast<int>(GamepadButton::West)},
    {"north", static_cast<int>(GamepadButton::North)},
    {"select", static_cast<int>(GamepadButton::Select)},
    {"guide", static_cast<int>(GamepadButton::Guide)},
    {"start", static_cast<int>(GamepadButton::Start)},
    {"leftstick", static_cast<int>(GamepadButton::LeftStick)},
    {"rightstick", static_cast<int>(GamepadButton::RightStick)},
    {"leftshoulder", static_cast<int>(GamepadButton::LeftShoulder)},
    {"rightshoulder", static_cast<int>(GamepadButton::RightShoulder)},
    {"dpadup", static_cast<int>(GamepadButton::DpadUp)},
    {"dpaddown", static_cast<int>(GamepadButton::DpadDown)},
    {"dpadleft", static_cast<int>(GamepadButton::DpadLeft)},
    {"dpadright", static_cast<int>(GamepadButton::DpadRight)},
    {"confirm", static_cast<int>(GamepadButton::Confirm)},
    {"cancel", static_cast<int>(GamepadButton::Cancel)},
};

constexpr Named kPadAxes[] = {
    {"leftx", static_cast<int>(GamepadAxis::LeftX)},
    {"lefty", static_cast<int>(GamepadAxis::LeftY)},
    {"rightx", static_cast<int>(GamepadAxis::RightX)},
    {"righty", static_cast<int>(GamepadAxis::RightY)},
    {"lefttrigger", static_cast<int>(GamepadAxis::LeftTrigger)},
    {"righttrigger", static_cast<int>(GamepadAxis::RightTrigger)},
};

constexpr Named kMouseButtons[] = {
    {"left", SDL_BUTTON_LEFT}, {"right", SDL_BUTTON_RIGHT}, {"middle", SDL_BUTTON_MIDDLE},
    {"back", SDL_BUTTON_X1},   {"forward", SDL_BUTTON_X2},
};

// Leaves out untouched when the name is not in the table, so a caller can set a default
// beforehand.
template <std::size_t N>
bool Lookup(const Named (&table)[N], const std::string& name, int& out) {
    for (const auto& n : table)
        if (EqualsIgnoreCase(name, n.name)) {
            out = n.value;
            return true;
        }
    return false;
}

Uint8 SdlAxis(GamepadAxis axis) {
    switch (axis) {
        case GamepadAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
        case GamepadAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
        case GamepadAxis::RightX: return SDL_CONTROLLER_AXIS_RIGHTX;
        case GamepadAxis::RightY: return SDL_CONTROLLER_AXIS_RIGHTY;
        case GamepadAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case GamepadAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return SDL_CONTROLLER_AXIS_LEFTX;
}

}  // namespace

// Asks SDL first, so the active keyboard layout counts when there is one. The fallback gives the
// keycodes of a US layout for the keys it handles by name.
SDL_Keycode ScriptedInput::KeycodeOf(SDL_Scancode sc) {
    if (const SDL_Keycode k = SDL_GetKeyFromScancode(sc); k != SDLK_UNKNOWN) return k;
    // SDL fills its key map when video starts; tests and tools may run without it.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
    // Scancodes run 1 to 9 and then 0, while keycodes follow ASCII with 0 before 1. The offset
    // therefore works for 1 to 9 only, and 0 has its own case below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return SDLK_1 + (sc - SDL_SCANCODE_1);
    switch (sc) {
        case SDL_SCANCODE_0: return SDLK_0;
        case SDL_SCANCODE_RETURN: return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB: return SDLK_TAB;
        case SDL_SCANCODE_SPACE: return SDLK_SPACE;
        case SDL_SCANCODE_MINUS: return SDLK_MINUS;
        case SDL_SCANCODE_EQUALS: return SDLK_EQUALS;
        case SDL_SCANCODE_DELETE: return SDLK_DELETE;
        // Marks the scancode with SDL's mask bit, the form SDL uses for keys that have no
        // character, such as the arrows.
        default: return SDL_SCANCODE_TO_KEYCODE(sc);
    }
}

// ---- building ----

ScriptedInput& ScriptedInput::Add(Entry entry) {
    if (entry.frame < 0) {
        Log::Warning("A scripted input event for a negative frame runs at frame 0");
        entry.frame = 0;
    }
    entry.order = nextOrder_++;
    // The new entry has the highest order so far, so it lands behind the others of its frame. With
    // entries at frames 3, 5, 5 and 8, a new one for frame 5 goes just before 8. A press and a
    // release written for one frame thus keep the order they were added in.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    entries_.insert(at, entry);
    return *this;
}

// No point is attached, so the coordinates inside the event are sent as they are, without
// conversion to the window or screen of the moment.
ScriptedInput& ScriptedInput::RawEvent(std::int64_t frame, const SDL_Event& event) {
    Entry e;
    e.frame = frame;
    e.event = event;
    return Add(e);
}

ScriptedInput& ScriptedInput::MouseMove(std::int64_t frame, Vec2 at) {
    Entry e;
    e.frame = frame;
    e.event.type = SDL_MOUSEMOTION;
    e.at = at;
    // Tells Deliver to convert `at` into event coordinates. The coordinate fields of the event
    // stay unset until then.
    e.place = true;
    return Add(e);
}

ScriptedInput& ScriptedInput::MouseButton(std::int64_t frame, Vec2 at, bool down, int sdlButton) {
    Entry e;
    e.frame = frame;
    e.event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.event.button.button = static_cast<Uint8>(sdlButton);
    e.event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.event.button.clicks = 1;
    e.at = at;
    e.place = true;
    return Add(e);
}

ScriptedInput& ScriptedInput::Wheel(std::int64_t frame, float notchesUp) {
    Entry e;
    e.frame = frame;
    e.event.type = SDL_MOUSEWHEEL;
    // SDL carries the wheel both as whole notches and as a precise value. Here 0.4 gives y 0 and
    // preciseY 0.4, so code that reads only y sees no scroll; 0.5 rounds to 1.
    e.event.wheel.y = static_cast<Sint32>(std::lround(notchesUp));
    e.event.wheel.preciseY = notchesUp;
    e.event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Add(e);
}

ScriptedInput& ScriptedInput::Key(std::int64_t frame, int sdlScancode, bool down) {
    Entry e;
    e.frame = frame;
    e.event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Both codes are filled in, since the scancode names the physical key and sym the key's
    // meaning; a reader may use either.
    e.event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    e.event.key.keysym.sym = KeycodeOf(static_cast<SDL_Scancode>(sdlScancode));
    return Add(e);
}

ScriptedInput& ScriptedInput::Finger(std::int64_t frame, std::int64_t finger, TouchPhase phase, Vec2 at) {
    Entry e;
    e.frame = frame;
    e.event.type = phase == TouchPhase::Down ? SDL_FINGERDOWN
                   : phase == TouchPhase::Up ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
    // All scripted fingers share one touch device and are told apart by fingerId, so Down, Move
    // and Up of one finger must use the same number.
    e.event.tfinger.touchId = 1;
    e.event.tfinger.fingerId = finger;
    e.at = at;
    e.place = true;
    e.event.tfinger.pressure = phase == TouchPhase::Up ? 0.0f : 1.0f;
    return Add(e);
}

// `pad` is the script's own number for the pad. Deliver maps it to the ids the input system gives
// out, and later entries refer to the pad by it.
ScriptedInput& ScriptedInput::ConnectGamepad(std::int64_t frame, int pad, GamepadLayout layout) {
    Entry e;
    e.frame = frame;
    e.kind = Kind::Connect;
    e.pad = pad;
    e.layout = layout;
    return Add(e);
}

ScriptedInput& ScriptedInput::DisconnectGamepad(std::int64_t frame, int pad) {
    Entry e;
    e.frame = frame;
    e.kind = Kind::Disconnect;
    e.pad = pad;
    return Add(e);
}

// Neither the pad's instance id nor the SDL button can be known yet: both depend on the pad that
// is connected under this number at delivery. Only the positional button is stored.
ScriptedInput& ScriptedInput::PadButton(std::int64_t frame, int pad, GamepadButton button, bool down) {
    Entry e;
    e.frame = frame;
    e.kind = Kind::PadEvent;
    e.pad = pad;
    e.isButton = true;
    e.button = button;
    e.event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return Add(e);
}

ScriptedInput& ScriptedInput::PadAxis(std::int64_t frame, int pad, GamepadAxis axis, float value) {
    Entry e;
    e.frame = frame;
    e.kind = Kind::PadEvent;
    e.pad = pad;
    e.event.type = SDL_CONTROLLERAXISMOTION;
    e.event.caxis.axis = SdlAxis(axis);
    // Clamping comes before the cast, since a value beyond 1 would not fit in 16 bits. The scale
    // is 32767 on both sides: LeftY at 1 is flipped and stored as -32767, LeftX at 0.5 becomes
    // 16384.
    float v = std::clamp(value, -1.0f, 1.0f);
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;  // SDL counts y down
    e.event.caxis.value = static_cast<Sint16>(std::lround(v * 32767.0f));
    return Add(e);
}

// ---- delivering ----

void ScriptedInput::Deliver(std::int64_t frame, InputSystem& system) {
    std::vector<Entry> due;
    auto end = entries_.begin();
    while (end != entries_.end() && end->frame <= frame) ++end;
    // The due entries are moved out and erased before any is handled. Each is delivered once, and
    // entries added by code that runs during delivery cannot upset the loop.
    due.assign(entries_.begin(), end);
    entries_.erase(entries_.begin(), end);

    // The window's path: the queue hands them out right after this, in the same step.
    PlatformEvents& queue = PlatformEvents::Current();
    const auto send = [&queue](const SDL_Event& e) { queue.Push(e); };

    for (Entry& entry : due) {
        switch (entry.kind) {
            case Kind::Connect: {
                // The first pad keeps the number; connecting again would overwrite its ids and
                // leave no way to remove it from here.
                if (pads_.count(entry.pad)) {
                    Log::Warning("A scripted pad was connected twice: pad " + std::to_string(entry.pad));
                    break;
                }
                Pad pad;
                pad.layout = entry.layout;
                // The pad has two ids: the instance id, which controller events carry, and the
                // device id, which RemoveDevice takes. The pad is created right here, so a button
                // entry later in the same frame already finds it.
                pad.instance = system.AddGamepad("", entry.layout, &pad.deviceId);
                pads_[entry.pad] = pad;
                break;
            }
            case Kind::Disconnect: {
                auto it = pads_.find(entry.pad);
                // Disconnecting an unknown pad does nothing and gives no warning, unlike a button
                // or axis entry for one.
                if (it == pads_.end()) break;
                system.RemoveDevice(it->second.deviceId);
                pads_.erase(it);
                break;
            }
            case Kind::PadEvent: {
                auto it = pads_.find(entry.pad);
                if (it == pads_.end()) {
                    Log::Warning("A scripted pad event for a pad that is not connected: pad " +
                                 std::to_string(entry.pad));
                    break;
                }
                SDL_Event e = entry.event;
                if (entry.isButton) {
                    e.cbutton.which = it->second.instance;
                    // The position is translated for the layout of the connected pad, so "south"
                    // in a script means the lower face button on either layout.
                    e.cbutton.button = static_cast<Uint8>(InputSystem::SdlButton(entry.button, it->second.layout));
                } else {
                    e.caxis.which = it->second.instance;
                }
                send(e);
                break;
            }
            case Kind::Event: {
                // Points become what SDL would report now: the window and the screen may have
                // changed since the script was written.
                SDL_Event e = entry.event;
                if (entry.place && e.type == SDL_MOUSEMOTION) {
                    ToWindow(entry.at, e.motion.windowID, e.motion.x, e.motion.y);
                } else if (entry.place && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
                    ToWindow(entry.at, e.button.windowID, e.button.x, e.button.y);
                } else if (entry.place) {
                    // Only mouse moves, mouse buttons and fingers carry a point, so this branch is
                    // the fingers. SDL gives touches as fractions of the window with y down: on a
                    // screen 1080 high, y 270 becomes 0.75.
                    e.tfinger.x = entry.at.x / static_cast<float>(Screen::width());
                    e.tfinger.y = 1 - entry.at.y / static_cast<float>(Screen::height());
                }
                send(e);
                break;
            }
        }
    }
}

// ---- JSON ----

bool ScriptedInput::LoadRecord(const void* recordPtr, int index) {
    const auto& r = *static_cast<const nlohmann::json*>(recordPtr);
    const std::string where = "Scripted input record " + std::to_string(index);
    if (!r.is_object()) {
        Log::Error(where + " is not an object; skipped");
        return false;
    }
    const auto frameIt = r.find("frame");
    // A frame such as 3.0 counts as a floating-point number in JSON and is refused, as is a
    // missing or negative one.
    if (frameIt == r.end() || !frameIt->is_number_integer() || frameIt->get<std::int64_t>() < 0) {
        Log::Error(where + " has no frame (a whole number from 0 on); skipped");
        return false;
    }
    const std::int64_t frame = frameIt->get<std::int64_t>();
    // A text field, or empty when it is missing or not text.
    const auto text = [&](const char* key, const char* otherwise = "") {
        const auto it = r.find(key);
        return it != r.end() && it->is_string() ? it->get<std::string>() : std::string(otherwise);
    };
    const std::string type = text("type");
    const auto number = [&](const char* key, float& out) {
        const auto it = r.find(key);
        if (it == r.end() || !it->is_number()) return false;
        out = it->get<float>();
        // The test runs on the float: a value such as 1e60 is valid JSON but infinite as a float,
        // and would spoil the later rounding to integers.
        return std::isfinite(out);
    };
    const auto flag = [&](const char* key, bool& out) {
        const auto it = r.find(key);
        // Only true and false count; 1 or "true" is treated as missing.
        if (it == r.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    // Returns false itself, so a branch can log and leave in one statement.
    const auto fail = [&](const std::string& why) {
        Log::Error(where + " (" + (type.empty() ? std::string("no type") : type) + "): " + why + "; skipped");
        return false;
    };
    float x = 0, y = 0;
    bool down = false;
    if (type == "mouse_move") {
        if (!number("x", x) || !number("y", y)) return fail("needs x and y");
        MouseMove(frame, {x, y});
    } else if (type == "mouse_button") {
        if (!number("x", x) || !number("y", y) || !flag("down", down)) return fail("needs x, y and down");
        int button = SDL_BUTTON_LEFT;
        // The button may be left out and is then the left one, but a name that is present must be
        // known. A misspelt button is refused instead of turning into a left click.
        if (r.contains("button") &&
            (!r["button"].is_string() || !Lookup(kMouseButtons, r["button"].get<std::string>(), button)))
            return fail("unknown button");
        MouseButton(frame, {x, y}, down, button);
    } else if (type == "wheel") {
        if (!number("y", y)) return fail("needs y");
        Wheel(frame, y);
    } else if (type == "key") {
        if (!r.contains("key") || !r["key"].is_string() || !flag("down", down)) return fail("needs key and down");
        // Takes SDL's own key names, such as "Space" or "Left Shift", and compares them without
        // regard to case.
        const SDL_Scancode sc = SDL_GetScancodeFromName(r["key"].get<std::string>().c_str());
        if (sc == SDL_SCANCODE_UNKNOWN) return fail("unknown key");
        Key(frame, sc, down);
    } else if (type == "finger") {
        const std::string phase = text("phase");
        // Any other text falls through to Move here; the next line refuses it before p is used.
        const TouchPhase p = phase == "down" ? TouchPhase::Down : phase == "up" ? TouchPhase::Up : TouchPhase::Move;
        if (phase != "down" && phase != "up" && phase != "move") return fail("phase must be down, move or up");
        if (!number("x", x) || !number("y", y)) return fail("needs x and y");
        if (!r.contains("finger") || !r["finger"].is_number_integer()) return fail("needs a finger number");
        Finger(frame, r["finger"].get<std::int64_t>(), p, {x, y});
    } else if (type == "gamepad_connect" || type == "gamepad_disconnect" || type == "gamepad_button" ||
               type == "gamepad_axis") {
        const auto padIt = r.find("pad");
        // The range is checked on the 64-bit value, because narrowing a large number to int first
        // could turn it into another pad's number.
        if (padIt == r.end() || !padIt->is_number_integer() || padIt->get<std::int64_t>() < 0 ||
            padIt->get<std::int64_t>() > std::numeric_limits<int>::max())
            return fail("needs a pad number (a whole number from 0 on)");
        const int pad = padIt->get<int>();
        if (type == "gamepad_connect") {
            // A missing layout means generic. One that is present but not text reads as empty and
            // is refused below.
            const std::string layout = r.contains("layout") ? text("layout") : std::string("generic");
            if (layout != "generic" && layout != "switch") return fail("layout must be generic or switch");
            ConnectGamepad(frame, pad, layout == "switch" ? GamepadLayout::Switch : GamepadLayout::Generic);
        } else if (type == "gamepad_disconnect") {
            DisconnectGamepad(frame, pad);
        } else if (type == "gamepad_button") {
            int button = 0;
            if (!r.contains("button") || !r["button"].is_string() ||
                !Lookup(kPadButtons, r["button"].get<std::string>(), button))
                return fail("unknown button");
            if (!flag("down", down)) return fail("needs down");
            PadButton(frame, pad, static_cast<GamepadButton>(button), down);
        } else {
            int axis = 0;
            if (!r.contains("axis") || !r["axis"].is_string() || !Lookup(kPadAxes, r["axis"].get<std::string>(), axis))
                return fail("unknown axis");
            float value = 0;
            if (!number("value", value)) return fail("needs a value");
            PadAxis(frame, pad, static_cast<GamepadAxis>(axis), value);
        }
    } else {
        return fail("unknown type");
    }
    return true;
}

// Returns how many records were accepted. They join the entries already waiting, so several
// scripts can be loaded one after another and are merged by frame.
int ScriptedInput::LoadJson(std::string_view text) {
    // The false turns exceptions off: bad text gives a discarded value, which the next line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("The input script is not JSON; nothing was loaded");
        return 0;
    }
    const nlohmann::json* records = &doc;
    // The list may be the whole document or sit under "events". An object without that key reaches
    // the array test below and is refused there.
    if (doc.is_object() && doc.contains("events")) records = &doc["events"];
    if (!records->is_array()) {
        Log::Error("The input script holds no list of events; nothing was loaded");
        return 0;
    }
    int taken = 0, index = 0;
    for (const auto& r : *records)
        if (LoadRecord(&r, index++)) ++taken;
    return taken;
}

// A result of 0 can mean an unreadable file, text that is not JSON or a list without a usable
// record; the log tells them apart.
int ScriptedInput::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("The input script could not be read", path);
        return 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadJson(text.str());
}

}  // namespace Engine
