/*
 * Turns live SDL events into JSON records that stay in memory until they are saved. The
 * constructor subscribes to two signals: one listener remembers the current frame number, the
 * other passes each event to Record together with that number. Record translates the event through
 * the name tables, drops it when there is no name for it, and appends to one list in arrival
 * order. Pad input goes through PadNumber first, which may put a connect record ahead of it.
 * ToJson, Save and Count only read that list.
 */
#include "engine/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/PlatformEvents.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// Defined here so that the JSON library is needed only by the code that builds the records, not by
// users of the class.
struct InputRecorder::Records {
    std::vector<nlohmann::json> list;
};

namespace {

// Null means the script has no name for the button, and Record then drops the event.
const char* MouseButtonName(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "left";
        case SDL_BUTTON_RIGHT: return "right";
        case SDL_BUTTON_MIDDLE: return "middle";
        case SDL_BUTTON_X1: return "back";
        case SDL_BUTTON_X2: return "forward";
        default: return nullptr;
    }
}

const char* PadButtonName(GamepadButton b) {
    switch (b) {
        case GamepadButton::South: return "south";
        case GamepadButton::East: return "east";
        case GamepadButton::West: return "west";
        case GamepadButton::North: return "north";
        case GamepadButton::Select: return "select";
        case GamepadButton::Guide: return "guide";
        case GamepadButton::Start: return "start";
        case GamepadButton::LeftStick: return "leftstick";
        case GamepadButton::RightStick: return "rightstick";
        case GamepadButton::LeftShoulder: return "leftshoulder";
        case GamepadButton::RightShoulder: return "rightshoulder";
        case GamepadButton::DpadUp: return "dpadup";
        case GamepadButton::DpadDown: return "dpaddown";
        case GamepadButton::DpadLeft: return "dpadleft";
        case GamepadButton::DpadRight: return "dpadright";
        default: return nullptr;
    }
}

// Takes SDL's axis number and, like the button tables, answers null for an axis that is not to be
// recorded.
const char* PadAxisName(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "leftx";
        case SDL_CONTROLLER_AXIS_LEFTY: return "lefty";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "rightx";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "righty";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "lefttrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "righttrigger";
        default: return nullptr;
    }
}

// A finger's point in screen pixels, y up (SDL gives fractions of the window, y down).
Vec2 FingerPoint(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

}  // namespace

// The list is created before the subscriptions because both listeners run on this object's state.
// On destruction the members go in reverse order, so the subscriptions are gone before the list
// they write to.
InputRecorder::InputRecorder() : records_(std::make_unique<Records>()) {
    PlatformEvents& events = PlatformEvents::Current();
    // Events are stamped with the frame last announced here, which is 0 until the first step.
    stepSub_ = events.onInputStep.Subscribe([this](std::int64_t frame) { frame_ = frame; });
    eventSub_ = events.onEvent.Subscribe([this](const SDL_Event& e) { Record(frame_, e); });
}

// Defaulted here and not in the header, since the unique_ptr can only delete Records where the
// type is complete.
InputRecorder::~InputRecorder() = default;

std::size_t InputRecorder::Count() const { return records_->list.size(); }

int InputRecorder::PadNumber(std::int32_t instance, std::int64_t frame) {
    // A known pad keeps its number for as long as it stays in the map, so later input adds no
    // second connect record.
    if (auto it = pads_.find(instance); it != pads_.end()) return it->second;
    // A pad first heard of mid-session (plugged in before recording began) is connected
    // in the script just before its first input.
    const int number = static_cast<int>(pads_.size());
    pads_[instance] = number;
    // This appends to the same list as Record, so callers must ask for the number before they push
    // their own record. Otherwise the input would stand ahead of its connect.
    records_->list.push_back({{"frame", frame}, {"type", "gamepad_connect"}, {"pad", number}});
    return number;
}

