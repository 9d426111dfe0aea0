/*
 * Turns the input service's cursor into hover and click calls on world targets. Update polls the
 * cursor and remembers the hovered target, while clicks arrive through the release event
 * subscribed in Awake. TryClick searches under the cursor afresh and does not depend on the hover
 * state.
 */
#include "core/clickers/WorldClicker.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "foundation/utils/CommonPhysics.h"

namespace Game {

void WorldClicker::Awake() {
    InputController* input = Global::Get<InputController>();
    input_ = input;
    if (input) releasedSubscription_ = input->onReleased.Subscribe(*this, [this] { TryClick(); });
}

void WorldClicker::OnDestroy() {
    if (InputController* input = input_.Get()) input->onReleased.Remove(releasedSubscription_);
}

InputController* WorldClicker::Input() const { return input_.Get(); }

WorldClickable* WorldClicker::FindUnderCursor(const InputController& input) const {
    WorldClickable* found = nullptr;
    Game::Utils::Common::CommonPhysics::TryFind<WorldClickable>(Engine::Vec3(input.CursorWorldPosition()), found,
                                                                kFindRadius);
    return found;
}

void WorldClicker::ExitCurrent() {
    WorldClickable* current = currentWorldClickable.Get();
    // Cleared before Exit runs its listeners, so they already see no hovered target.
    currentWorldClickable.Reset();
    if (current) current->Exit();
}

void WorldClicker::TryClick() {
    const InputController* input = Input();
    if (!input || !input->IsActive() || input->IsCursorOverUI() || input->WasCursorOverUIRecently()) return;
    if (WorldClickable* target = FindUnderCursor(*input)) target->Click();
}

void WorldClicker::Update() {
    const InputController* input = Input();
    // While input is inactive the current hover is left as it is: no exit is sent from here until
    // input is active again.
    if (!input || !input->IsActive()) return;
    // Without a pressing finger, touch has nothing to hover with, so the hover ends.
    if (input->IsUsingTouch() && !input->IsPressing()) {
        ExitCurrent();
        return;
    }
    WorldClickable* found = input->IsCursorOverUI() ? nullptr : FindUnderCursor(*input);
    if (!found) {
        ExitCurrent();
        return;
    }
    // Staying on the same target raises nothing, so Enter is not repeated frame after frame.
    if (found == currentWorldClickable.Get()) return;
    // The old target leaves before the new one is entered: moving from A to B gives A's Exit, then
    // B's Enter.
    ExitCurrent();
    currentWorldClickable = found;
    found->Enter();
}

}  // namespace Game
