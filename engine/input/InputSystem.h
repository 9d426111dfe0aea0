#pragma once
// The world's input: raw SDL events (keyboard, mouse, fingers, game controllers) become
// device state, and every enabled action set is re-read after each event. One per world,
// made on first use.
//
// Events come from the world's PlatformEvents queue (the window's, pushed by the application,
// and scripted ones, pushed by ScriptedInput at their frames) and are handled in the frame's
// input step, in arrival order, so everything they cause (action notices, control-scheme
// changes) happens inside the frame they belong to, on that frame's clock. After the events,
// virtual mice follow their pads and pinch gestures are updated.
//
// Screen points are pixels with y up from the bottom, as everywhere in the engine.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PinchGesture.h"

namespace Engine {

class PlayerInput;
class ScriptedInput;
class VirtualMouse;

enum class InputDeviceChange { Added, Removed };

class InputSystem {
public:
    InputSystem();  // joins the current world's frame and its platform events
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem& Current();
    static InputSystem* Find();

    // Pushes the event on the world's PlatformEvents queue, the path of the window's events:
    // it is handled in the next input step (and reaches the UI's event system too).
    void HandleSdlEvent(const SDL_Event& event);
    // Events to deliver at given frames (the world's frame count: the first Step is frame 1).
    ScriptedInput& script() { return *script_; }

    // ---- devices ----
    const std::vector<InputDevice>& devices() const { return devices_; }
    const InputDevice* FindDevice(int id) const;
    const InputDevice* FirstDeviceOf(InputDeviceKind kind) const;
    // A pad without a driver (scripted input, tools). Controller events whose `which` is the
    // returned instance id reach it. The device id goes to deviceId when given.
    std::int32_t AddGamepad(const std::string& name, GamepadLayout layout, int* deviceId = nullptr);
    // Removes a pad or a virtual mouse (what it held is released first).
    void RemoveDevice(int deviceId);
    Event<const InputDevice&, InputDeviceChange> onDeviceChange;

    // ---- state ----
    Vec2 PointerPosition() const;
    bool IsPointerPressed() const;
    bool IsKeyHeld(int sdlScancode) const;
    bool IsGamepadButtonHeld(GamepadButton button) const;  // on any pad
    Vec2 GamepadStickValue(GamepadStick stick) const;      // the strongest pad's, dead zone applied
    // Fingers down, in the order they touched.
    int TouchCount() const { return static_cast<int>(fingers_.size()); }
    std::vector<Vec2> TouchPositions() const;
    // The primary touch: the first finger that touched while no primary was down; it ends
    // when that finger lifts, and the next finger that touches becomes primary.
    bool IsPrimaryTouchDown() const { return primary_.down; }
    Vec2 PrimaryTouchPosition() const { return primary_.position; }
    Vec2 ReadBinding(const InputBinding& binding) const;

    // Stick dead zone (radial): below min reads 0, from max on reads full.
    float stickDeadZoneMin = 0.125f;
    float stickDeadZoneMax = 0.925f;

    // ---- what listens ----
    // Sets are held weakly: one that dies drops out. player: the set's owner, told of the
    // devices being used (control-scheme switching).
    void Register(const std::shared_ptr<InputActionSet>& set, PlayerInput* player = nullptr);
    void Unregister(const InputActionSet* set);
    void Register(const std::shared_ptr<PinchGesture>& gesture);
    void Unregister(const PinchGesture* gesture);

    // SDL controller buttons and positions on a pad of the layout. SDL reports Nintendo face
    // buttons by their labels unless told otherwise; both directions take that into account.
    static GamepadButton PositionalButton(int sdlButton, GamepadLayout layout, bool* known = nullptr);
    static int SdlButton(GamepadButton positional, GamepadLayout layout);

private:
    friend class VirtualMouse;
    friend class ScriptedInput;

    enum SourceBit : std::uint32_t {
        kPointerPosition = 1u << 0,
        kPointerDelta = 1u << 1,
        kPointerPress = 1u << 2,
        kMousePosition = 1u << 3,
        kMouseDelta = 1u << 4,
        kMouseButton = 1u << 5,
        kMouseScroll = 1u << 6,
        kKey = 1u << 7,
        kPadButton = 1u << 8,
        kPadAxis = 1u << 9,
        kTouchPosition = 1u << 10,
        kTouchDelta = 1u << 11,
        kTouchPress = 1u << 12,
        kTouchCount = 1u << 13,
    };
    struct MouseState {
        int deviceId = 0;
        Vec2 position, delta, scroll;
        std::array<bool, 5> buttons{};
        std::uint64_t moved = 0;  // order of the last move among all pointers
        bool seen = false;        // the first position has no motion before it
    };
    struct Finger {
        std::int64_t id = 0;
        Vec2 position;
    };
    struct PrimaryTouch {
        bool down = false;
        std::int64_t finger = 0;
        Vec2 position, delta;
        std::uint64_t moved = 0;
    };
    struct PadState {
        int deviceId = 0;
        std::int32_t instance = -1;
        SDL_GameController* controller = nullptr;  // null for pads without a driver
        GamepadLayout layout = GamepadLayout::Generic;
        std::array<bool, kGamepadPhysicalButtons> buttons{};
        std::array<float, kGamepadAxes> axes{};
    };
    struct SetEntry {
        std::weak_ptr<InputActionSet> set;
        Ref<PlayerInput> player;
    };

    void BeginStep(std::int64_t frame);
    void EndStep();
    void Process(const SDL_Event& e);
    void Evaluate(std::uint32_t changed, int deviceId);
    void DeviceUsed(int deviceId);
    int AddDevice(InputDevice device);
    void OpenController(int joystickIndex);
    static std::uint32_t SourcesOf(const InputBinding& b);
    Vec2 StickOf(const PadState& pad, GamepadStick stick) const;
    MouseState* Mouse(int deviceId);
    PadState* PadByInstance(std::int32_t instance);
    void ReleaseAll(bool fingersToo);
    void MoveSystemMouse(Vec2 at);

    // Virtual mice (called by their components during the input step).
    int AddVirtualMouse(VirtualMouse& owner, Vec2 position);
    void MoveVirtualMouse(int deviceId, Vec2 position);
    void SetVirtualMouseButton(int deviceId, int button, bool down);

    std::vector<InputDevice> devices_;
    std::vector<MouseState> mice_;  // the system mouse first, then virtual mice
    std::vector<Finger> fingers_;
    PrimaryTouch primary_;
    std::vector<PadState> pads_;
    std::vector<bool> keys_;
    std::uint64_t moveCounter_ = 0;
    int nextDeviceId_ = 1;
    std::int32_t nextScriptedInstance_ = 1 << 24;

    std::vector<SetEntry> sets_;
    std::vector<std::weak_ptr<PinchGesture>> gestures_;
    std::vector<Ref<VirtualMouse>> virtualMice_;
    std::unique_ptr<ScriptedInput> script_;

    Subscription stepStart_, eventSub_;
    int inputHook_ = 0;
};

}  // namespace Engine
