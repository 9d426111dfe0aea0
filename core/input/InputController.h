#pragma once
// The game's one input service (on "Global", reached with Global::Get<InputController>()).
// It turns the engine's actions into the game's pointer model: where the pointer is on the
// screen and in the world, whether it is over the UI, and four notices timed per scheme:
//
//   scheme      press          hold                                    release
//   touch       a frame later  first update held > grabHoldTime after   two frames later
//   gamepad     a frame later  with the press                           two frames later
//   mouse/keys  at once        with the press                           at once
//
// A touch press made while more than one finger is down is ignored (its release is still
// reported). Suspension keys pause gameplay input: while any is held, back presses are
// dropped and gameplay consumers, which test IsActive() themselves, ignore presses. One back
// press is taken by one screen: the first subscriber of onBack that calls ConsumeBack().
// Canvas views are subscribers like the others, placed by the time they subscribed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/ControlScheme.h"
#include "core/input/WorldCursor.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/InputAction.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/utils/IService.h"

namespace Game {

// An engine-action callback attached through the service without its lookup.
struct ActionCallbackId {
    std::uint64_t value = 0;
};

class InputController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // Set on the template; without one the service makes its own with the game's action set.
    Engine::Ref<Engine::PlayerInput> playerInput;
    Engine::Ref<WorldCursor> cursorController;
    float wasCursorOverUITimeframe = 0.15f;
    float grabHoldTime = 0.2f;

    Engine::Event<ControlScheme> onControlSchemeChanged;
    Engine::Event<> onGrabbed;
    Engine::Event<> onGrabbedHold;
    Engine::Event<> onReleased;
    Engine::Event<> onBack;

    InputController();
    InputController(const InputController& other);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Binds the service to a player input: looks up the actions, takes over its notices and
    // switches to the touch scheme.
    void Init(Engine::PlayerInput* input);

    // ---- suspension keys ----
    // Suspends gameplay input under key; a key already held counts once.
    void Stop(const std::string& key);
    // The same, and the key is let go when owner is destroyed, so an object that dies while
    // it holds input suspended cannot leave it dead for the rest of the run.
    void Stop(const std::string& key, const Engine::Object& owner);
    // Removes key when held; input is active again once no key remains.
    void Resume(const std::string& key);
    bool IsActive() const;
    // The keys held now, in order of arrival.
    std::vector<std::string> StopKeys() const;

    // ---- back ----
    // True (and the token is spent) when a back press is waiting to be handled.
    bool ConsumeBack();
    bool HasBackTokenLeft() const { return backAmount > 0; }
    int BackAmount() const { return backAmount; }

    // Re-reads the pointer and the over-UI state and moves the world cursor.
    void UpdateCursor();

    // ---- further actions by name (nothing happens without a player input) ----
    // Returns an id for the remove; owner, when given, ends the callback when it is destroyed.
    std::uint64_t AddOnPerformedCallback(const std::string& actionName, std::function<void()> callback,
                                         const Engine::Object* owner = nullptr);
    void RemoveOnPerformedCallback(const std::string& actionName, std::uint64_t id);
    ActionCallbackId AddOnPerformedCallback(const std::string& actionName, Engine::InputAction::Callback callback,
                                            const Engine::Object* owner = nullptr);
    void RemoveOnPerformedCallback(const std::string& actionName, ActionCallbackId id);

    // ---- schemes ----
    static ControlScheme GetCurrentControlScheme() { return ControlScheme::MobileTouch; }
    // The player input's scheme name, or empty without a player input.
    std::string GetCurrentControlSchemeString() const;
    // Empty or containing "gamepad": GenericGamepad; else containing "keyboard": MouseKeyboard;
    // anything else GenericGamepad (case matters).
    static ControlScheme FromStringToControlScheme(std::string_view text);
    // Tools and tests: play with another scheme's timings (touch timings only for touch).
    // The next controls-changed notice of the player input brings the touch scheme back.
    void ForceControlScheme(ControlScheme scheme);

    // ---- pointer state ----
    Engine::Vec2 CursorPosition() const { return cursorPosition; }
    Engine::Vec2 CursorDelta() const { return cursorDelta; }
    Engine::Vec2 CursorWorldPosition() const;
    bool IsCursorOverUI() const { return isCursorOverUI; }
    bool WasCursorOverUIRecently() const;
    bool IsPressing() const { return isPressing; }
    bool IsActuallyPressing() const { return isActuallyPressing; }
    bool IsUsingTouch() const { return isUsingTouch; }
    bool IsUsingGamepad() const { return IsGamepad(controlScheme); }
    ControlScheme CurrentControlScheme() const { return controlScheme; }
    Engine::Vec2 CameraMovementVector() const { return cameraMovementVector; }
    // The UI hits at the pointer from the last touch over-UI test or the last update below.
    const std::vector<Engine::RaycastResult>& LastPointerRaycastResults() const { return lastPointerRaycastResults; }
    // Ray-casts all UI at CursorPosition() into LastPointerRaycastResults(), on any scheme
    // (the per-frame update does it only with touch).
    const std::vector<Engine::RaycastResult>& UpdatePointerRaycastResults();
    bool IsVirtualMouseReady() const { return isVirtualMouseReady; }
    Engine::PlayerInput* PlayerInput() const { return boundPlayerInput.Get(); }

    // Hits on this layer do not count as over the UI.
    static constexpr int kIgnoreRaycastLayer = 2;

private:
    struct StopKey {
        std::string key;
        Engine::ObjectId owner;  // none: held until resumed
    };
    struct Wrapper {
        std::weak_ptr<Engine::InputAction> action;
        std::uint64_t eventId = 0;
    };

    void OnGrab();
    void OnRelease();
    void OnBack();
    void SetGrabHold();
    void OnControlsChanged();
    void Detach();
    void DropDeadKeys();
    bool FingerCountBlocks() const;
    void TryHandOverVirtualMouse();
    std::shared_ptr<Engine::InputAction> FindAction(const std::string& name) const;

    Engine::Ref<Engine::PlayerInput> boundPlayerInput;
    Engine::Vec2 cursorPosition;
    Engine::Vec2 cursorDelta;
    bool isCursorOverUI = false;
    float timeOfLastCursorOverUI = 0;
    bool isUsingTouch = false;
    bool isPressing = false;
    bool isActuallyPressing = false;
    int backAmount = 0;
    std::weak_ptr<Engine::InputAction> cameraMovementAction, cursorPositionAction, cursorDeltaAction, grabAction,
        releaseAction, backAction;
    float startGrabTime = 0;
    bool isInGrabHoldCheck = false;
    std::vector<StopKey> stopKeys;
    ControlScheme controlScheme = ControlScheme::GenericGamepad;
    bool isVirtualMouseReady = false;
    std::vector<Engine::RaycastResult> lastPointerRaycastResults;
    Engine::PointerEventData pointerEventData;
    Engine::Vec2 cameraMovementVector;
    std::map<std::uint64_t, Wrapper> callbacksLookup;
    std::uint64_t nextCallbackId = 1;

    // Subscriptions to the bound actions and player input, ended by Detach.
    struct Handler {
        std::weak_ptr<Engine::InputAction> action;
        bool cancel = false;
        std::uint64_t id = 0;
    };
    std::vector<Handler> actionHandlers;
    std::uint64_t controlsChangedId = 0;
    std::uint64_t viewsConnection = 0;  // this service's connection to the canvas views
};

}  // namespace Game
