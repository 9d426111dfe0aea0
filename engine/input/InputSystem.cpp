/*
 * Keeps the current state of keys, mice, pads and fingers and turns each change into updates of
 * input actions. Platform events reach Process, which drops those that change nothing, reports the
 * device in use, stores the new state and calls Evaluate with bits for the changed sources.
 * Evaluate reads the bindings back from the stored state, so state must be written before it is
 * called. BeginStep clears per-frame motion and delivers scripted input; EndStep drives virtual
 * mice and pinch gestures. Listeners run inside many of these calls and may change the lists,
 * hence the copies and repeated lookups.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/PlatformEvents.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualMouse.h"

namespace Engine {
namespace {

// Gives the index into MouseState::buttons, which is also the code of a MouseButton binding. SDL
// counts middle before right while this order is left, right, middle, so subtracting one would not
// do. -1 makes Process drop the event.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Gives the index into PadState::axes, or -1 for an axis that is not tracked.
int AxisIndex(Uint8 sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return static_cast<int>(GamepadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY: return static_cast<int>(GamepadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX: return static_cast<int>(GamepadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY: return static_cast<int>(GamepadAxis::RightY);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return static_cast<int>(GamepadAxis::LeftTrigger);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return static_cast<int>(GamepadAxis::RightTrigger);
        default: return -1;
    }
}

float AxisValue(int axis, Sint16 raw) {
    // Raw -32768 would come out slightly below -1, so it is clamped. A stick pushed fully up
    // arrives as -32768 and ends as 1 after the flip.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's stick y grows downwards; ours grows up.
    if (axis == static_cast<int>(GamepadAxis::LeftY) || axis == static_cast<int>(GamepadAxis::RightY)) v = -v;
    // Relies on the triggers standing after the stick axes in GamepadAxis. A trigger has no
    // negative half, so anything below zero counts as not pulled.
    if (axis >= static_cast<int>(GamepadAxis::LeftTrigger)) v = std::max(0.0f, v);
    return v;
}

bool IsNintendo(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return true;
        default: return false;
    }
}

// With this hint on, which is also the fallback when it is unset, SDL names face buttons by their
// printed letter and not by their place. It is asked anew each time, so a changed hint takes
// effect at once.
bool LabelsForNintendo() { return SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE) == SDL_TRUE; }

// How hard one part of a composite binding is pushed. Being a length it is never negative: a part
// reading -0.5 counts as 0.5 towards its own direction.
float Strength(Vec2 v) { return v.Magnitude(); }

}  // namespace

// ---- life ----

InputSystem::InputSystem() : keys_(SDL_NUM_SCANCODES, false), script_(std::make_unique<ScriptedInput>()) {
    // These three devices must exist before the subscriptions below, since Process dereferences
    // the keyboard and touch screen entries without a null check.
    AddDevice({0, InputDeviceKind::Keyboard, "Keyboard", "Keyboard", "/Keyboard"});
    const int mouse = AddDevice({0, InputDeviceKind::Mouse, "Mouse", "Mouse", "/Mouse"});
    AddDevice({0, InputDeviceKind::Touchscreen, "Touchscreen", "Touchscreen", "/Touchscreen"});
    MouseState m;
    m.deviceId = mouse;
    // The system mouse has to be the first entry: mice_.front() stands for it everywhere, and
    // virtual mice are appended behind it.
    mice_.push_back(m);

    // The queue first: its part of the input step (the events) runs before ours.
    PlatformEvents& events = PlatformEvents::Current();
    stepStart_ = events.onInputStep.Subscribe([this](std::int64_t frame) { BeginStep(frame); });
    eventSub_ = events.onEvent.Subscribe([this](const SDL_Event& e) { Process(e); });
    inputHook_ = World::Current().AddHook(World::Hook::Input, [this] { EndStep(); });
    // Pads plugged in before we were made were announced to nobody.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) OpenController(i);
}

InputSystem::~InputSystem() {
    // The hook's callback holds a pointer to this object, so it must not outlive it. The world
    // itself may already be gone by now, in which case there is nothing to remove the hook from.
    if (World* w = World::CurrentOrNull()) w->RemoveHook(inputHook_);
    for (auto& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

InputSystem& InputSystem::Current() { return World::Current().GetSystem<InputSystem>(); }

// For callers that can do without input: gives null when there is no world or the world has no
// input system, where Current goes through World::Current.
InputSystem* InputSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<InputSystem>() : nullptr;
}

// The event goes through PlatformEvents and not straight into Process, which sees it when onEvent
// hands it out, like the other subscribers.
void InputSystem::HandleSdlEvent(const SDL_Event& event) { PlatformEvents::Current().Push(event); }

// ---- devices ----

int InputSystem::AddDevice(InputDevice device) {
    // Whatever id the caller filled in is overwritten. Ids only count up, so one kept after its
    // device left does not come to mean another device.
    device.id = nextDeviceId_++;
    devices_.push_back(device);
    // Callers store the matching pad or mouse state only after this returns. A listener therefore
    // sees the device in the list before Mouse or PadByInstance can find its state.
    onDeviceChange.Invoke(device, InputDeviceChange::Added);  // a copy: listeners may add more
    return device.id;
}

// The pointer leads into devices_ and is good only until a device is added or removed; copy the
// device before calling anything that may do so.
const InputDevice* InputSystem::FindDevice(int id) const {
    for (const auto& d : devices_)
        if (d.id == id) return &d;
    return nullptr;
}

const InputDevice* InputSystem::FirstDeviceOf(InputDeviceKind kind) const {
    for (const auto& d : devices_)
        if (d.kind == kind) return &d;
    return nullptr;
}

std::int32_t InputSystem::AddGamepad(const std::string& name, GamepadLayout layout, int* deviceId) {
    PadState pad;
    // The number comes from a separate counter, not from SDL. Events must carry it in their
    // `which` field to reach this pad through PadByInstance.
    pad.instance = nextScriptedInstance_++;
    pad.layout = layout;
    InputDevice d;
    d.kind = InputDeviceKind::Gamepad;
    d.name = name.empty() ? (layout == GamepadLayout::Switch ? "Switch Controller" : "Gamepad") : name;
    d.displayName = d.name;
    d.path = "/Gamepad" + std::to_string(pad.instance);
    d.layout = layout;
    d.sdlInstance = pad.instance;
    d.isVirtual = true;
    pad.deviceId = AddDevice(d);
    pads_.push_back(pad);
    if (deviceId) *deviceId = pad.deviceId;
    return pad.instance;
}

// Takes SDL's device index, which is only a place in the current joystick list. The instance id
// read after opening is what later events name, so that is what gets stored.
void InputSystem::OpenController(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (PadByInstance(instance)) {  // announced twice
        // SDL counts how often a controller is opened, so this close only takes back the second
        // open and the stored pad keeps working. It can happen when the constructor opens a pad
        // whose added event is still to come.
        SDL_GameControllerClose(controller);
        return;
    }
    PadState pad;
    pad.instance = instance;
    pad.controller = controller;
    pad.layout = IsNintendo(controller) ? GamepadLayout::Switch : GamepadLayout::Generic;
    InputDevice d;
    d.kind = InputDeviceKind::Gamepad;
    // SDL may know neither name nor path, so both have a fallback; the instance id tells such
    // paths apart.
    const char* name = SDL_GameControllerName(controller);
    d.name = name ? name : "Gamepad";
    d.displayName = d.name;
    const char* path = SDL_GameControllerPath(controller);
    d.path = path ? path : "/Gamepad" + std::to_string(instance);
    d.layout = pad.layout;
    d.sdlInstance = instance;
    pad.deviceId = AddDevice(d);
    pads_.push_back(pad);
    Log::Info("Game controller connected: " + d.name);
}

void InputSystem::RemoveDevice(int deviceId) {
    const InputDevice* found = FindDevice(deviceId);
    if (!found) return;
    const InputDevice removed = *found;  // listeners below may change the list
    // Refusing these kinds is what lets Process rely on FirstDeviceOf for the keyboard and touch
    // screen, and other code on mice_.front().
    if (removed.kind != InputDeviceKind::Gamepad && removed.kind != InputDeviceKind::VirtualMouse) {
        Log::Warning("The keyboard, the mouse and the touch screen stay: they cannot be removed", removed.name);
        return;
    }
    std::erase_if(devices_, [deviceId](const InputDevice& d) { return d.id == deviceId; });
    // Let go of whatever the device held, so no action stays pressed by a device that left.
    if (auto pad =
            std::find_if(pads_.begin(), pads_.end(), [deviceId](const PadState& p) { return p.deviceId == deviceId; });
        pad != pads_.end()) {
        if (pad->controller) SDL_GameControllerClose(pad->controller);
        pads_.erase(pad);
        // Evaluated after the erase, so the bindings are read without this pad. An action it held
        // drops to zero unless another device still holds it.
        Evaluate(kPadButton | kPadAxis, deviceId);
    }
    if (auto m = std::find_if(mice_.begin(), mice_.end(),
                              [deviceId](const MouseState& s) { return s.deviceId == deviceId; });
        m != mice_.end()) {
        mice_.erase(m);
        // The pointer's place may change as well, since PointerPosition now chooses among the
        // pointers that remain.
        Evaluate(kPointerPress | kPointerPosition | kMouseButton | kMouseScroll, deviceId);
    }
    std::erase_if(virtualMice_, [deviceId](const Ref<VirtualMouse>& v) { return !v || v->deviceId() == deviceId; });
    // Goes over a copy because a player may register or unregister sets while it reacts.
    for (const auto& entry : std::vector<SetEntry>(sets_))
        if (PlayerInput* p = entry.player.Get()) p->OnDeviceRemoved(deviceId);
    // Told last, when the lists and the actions no longer contain the device.
    onDeviceChange.Invoke(removed, InputDeviceChange::Removed);
}

// The result points into mice_ and goes stale when a mouse is added or removed, so it should not
// be kept across calls that run listeners.
InputSystem::MouseState* InputSystem::Mouse(int deviceId) {
    for (auto& m : mice_)
        if (m.deviceId == deviceId) return &m;
    return nullptr;
}

InputSystem::PadState* InputSystem::PadByInstance(std::int32_t instance) {
    for (auto& p : pads_)
        if (p.instance == instance) return &p;
    return nullptr;
}

// Turns SDL's button number into a place on the pad. For a number not listed here the answer is
// South merely to return something, so a caller that may meet such buttons must check `known`.
GamepadButton InputSystem::PositionalButton(int sdlButton, GamepadLayout layout, bool* known) {
    if (known) *known = true;
    // With labels, a Nintendo pad's A is the right button and its X the top one.
    const bool swapped = layout == GamepadLayout::Switch && LabelsForNintendo();
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return swapped ? GamepadButton::East : GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return swapped ? GamepadButton::South : GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return swapped ? GamepadButton::North : GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return swapped ? GamepadButton::West : GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default:
            if (known) *known = false;
            return GamepadButton::South;
    }
}

// The inverse of PositionalButton, found by trying each SDL button, so the two cannot disagree
// about the label swap. South on a Generic pad gives SDL's A; on a Switch pad with labels it gives
// B.
int InputSystem::SdlButton(GamepadButton positional, GamepadLayout layout) {
    positional = ResolveGamepadButton(positional, layout);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        bool known = false;
        // Unlisted buttons also come back as South, so without the check of `known` they could
        // pass for it. It is read after the call has set it, because && evaluates left to right.
        if (PositionalButton(b, layout, &known) == positional && known) return b;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// ---- virtual mice ----

int InputSystem::AddVirtualMouse(VirtualMouse& owner, Vec2 position) {
    // Counts the virtual mice already present to number the path: the first gets the bare name,
    // the second the name followed by 1.
    int n = 0;
    for (const auto& d : devices_)
        if (d.kind == InputDeviceKind::VirtualMouse) ++n;
    InputDevice d;
    d.kind = InputDeviceKind::VirtualMouse;
    d.name = VirtualMouse::kDeviceName;
    d.displayName = "Virtual Mouse";
    d.path = "/" + std::string(VirtualMouse::kDeviceName) + (n ? std::to_string(n) : "");
    d.isVirtual = true;
    MouseState m;
    m.deviceId = AddDevice(d);
    // The starting place is not a move: neither delta nor moveCounter_ changes, and the mouse gets
    // its turn in that order with its first MoveVirtualMouse.
    m.position = position;
    mice_.push_back(m);
    virtualMice_.emplace_back(&owner);
    return m.deviceId;
}

void InputSystem::MoveVirtualMouse(int deviceId, Vec2 position) {
    MouseState* m = Mouse(deviceId);
    // A move to the same place is ignored, so a resting virtual mouse does not take the pointer
    // back from the system mouse.
    if (!m || m->position == position) return;
    // Taken before the position is overwritten, and added up until BeginStep clears it: moves from
    // 10 to 15 and then to 12 leave a delta of 2.
    m->delta += position - m->position;
    m->position = position;
    m->moved = ++moveCounter_;
    // Only the general pointer bits are raised. MousePosition and MouseDelta bindings read the
    // system mouse alone, so they have not changed.
    Evaluate(kPointerPosition | kPointerDelta, deviceId);
}

void InputSystem::SetVirtualMouseButton(int deviceId, int button, bool down) {
    MouseState* m = Mouse(deviceId);
    if (!m || button < 0 || button >= 5 || m->buttons[button] == down) return;
    m->buttons[button] = down;
    // Button 0 is the one that also counts as pressing the pointer.
    Evaluate(kMouseButton | (button == 0 ? kPointerPress : 0u), deviceId);
}

// ---- reading ----

Vec2 InputSystem::PointerPosition() const {
    // The system mouse until another pointer moves later than it.
    Vec2 at = mice_.front().position;
    // The move stamps all come from one counter, so the highest is the latest. With the system
    // mouse at 7, a virtual mouse at 9 and the finger at 8, the virtual mouse gives the position.
    std::uint64_t latest = mice_.front().moved;
    for (std::size_t i = 1; i < mice_.size(); ++i)
        if (mice_[i].moved > latest) {
            latest = mice_[i].moved;
            at = mice_[i].position;
        }
    // Whether the finger is still down does not matter: after a tap the pointer stays where the
    // finger was until a mouse moves.
    if (primary_.moved > latest) at = primary_.position;
    return at;
}

// Pressed while the primary finger or the left button of at least one mouse is down, so letting go
// of one of two keeps it pressed.
bool InputSystem::IsPointerPressed() const {
    if (primary_.down) return true;
    for (const auto& m : mice_)
        if (m.buttons[0]) return true;
    return false;
}

bool InputSystem::IsKeyHeld(int sdlScancode) const {
    // The range check lets a binding carry a code that is no scancode; it simply reads as not
    // held.
    return sdlScancode >= 0 && sdlScancode < static_cast<int>(keys_.size()) && keys_[sdlScancode];
}

bool InputSystem::IsGamepadButtonHeld(GamepadButton button) const {
    for (const auto& p : pads_) {
        // Resolved for each pad separately, since the same request can mean a different place on
        // another layout.
        const int i = static_cast<int>(ResolveGamepadButton(button, p.layout));
        if (i >= 0 && i < kGamepadPhysicalButtons && p.buttons[i]) return true;
    }
    return false;
}

Vec2 InputSystem::StickOf(const PadState& pad, GamepadStick stick) const {
    const int x =
        stick == GamepadStick::Left ? static_cast<int>(GamepadAxis::LeftX) : static_cast<int>(GamepadAxis::RightX);
    // Relies on each stick's Y standing directly after its X in GamepadAxis.
    Vec2 v{pad.axes[x], pad.axes[x + 1]};
    const float len = v.Magnitude();
    // The dead zone is a circle, so it treats diagonals like straight pushes. Returning here also
    // keeps a centred stick of length 0 from reaching the division below.
    if (len <= stickDeadZoneMin) return {};
    const float span = std::max(1e-4f, stickDeadZoneMax - stickDeadZoneMin);
    // Rescales so that the value starts from 0 at the inner edge instead of jumping. With a dead
    // zone from 0.2 to 0.9, a push of 0.55 gives (0.55 - 0.2) / 0.7 = 0.5, in the same direction.
    // The floor on the span keeps equal limits from dividing by zero.
    const float scaled = std::clamp((len - stickDeadZoneMin) / span, 0.0f, 1.0f);
    return v * (scaled / len);
}

// The stick pushed furthest wins. Sticks are not added up, so two pads cannot exceed full strength
// or cancel each other.
Vec2 InputSystem::GamepadStickValue(GamepadStick stick) const {
    Vec2 best;
    for (const auto& p : pads_) {
        const Vec2 v = StickOf(p, stick);
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

// In the order the fingers came down, since new ones are appended and lifted ones erased.
std::vector<Vec2> InputSystem::TouchPositions() const {
    std::vector<Vec2> out;
    out.reserve(fingers_.size());
    for (const auto& f : fingers_) out.push_back(f.position);
    return out;
}

// Reads the value from stored state as a Vec2, whatever the source. Buttons and other single
// values use x and leave y at 0; a source that is absent or incomplete reads as zero.
Vec2 InputSystem::ReadBinding(const InputBinding& b) const {
    Vec2 v;
    const auto bit = [](bool on) { return Vec2{on ? 1.0f : 0.0f, 0}; };
    switch (b.source) {
        case InputSource::None: break;
        case InputSource::PointerPosition: v = PointerPosition(); break;
        case InputSource::PointerDelta:
            // Motion of all mice and the primary finger is added up, unlike the position, which
            // comes from one pointer only.
            for (const auto& m : mice_) v += m.delta;
            v += primary_.delta;
            break;
        case InputSource::PointerPress: v = bit(IsPointerPressed()); break;
        case InputSource::MousePosition: v = mice_.front().position; break;
        case InputSource::MouseDelta: v = mice_.front().delta; break;
        case InputSource::MouseButton: {
            bool held = false;
            if (b.code >= 0 && b.code < 5)
                for (const auto& m : mice_) held = held || m.buttons[b.code];
            v = bit(held);
            break;
        }
        case InputSource::MouseScroll:
            for (const auto& m : mice_) v += m.scroll;
            // The chosen direction is moved into x, where single values are read.
            if (b.code == InputBinding::kScrollVertical) v = {v.y, 0};
            if (b.code == InputBinding::kScrollSideways) v = {v.x, 0};
            break;
        case InputSource::Key: v = bit(IsKeyHeld(b.code)); break;
        case InputSource::GamepadButton: v = bit(IsGamepadButtonHeld(static_cast<GamepadButton>(b.code))); break;
        case InputSource::GamepadStick: v = GamepadStickValue(static_cast<GamepadStick>(b.code)); break;
        case InputSource::GamepadTrigger: {
            const int axis =
                b.code == 0 ? static_cast<int>(GamepadAxis::LeftTrigger) : static_cast<int>(GamepadAxis::RightTrigger);
            float best = 0;
            for (const auto& p : pads_) best = std::max(best, p.axes[axis]);
            v = {best, 0};
            break;
        }
        case InputSource::GamepadDpad: {
            const auto held = [this](GamepadButton g) { return IsGamepadButtonHeld(g) ? 1.0f : 0.0f; };
            // Opposite directions cancel: left and right held together give 0.
            v = {held(GamepadButton::DpadRight) - held(GamepadButton::DpadLeft),
                 held(GamepadButton::DpadUp) - held(GamepadButton::DpadDown)};
            break;
        }
        case InputSource::TouchPosition: v = primary_.position; break;
        case InputSource::TouchDelta: v = primary_.delta; break;
        case InputSource::TouchPress: v = bit(primary_.down); break;
        case InputSource::TouchCount: v = {static_cast<float>(fingers_.size()), 0}; break;
        case InputSource::Axis1D:
            // The first part pulls down and the second pushes up; both held equally hard give 0.
            if (b.parts.size() >= 2) v = {Strength(ReadBinding(b.parts[1])) - Strength(ReadBinding(b.parts[0])), 0};
            break;
        case InputSource::Vector2D:
            // The parts come in the order up, down, left, right, so x is part 3 minus part 2 and y
            // is part 0 minus part 1.
            if (b.parts.size() >= 4) {
                v = {Strength(ReadBinding(b.parts[3])) - Strength(ReadBinding(b.parts[2])),
                     Strength(ReadBinding(b.parts[0])) - Strength(ReadBinding(b.parts[1]))};
                // Keeps diagonals from being stronger than straight pushes: (1, 1) has length 1.41
                // and becomes about (0.71, 0.71). Shorter values keep their length, so half a push
                // stays half.
                if (const float len = v.Magnitude(); len > 1) v = v / len;
            }
            break;
    }
    // Applied last, on top of the scales its parts applied in their own calls. A negative scale on
    // a part does not turn it round, since Strength takes only the length; one on the composite
    // does.
    return Vec2::Scale(v, b.scale);
}

// Tells Evaluate which changes concern a binding. The bits must match what ReadBinding reads for
// the same source; a composite has the bits of all its parts.
std::uint32_t InputSystem::SourcesOf(const InputBinding& b) {
    switch (b.source) {
        case InputSource::None: return 0;
        case InputSource::PointerPosition: return kPointerPosition;
        case InputSource::PointerDelta: return kPointerDelta;
        case InputSource::PointerPress: return kPointerPress;
        case InputSource::MousePosition: return kMousePosition;
        case InputSource::MouseDelta: return kMouseDelta;
        case InputSource::MouseButton: return kMouseButton;
        case InputSource::MouseScroll: return kMouseScroll;
        case InputSource::Key: return kKey;
        case InputSource::GamepadButton:
        case InputSource::GamepadDpad: return kPadButton;
        case InputSource::GamepadStick:
        case InputSource::GamepadTrigger: return kPadAxis;
        case InputSource::TouchPosition: return kTouchPosition;
        case InputSource::TouchDelta: return kTouchDelta;
        case InputSource::TouchPress: return kTouchPress;
        case InputSource::TouchCount: return kTouchCount;
        case InputSource::Axis1D:
        case InputSource::Vector2D: {
            std::uint32_t bits = 0;
            for (const auto& p : b.parts) bits |= SourcesOf(p);
            return bits;
        }
    }
    return 0;
}

// ---- listeners ----

void InputSystem::Register(const std::shared_ptr<InputActionSet>& set, PlayerInput* player) {
    if (!set) return;
    for (auto& e : sets_)
        if (e.set.lock() == set) {
            // A set is listed once. Registering it again only changes its player, also to none
            // when null is passed.
            e.player = player;
            return;
        }
    // The entry holds the set weakly, so registering does not keep it alive.
    sets_.push_back({set, Ref<PlayerInput>(player)});
}

void InputSystem::Unregister(const InputActionSet* set) {
    std::erase_if(sets_, [set](const SetEntry& e) {
        auto s = e.set.lock();
        // Clears out entries whose set has died along with the one asked for.
        return !s || s.get() == set;
    });
}

void InputSystem::Register(const std::shared_ptr<PinchGesture>& gesture) {
    if (!gesture) return;
    for (const auto& g : gestures_)
        if (g.lock() == gesture) return;
    gestures_.push_back(gesture);
}

void InputSystem::Unregister(const PinchGesture* gesture) {
    std::erase_if(gestures_, [gesture](const std::weak_ptr<PinchGesture>& g) {
        auto s = g.lock();
        return !s || s.get() == gesture;
    });
}

// Process calls this before it stores a press, so a player can switch to the device before the
// press is evaluated for its actions.
void InputSystem::DeviceUsed(int deviceId) {
    const InputDevice* d = FindDevice(deviceId);
    if (!d) return;
    const InputDevice device = *d;  // switching may add or drop devices
    for (const auto& entry : std::vector<SetEntry>(sets_))
        if (PlayerInput* p = entry.player.Get()) p->OnDeviceUsed(device);
}

// Recomputes the actions after a change of state. `changed` holds the source bits that changed,
// and deviceId is only passed on to the actions, 0 where no single device is the cause.
void InputSystem::Evaluate(std::uint32_t changed, int deviceId) {
    World* w = World::CurrentOrNull();
    const double time = w ? w->clock().time : 0.0;
    const std::int64_t frame = w ? w->clock().frameCount : 0;
    // Listeners may add or drop sets and actions: work on a snapshot that keeps them alive.
    std::vector<std::shared_ptr<InputActionSet>> sets;
    sets.reserve(sets_.size());
    // Disabled or dead sets are left out here, once per call. Actions are checked in the loop
    // below, so one that is disabled by an earlier action's listener is skipped.
    for (const auto& e : sets_)
        if (auto s = e.set.lock(); s && s->enabled()) sets.push_back(std::move(s));
    for (const auto& set : sets) {
        const std::vector<std::shared_ptr<InputAction>> actions = set->actions();
        for (const auto& action : actions) {
            if (!action->enabled()) continue;
            Vec2 value;
            bool touched = false;
            if (action->type() == InputActionType::PassThrough) {
                // A pass-through action takes the first binding whose source has changed, even
                // when another is pushed harder. When none has changed, the value stays zero and
                // `touched` stays false.
                for (const auto& b : action->bindings())
                    if (SourcesOf(b) & changed) {
                        value = ReadBinding(b);
                        touched = true;
                        break;
                    }
            } else {
                // Other actions take the strongest binding, changed or not. With a key held at 1
                // and a stick moved to 0.4 the value stays 1, while `touched` still reports the
                // stick.
                for (const auto& b : action->bindings()) {
                    const Vec2 r = ReadBinding(b);
                    if (r.SqrMagnitude() > value.SqrMagnitude()) value = r;
                    touched = touched || (SourcesOf(b) & changed);
                }
            }
            // Called for untouched actions too, so the flag is what tells a real zero from no
            // news.
            action->Apply(value, touched, time, frame, deviceId);
        }
    }
}

// ---- events ----

void InputSystem::MoveSystemMouse(Vec2 at) {
    MouseState& m = mice_.front();
    // The first position has nothing to be measured from; without this check a mouse first seen at
    // (400, 300) would report a jump of that size.
    if (m.seen) m.delta += at - m.position;
    m.seen = true;
    m.position = at;
    m.moved = ++moveCounter_;
    Evaluate(kPointerPosition | kPointerDelta | kMousePosition | kMouseDelta, m.deviceId);
}

void InputSystem::ReleaseAll(bool fingersToo) {
    std::fill(keys_.begin(), keys_.end(), false);
    mice_.front().buttons = {};  // virtual mice follow their pads
    // The bits are raised without checking what was held; pads are not touched at all.
    std::uint32_t changed = kKey | kMouseButton | kPointerPress;
    // Fingers are let go only on request, and losing the focus does not ask for it.
    if (fingersToo && !fingers_.empty()) {
        fingers_.clear();
        primary_.down = false;
        changed |= kTouchPress | kTouchCount;
    }
    Evaluate(changed, 0);
}

void InputSystem::Process(const SDL_Event& e) {
    // Neither lookup is checked for null: the constructor adds both devices and RemoveDevice
    // refuses to drop them.
    const int keyboard = FirstDeviceOf(InputDeviceKind::Keyboard)->id;
    const int mouse = mice_.front().deviceId;
    const int touch = FirstDeviceOf(InputDeviceKind::Touchscreen)->id;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int sc = e.key.keysym.scancode;
            // Scancode 0 is SDL's unknown key, shared by keys it cannot name.
            if (sc <= 0 || sc >= static_cast<int>(keys_.size())) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;
            // A key already in this state changes nothing. That covers a key-up that still arrives
            // after ReleaseAll has let the key go.
            if (keys_[sc] == down) break;
            // Only a press counts as use, so letting a key go after changing to a pad does not
            // switch back.
            if (down) DeviceUsed(keyboard);
            keys_[sc] = down;
            Evaluate(kKey, keyboard);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come on their own
            const Vec2 at = Screen::FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.windowID);
            // `seen` lets the first motion through even if it happens to match the starting
            // position.
            if (at == mice_.front().position && mice_.front().seen) break;
            DeviceUsed(mouse);
            MoveSystemMouse(at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int index = MouseButtonIndex(e.button.button);
            if (index < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) DeviceUsed(mouse);
            const Vec2 at = Screen::FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID);
            // The press carries its own position. Moving first means that actions reading the
            // pointer during the press find it where the click happened.
            if (at != mice_.front().position || !mice_.front().seen) MoveSystemMouse(at);
            // Taken only now, because the calls above run listeners that may add a virtual mouse
            // and so move the vector's contents.
            MouseState& ms = mice_.front();
            if (ms.buttons[index] == down) break;
            ms.buttons[index] = down;
            Evaluate(kMouseButton | (index == 0 ? kPointerPress : 0u), mouse);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            Vec2 wheel{e.wheel.preciseX, e.wheel.preciseY};
            // Falls back to whole steps when the precise values are both zero.
            if (wheel.x == 0 && wheel.y == 0) wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel = -wheel;
            if (wheel == Vec2{}) break;
            DeviceUsed(mouse);
            // Added up, as several wheel events can fall into one frame; BeginStep clears the sum.
            mice_.front().scroll += wheel;
            Evaluate(kMouseScroll, mouse);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse comes on its own
            // SDL gives fractions with y down, here turned into pixels with y up: 0.25 from the
            // top of a 1080 high screen becomes 810.
            const Vec2 at{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
            const std::int64_t id = e.tfinger.fingerId;
            auto finger = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
            // The id alone is not enough, as primary_ keeps the last finger's id after it has
            // lifted.
            const bool isPrimary = primary_.down && primary_.finger == id;
            if (e.type == SDL_FINGERDOWN) {
                if (finger != fingers_.end()) break;  // already down
                DeviceUsed(touch);
                fingers_.push_back({id, at});
                std::uint32_t changed = kTouchCount;
                // The first finger becomes the primary one and stays so until it lifts. Others
                // already down do not take over then; the next finger to come down does.
                if (!primary_.down) {
                    primary_.down = true;
                    primary_.finger = id;
                    if (primary_.position != at) {
                        primary_.delta = {};  // a new touch does not travel from the last one
                        primary_.position = at;
                        changed |= kTouchPosition | kPointerPosition;
                    }
                    // Stamped even when the place is the same as last time, so a tap always takes
                    // the pointer over from a mouse.
                    primary_.moved = ++moveCounter_;
                    changed |= kTouchPress | kPointerPress | kTouchPosition | kPointerPosition;
                }
                Evaluate(changed, touch);
                break;
            }
            if (finger == fingers_.end()) break;
            std::uint32_t changed = 0;
            // An up event may carry a new position too. It is evaluated as motion first, so the
            // release below happens at the finger's last place.
            if (finger->position != at) {
                finger->position = at;
                if (isPrimary) {
                    primary_.delta += at - primary_.position;
                    primary_.position = at;
                    primary_.moved = ++moveCounter_;
                    changed |= kTouchPosition | kTouchDelta | kPointerPosition | kPointerDelta;
                }
            }
            if (changed) Evaluate(changed, touch);
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(
                    std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }));
                changed = kTouchCount;
                if (isPrimary) {
                    // The position stays, so pointer actions can still read where the finger left.
                    primary_.down = false;
                    changed |= kTouchPress | kPointerPress;
                }
                Evaluate(changed, touch);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (PadState* pad = PadByInstance(e.cdevice.which)) {
                // Copied out because RemoveDevice erases the pad this pointer leads to.
                const int id = pad->deviceId;
                if (const InputDevice* d = FindDevice(id)) Log::Info("Game controller disconnected: " + d->name);
                RemoveDevice(id);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadState* pad = PadByInstance(e.cbutton.which);
            if (!pad) break;
            bool known = false;
            const GamepadButton b = PositionalButton(e.cbutton.button, pad->layout, &known);
            if (!known) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const int i = static_cast<int>(b);
            if (pad->buttons[i] == down) break;
            const int id = pad->deviceId;
            if (down) DeviceUsed(id);
            // Looked up again, since DeviceUsed runs players that may add or remove pads, which
            // would leave the earlier pointer dangling.
            if (PadState* p = PadByInstance(e.cbutton.which)) p->buttons[i] = down;
            Evaluate(kPadButton, id);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadState* pad = PadByInstance(e.caxis.which);
            if (!pad) break;
            const int axis = AxisIndex(e.caxis.axis);
            if (axis < 0) break;
            const float v = AxisValue(axis, e.caxis.value);
            if (pad->axes[axis] == v) break;
            const int id = pad->deviceId;
            // Resting sticks drift a little: only a clear push counts as using the pad.
            if (std::abs(v) > 0.5f) DeviceUsed(id);
            // A new lookup for the same reason as with buttons.
            if (PadState* p = PadByInstance(e.caxis.which)) p->axes[axis] = v;
            Evaluate(kPadAxis, id);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys and buttons let go while another window has the focus never come back up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(false);
            break;
        default: break;
    }
}

void InputSystem::BeginStep(std::int64_t frame) {
    // Motion and wheel count per frame.
    for (auto& m : mice_) {
        // Position and buttons are kept; only what counts per frame starts again from zero.
        m.delta = {};
        m.scroll = {};
    }
    primary_.delta = {};
    // Without this, an action bound to motion would keep last frame's value when no new event
    // arrives.
    Evaluate(kPointerDelta | kMouseDelta | kMouseScroll | kTouchDelta, 0);
    // Comes after the clearing, which would otherwise wipe the motion and wheel the script sets
    // for this frame.
    script_->Deliver(frame, *this);
}

void InputSystem::EndStep() {
    std::erase_if(virtualMice_, [](const Ref<VirtualMouse>& v) { return !v; });
    // Unscaled time, so a virtual mouse keeps its speed when the game is slowed down or paused.
    const float dt = World::CurrentOrNull() ? World::Current().clock().unscaledDeltaTime : 0.0f;
    // Driving one mouse may add or remove others, so the loop runs over a copy and checks that
    // each one still exists when its turn comes.
    for (const auto& ref : std::vector<Ref<VirtualMouse>>(virtualMice_))
        if (VirtualMouse* vm = ref.Get(); vm && vm->isActiveAndEnabled()) vm->Drive(*this, dt);

    std::erase_if(gestures_, [](const std::weak_ptr<PinchGesture>& g) { return g.expired(); });
    if (!gestures_.empty()) {
        // Gestures are updated once per step with all fingers together, also with an empty list,
        // which is how they learn that the last finger has gone.
        const std::vector<Vec2> touches = TouchPositions();
        // The longer side of the screen, so the size passed on is the same in portrait and
        // landscape.
        const float size = static_cast<float>(std::max(Screen::width(), Screen::height()));
        for (const auto& g : std::vector<std::weak_ptr<PinchGesture>>(gestures_))
            if (auto gesture = g.lock()) gesture->Update(touches, size);
    }
}

}  // namespace Engine