void InputRecorder::Record(std::int64_t frame, const SDL_Event& e) {
    auto& out = records_->list;
    // Completes a record that has a position. Frame and point are added here, so callers give only
    // the fields special to their event.
    const auto at = [&](nlohmann::json r, Vec2 p) {
        r["frame"] = frame;
        r["x"] = p.x;
        r["y"] = p.y;
        out.push_back(std::move(r));
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are kept as fingers
            at({{"type", "mouse_move"}}, Screen::FromWindowPoint(static_cast<float>(e.motion.x),
                                                                 static_cast<float>(e.motion.y), e.motion.windowID));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const char* name = MouseButtonName(e.button.button);
            if (!name) break;
            at({{"type", "mouse_button"}, {"down", e.type == SDL_MOUSEBUTTONDOWN}, {"button", name}},
               Screen::FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                       e.button.windowID));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            out.push_back({{"frame", frame}, {"type", "wheel"},
                           {"y", e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY}});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys repeat again on replay
            const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
            // SDL gives an empty string for a scancode without a name, and such a key could not be
            // found again by name.
            if (!name || !*name) break;
            out.push_back({{"frame", frame}, {"type", "key"}, {"key", name}, {"down", e.type == SDL_KEYDOWN}});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const char* phase = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "move";
            at({{"type", "finger"}, {"phase", phase}, {"finger", static_cast<std::int64_t>(e.tfinger.fingerId)}},
               FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The added event names a device index, not an instance: the pad is numbered at
            // its first button or stick.
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Only a pad that has already been numbered gets a disconnect record; one that never
            // sent input has no connect to match. Erasing the entry means the same instance would
            // be connected afresh if it sent input again.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                out.push_back({{"frame", frame}, {"type", "gamepad_disconnect"}, {"pad", it->second}});
                pads_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool known = false;
            // The Generic layout turns off the label swap for Nintendo pads, so SDL's A is written
            // as "south" whatever pad it came from.
            const GamepadButton b = InputSystem::PositionalButton(e.cbutton.button, GamepadLayout::Generic, &known);
            const char* name = known ? PadButtonName(b) : nullptr;
            if (!name) break;
            // Asked for only after the name is known, so an unnamed button does not connect a pad
            // in the script.
            const int pad = PadNumber(e.cbutton.which, frame);
            out.push_back({{"frame", frame}, {"type", "gamepad_button"}, {"pad", pad}, {"button", name},
                           {"down", e.type == SDL_CONTROLLERBUTTONDOWN}});
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = PadAxisName(e.caxis.axis);
            if (!name) break;
            const int pad = PadNumber(e.caxis.which, frame);
            // SDL's range is lopsided: -32768 / 32767 is slightly below -1, and the clamp brings
            // it back. A left stick pushed fully up arrives as -32768, becomes -1 here and is
            // stored as 1 after the flip below.
            float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // The script counts stick y up, SDL down.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
            out.push_back({{"frame", frame}, {"type", "gamepad_axis"}, {"pad", pad}, {"axis", name}, {"value", value}});
            break;
        }
        default: break;
    }
}

std::string InputRecorder::ToJson() const {
    // One record a line: a script stays readable and diffable.
    std::string text = "{\"events\": [\n";
    // The comma goes after each record but the last, since JSON allows no trailing one. An empty
    // recording still gives a valid, empty array.
    for (std::size_t i = 0; i < records_->list.size(); ++i)
        text += "  " + records_->list[i].dump() + (i + 1 < records_->list.size() ? ",\n" : "\n");
    text += "]}\n";
    return text;
}

bool InputRecorder::Save(const std::string& path) const {
    // An earlier file at this path is replaced. Binary mode keeps the line ends as "\n" on every
    // platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // A stream that did not open skips the write and lands in the error branch below, as does one
    // whose write set the error state.
    if (file) file << ToJson();
    if (!file) {
        Log::Error("The input recording could not be written", path);
        return false;
    }
    Log::Info("Recorded " + std::to_string(Count()) + " input events", path);
    return true;
}

}  // namespace Engine
