/*
 * Raises the hover and click events, code listeners before scene listeners, once the target is
 * known to be active and not blocked.
 */
#include "core/clickers/WorldClickable.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/base/Ref.h"

namespace Game {

bool WorldClickable::ShouldBlock() const { return blockOnDemo && Global::DemoSettings().isEnabled; }

void WorldClickable::Enter() {
    if (!Reacts()) return;
    onEntered.Invoke();
    onEnteredEvent.Invoke();
}

void WorldClickable::Exit() {
    if (!Reacts()) return;
    onExited.Invoke();
    onExitedEvent.Invoke();
}

void WorldClickable::Click() {
    if (!Reacts()) return;
    const Engine::Ref<WorldClickable> self(this);  // a listener may destroy the target
    onClicked.Invoke();
    if (!self) return;
    onClickedEvent.Invoke();
    if (!self) return;
    // Global is asked for the service only when it is ready; otherwise the click ends here without
    // an exit.
    const InputController* input = Global::IsReady() ? Global::Get<InputController>() : nullptr;
    // Exit checks Reacts again, so a click listener that deactivates the target also silences this
    // exit.
    if (input && input->IsUsingTouch()) Exit();
}

}  // namespace Game
