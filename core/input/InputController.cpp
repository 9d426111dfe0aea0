/*
 * Turns input actions into pointer state and into press, hold, release and back notices. Awake
 * finds or creates a PlayerInput and Init subscribes the handlers to its actions; Detach undoes
 * those subscriptions before a rebinding and at destruction. Update samples the pointer each frame
 * and times the touch hold, while the action handlers change the press flags at once and send
 * their notices either directly or through a short frame sequence. The stop keys gate back presses
 * here, and other consumers ask IsActive for themselves.
 */
#include "core/input/InputController.h"

#include <algorithm>
#include <cctype>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/input/DefaultInputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "foundation/canvasviews/ViewsBackInput.h"

namespace Game {
namespace {

bool ContainsIgnoreCase(const std::string& text, std::string_view part) {
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        // The casts matter: tolower is undefined for negative char values, which non-ASCII bytes
        // can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

}  // namespace

InputController::InputController() = default;

// Templates are copied before they come alive: only the settings travel, never the bindings
// to another player's actions.
InputController::InputController(const InputController& other)
    : Engine::Component(other),
      Quellis::Utils::ServiceLocatorPattern::IService(other),
      playerInput(other.playerInput),
      cursorController(other.cursorController),
      wasCursorOverUITimeframe(other.wasCursorOverUITimeframe),
      grabHoldTime(other.grabHoldTime) {}

// ---- life ----

void InputController::Awake() {
    Engine::PlayerInput* input = playerInput.Get();
    if (!input) {
        // Without a configured input, one on the same object is preferred to a new one, and the
        // default actions are set only if it has none.
        input = gameObject().GetComponent<Engine::PlayerInput>();
        if (!input) input = gameObject().AddComponent<Engine::PlayerInput>();
        if (!input->actions()) input->SetActions(Engine::DefaultInputActions());
        playerInput = input;
    }
    Init(input);
    // Update, UpdateCursor, OnGrab and OnRelease branch on this flag, which Init does not set.
    isUsingTouch = true;
    // Canvas views reach this service through their own hook: they join onBack like any
    // other screen, in the order they subscribe, and share the back token.
    Engine::Ref<InputController> self(this);
    // Both callbacks hold a Ref instead of a bare this, so a call after the service is gone yields
    // an empty subscription or false.
    viewsConnection = Quellis::CanvasViews::ViewsBackInput::Current().Connect(
        [self](std::function<void()> callback) {
            InputController* s = self.Get();
            return s ? s->onBack.Subscribe(std::move(callback)) : Engine::Subscription{};
        },
        [self] { return self && self->ConsumeBack(); });
}

void InputController::OnDestroy() {
    Detach();
    if (auto* views = Quellis::CanvasViews::ViewsBackInput::Find()) views->Disconnect(viewsConnection);
}

void InputController::Init(Engine::PlayerInput* input) {
    // Must run while boundPlayerInput still names the old input; afterwards its controls-changed
    // subscription could no longer be found and removed.
    Detach();
    boundPlayerInput = input;
    if (input) {
        // The actions are kept as weak pointers. One that is missing only logs a warning below,
        // and the code that uses it then skips its work.
        cameraMovementAction = FindAction("CameraMovement");
        cursorPositionAction = FindAction("CursorPosition");
        cursorDeltaAction = FindAction("CursorDelta");
        grabAction = FindAction("Grab");
        releaseAction = FindAction("Release");
        backAction = FindAction("Back");
        for (const char* name : {"CameraMovement", "CursorPosition", "CursorDelta", "Grab", "Release", "Back"})
            if (!FindAction(name))
                Engine::Log::Warning(std::string("The player's actions have no \"") + name + "\"", GetName());
        controlsChangedId =
            input->onControlsChanged.Subscribe(*this, [this](Engine::PlayerInput&) { OnControlsChanged(); });
    }
    controlScheme = ControlScheme::MobileTouch;
    // Sent even when input is null, and before the action handlers are attached.
    onControlSchemeChanged.Invoke(controlScheme);
    if (!input) return;

    // Records which of the two events each handler joined, because Detach has to remove the id
    // from that same event.
    const auto attach = [this](const std::weak_ptr<Engine::InputAction>& weak, bool cancel, auto handler) {
        auto action = weak.lock();
        if (!action) return;
        auto& event = cancel ? action->canceled : action->performed;
        actionHandlers.push_back({action, cancel, event.Subscribe(*this, handler)});
    };
    attach(grabAction, false, [this](const Engine::InputActionContext&) { OnGrab(); });
    attach(releaseAction, false, [this](const Engine::InputActionContext&) { OnRelease(); });
    attach(backAction, false, [this](const Engine::InputActionContext&) { OnBack(); });
    attach(cameraMovementAction, false,
           [this](const Engine::InputActionContext& c) { cameraMovementVector = c.ReadVec2(); });
    // Without this reset the camera vector would keep its last value after the control is let go.
    attach(cameraMovementAction, true, [this](const Engine::InputActionContext&) { cameraMovementVector = {}; });
}

// Can be called repeatedly: the list is emptied and the id zeroed, so a second call finds nothing
// to remove.
void InputController::Detach() {
    for (const auto& h : actionHandlers)
        if (auto action = h.action.lock()) (h.cancel ? action->canceled : action->performed).Remove(h.id);
    actionHandlers.clear();
    if (Engine::PlayerInput* input = boundPlayerInput.Get(); input && controlsChangedId)
        input->onControlsChanged.Remove(controlsChangedId);
    controlsChangedId = 0;
}

std::shared_ptr<Engine::InputAction> InputController::FindAction(const std::string& name) const {
    Engine::PlayerInput* input = boundPlayerInput.Get();
    return input ? input->FindAction(name) : nullptr;
}

// ---- frame ----

void InputController::Update() {
    DropDeadKeys();
    auto grab = grabAction.lock();
    isActuallyPressing = grab && grab->IsPressed();
    UpdateCursor();
    // The other schemes send the hold together with the press, so only touch needs the timing
    // below.
    if (!isUsingTouch) return;
    if (!isActuallyPressing) {
        // Letting go early cancels the pending hold. With grabHoldTime 0.2 and a press at 10.0, a
        // release at 10.1 gives no hold, while a finger still down gives one at the first update
        // past 10.2.
        isInGrabHoldCheck = false;
    } else if (isInGrabHoldCheck && Engine::Time::time() - startGrabTime > grabHoldTime) {
        // Cleared before the call so that a press yields at most one hold. If a second finger is
        // down at this moment, SetGrabHold returns early and the hold is not tried again for this
        // press.
        isInGrabHoldCheck = false;
        SetGrabHold();
    }
}

// Tried every frame until a matching device turns up, since it may be added after this service
// wakes.
void InputController::LateUpdate() { TryHandOverVirtualMouse(); }

void InputController::UpdateCursor() {
    if (auto action = cursorPositionAction.lock()) cursorPosition = action->ReadValue();
    auto delta = cursorDeltaAction.lock();
    // With touch, movement counts only during a press. OnGrab and OnRelease therefore change
    // isPressing before they call UpdateCursor, so the delta already fits the new state.
    cursorDelta = delta && (!isUsingTouch || isPressing) ? delta->ReadValue() : Engine::Vec2{};

    bool over = false;
    Engine::EventSystem& events = Engine::EventSystem::Current();
    if (!isUsingTouch) {
        over = events.IsPointerOverGameObject();
    } else {
        // Touch does its own ray-cast at cursorPosition so that hits on the ignored layer can be
        // left out; a pointer over nothing but that layer is not over the UI.
        UpdatePointerRaycastResults();
        const auto hits = std::count_if(lastPointerRaycastResults.begin(), lastPointerRaycastResults.end(),
                                        [](const Engine::RaycastResult& r) { return r.layer != kIgnoreRaycastLayer; });
        over = hits > 0;
    }
    isCursorOverUI = over;
    if (over) timeOfLastCursorOverUI = Engine::Time::time();

    if (WorldCursor* cursor = cursorController.Get()) {
        cursor->Move();
        cursor->Clamp();
    }
}

// The returned reference is to the member itself, so the next call, or the next touch update,
// overwrites it. Copy the results to keep them.
const std::vector<Engine::RaycastResult>& InputController::UpdatePointerRaycastResults() {
    lastPointerRaycastResults.clear();
    pointerEventData.position = cursorPosition;
    lastPointerRaycastResults = Engine::EventSystem::Current().RaycastAll(pointerEventData.position);
    return lastPointerRaycastResults;
}

bool InputController::FingerCountBlocks() const {
    const Engine::InputSystem* system = Engine::InputSystem::Find();
    // Without an input system there is no touch count, and nothing is blocked.
    return system && system->TouchCount() > 1;
}

// State changes at once but the notice depends on the scheme. Touch and gamepad wait a frame and
// read the pointer again, so listeners get that frame's position and over-UI result. Touch leaves
// the hold to Update.
void InputController::OnGrab() {
    if (FingerCountBlocks()) return;
    isPressing = true;
    startGrabTime = Engine::Time::time();
    isInGrabHoldCheck = true;
    UpdateCursor();
    if (IsUsingGamepad() || isUsingTouch) {
        // The service may be destroyed while the frame passes, so the step tests a Ref before
        // touching any member.
        const Engine::Ref<InputController> self(this);
        Engine::Sequence(this)
            .WaitFrames(1)
            .Call([self] {
                InputController* s = self.Get();
                if (!s) return;
                s->UpdateCursor();
                s->onGrabbed.Invoke();
                if (!s->isUsingTouch) s->SetGrabHold();
            })
            .Start();
    } else {
        onGrabbed.Invoke();
        SetGrabHold();
    }
}

void InputController::SetGrabHold() {
    // Counted again because another finger may have landed since the press; the hold notice is
    // then not sent.
    if (FingerCountBlocks()) return;
    isPressing = true;
    UpdateCursor();
    onGrabbedHold.Invoke();
}

// isPressing drops at once, while listeners may hear of the release two frames later. The extra
// frame keeps the order: a press and release both in frame 10 give onGrabbed in frame 11 and
// onReleased in frame 12.
void InputController::OnRelease() {
    isPressing = false;
    UpdateCursor();
    if (IsUsingGamepad() || isUsingTouch) {
        const Engine::Ref<InputController> self(this);
        Engine::Sequence(this)
            .WaitFrames(1)
            .WaitFrames(1)
            .Call([self] {
                InputController* s = self.Get();
                if (!s) return;
                s->UpdateCursor();
                s->onReleased.Invoke();
            })
            .Start();
    } else {
        onReleased.Invoke();
    }
}

void InputController::OnBack() {
    // A press during suspension leaves no token, so it cannot take effect after Resume.
    if (!IsActive()) return;
    backAmount = 1;  // several presses before anyone takes one still make one press
    // The token has to be set before this call, as subscribers take it from inside their
    // callbacks. If nobody does, it stays at 1 and a later ConsumeBack still succeeds.
    onBack.Invoke();
}

bool InputController::ConsumeBack() {
    if (backAmount <= 0) return false;
    --backAmount;
    return true;
}

void InputController::OnControlsChanged() {
    controlScheme = ControlScheme::MobileTouch;
    onControlSchemeChanged.Invoke(controlScheme);
}

void InputController::ForceControlScheme(ControlScheme scheme) {
    // Scheme and touch flag both change before the notice, so a listener that queries the service
    // sees the new values. Forcing the current scheme again still notifies.
    controlScheme = scheme;
    isUsingTouch = scheme == ControlScheme::MobileTouch;
    onControlSchemeChanged.Invoke(controlScheme);
}

void InputController::TryHandOverVirtualMouse() {
    if (isVirtualMouseReady) return;
    Engine::PlayerInput* input = boundPlayerInput.Get();
    const Engine::InputSystem* system = Engine::InputSystem::Find();
    if (!input || !system) return;
    for (const auto& device : system->devices()) {
        // A match in any one of the three texts is enough, and case is ignored.
        if (!ContainsIgnoreCase(device.name, "VirtualMouse") &&
            !ContainsIgnoreCase(device.displayName, "VirtualMouse") && !ContainsIgnoreCase(device.path, "VirtualMouse"))
            continue;
        // The switch is given a full device list, so the present ids are copied and the new one
        // appended, under the unchanged scheme name.
        std::vector<int> devices = input->devices();
        devices.push_back(device.id);
        isVirtualMouseReady = true;
        input->SwitchCurrentControlScheme(input->currentControlScheme(), std::move(devices));
        return;
    }
}

// ---- suspension keys ----

void InputController::Stop(const std::string& key) {
    // Sweeping first matters: an entry with the same key but a dead owner would otherwise pass for
    // a held key, and the new request would vanish with it at the next sweep.
    DropDeadKeys();
    if (std::none_of(stopKeys.begin(), stopKeys.end(), [&](const StopKey& k) { return k.key == key; }))
        stopKeys.push_back({key, {}});
}

void InputController::Stop(const std::string& key, const Engine::Object& owner) {
    DropDeadKeys();
    // The first holder of a key stays its owner. A second Stop under that key changes nothing, and
    // a single Resume releases it however often it was stopped.
    if (std::none_of(stopKeys.begin(), stopKeys.end(), [&](const StopKey& k) { return k.key == key; }))
        stopKeys.push_back({key, owner.GetId()});
}

void InputController::Resume(const std::string& key) {
    // Resuming a key that is not held has no effect on the others.
    auto it = std::find_if(stopKeys.begin(), stopKeys.end(), [&](const StopKey& k) { return k.key == key; });
    if (it != stopKeys.end()) stopKeys.erase(it);
    DropDeadKeys();
}

bool InputController::IsActive() const {
    // A key whose owner is gone no longer counts, even before it is swept out.
    return std::none_of(stopKeys.begin(), stopKeys.end(),
                        [](const StopKey& k) { return !k.owner.IsValid() || Engine::IsAlive(k.owner); });
}

std::vector<std::string> InputController::StopKeys() const {
    std::vector<std::string> keys;
    for (const auto& k : stopKeys)
        if (!k.owner.IsValid() || Engine::IsAlive(k.owner)) keys.push_back(k.key);
    return keys;
}

void InputController::DropDeadKeys() {
    // An invalid owner id marks a key stopped without an owner; the sweep leaves it, and only
    // Resume removes it.
    std::erase_if(stopKeys, [](const StopKey& k) { return k.owner.IsValid() && !Engine::IsAlive(k.owner); });
}

// ---- named actions ----

std::uint64_t InputController::AddOnPerformedCallback(const std::string& actionName, std::function<void()> callback,
                                                      const Engine::Object* owner) {
    // 0 reports that nothing was attached; real ids start at 1.
    if (!boundPlayerInput || !callback) return 0;
    auto action = FindAction(actionName);
    if (!action) {
        Engine::Log::Warning("No input action is named \"" + actionName + "\": the callback is not attached",
                             GetName());
        return 0;
    }
    const std::uint64_t eventId = action->performed.Add([callback](const Engine::InputActionContext&) { callback(); },
                                                        owner ? owner->GetId() : Engine::ObjectId{});
    // The caller gets the service's own id, and the lookup ties it to the action and to that
    // action's event id, which removal needs.
    const std::uint64_t id = nextCallbackId++;
    callbacksLookup[id] = {action, eventId};
    return id;
}

void InputController::RemoveOnPerformedCallback(const std::string& actionName, std::uint64_t id) {
    if (!boundPlayerInput) return;
    auto it = callbacksLookup.find(id);
    if (it == callbacksLookup.end()) return;
    // The name must agree with the action behind the id. If the action no longer exists, there is
    // nothing to detach and only the lookup entry goes.
    if (auto action = it->second.action.lock(); action && action->name() == actionName)
        action->performed.Remove(it->second.eventId);
    else if (action)
        return;  // an id of another action: leave it attached
    callbacksLookup.erase(it);
}

ActionCallbackId InputController::AddOnPerformedCallback(const std::string& actionName,
                                                         Engine::InputAction::Callback callback,
                                                         const Engine::Object* owner) {
    if (!boundPlayerInput || !callback) return {};
    auto action = FindAction(actionName);
    if (!action) {
        Engine::Log::Warning("No input action is named \"" + actionName + "\": the callback is not attached",
                             GetName());
        return {};
    }
    // This id comes straight from the action's event and is not in callbacksLookup, so removal
    // relies on the caller passing the same action name again.
    return {action->performed.Add(std::move(callback), owner ? owner->GetId() : Engine::ObjectId{})};
}

void InputController::RemoveOnPerformedCallback(const std::string& actionName, ActionCallbackId id) {
    if (!boundPlayerInput || id.value == 0) return;
    if (auto action = FindAction(actionName)) action->performed.Remove(id.value);
}

// ---- schemes and state ----

std::string InputController::GetCurrentControlSchemeString() const {
    const Engine::PlayerInput* input = boundPlayerInput.Get();
    return input ? input->currentControlScheme() : std::string();
}

ControlScheme InputController::FromStringToControlScheme(std::string_view text) {
    // Gamepad is tested first, so a text with both words counts as a gamepad: "keyboard gamepad"
    // gives GenericGamepad, "keyboard" alone MouseKeyboard.
    if (text.empty() || text.find("gamepad") != std::string_view::npos) return ControlScheme::GenericGamepad;
    if (text.find("keyboard") != std::string_view::npos) return ControlScheme::MouseKeyboard;
    return ControlScheme::GenericGamepad;
}

Engine::Vec2 InputController::CursorWorldPosition() const {
    // The world cursor's own position wins when there is one; otherwise the main camera converts
    // the screen position, and without a camera the result is the zero vector.
    if (const WorldCursor* cursor = cursorController.Get()) return cursor->transform().position().xy();
    if (const Engine::Camera* camera = Engine::Camera::Main())
        return camera->ScreenToWorldPoint({cursorPosition.x, cursorPosition.y, 0}).xy();
    return {};
}

bool InputController::WasCursorOverUIRecently() const {
    // With the default 0.15, a pointer last over the UI at 10.0 still counts at 10.1 but not at
    // 10.2.
    return Engine::Time::time() < timeOfLastCursorOverUI + wasCursorOverUITimeframe;
}

}  // namespace Game
