/*
 * Ties the field's select and deselect events to a stop and a resume of the input controller under
 * one key. Destruction during an edit takes the same path as a deselect.
 */
#include "core/widgets/BlockInputWhileEditingInputField.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"

namespace Game {

namespace {
// OnDestroy can lead here as well, so readiness is asked before the service is looked up.
InputController* FindInput() { return Global::IsReady() ? Global::Get<InputController>() : nullptr; }
}  // namespace

void BlockInputWhileEditingInputField::Awake() {
    InputController* input = FindInput();
    Engine::InputField* field = inputField.Get();
    // The device is judged once, here: with touch or a gamepad in use, no events are subscribed
    // and the guard stays idle.
    if (!field || (input && (input->IsUsingTouch() || input->IsUsingGamepad()))) return;
    field->onSelect.Subscribe(*this, [this] { OnSelected(); });
    field->onDeselect.Subscribe(*this, [this] { OnDeselected(); });
}

void BlockInputWhileEditingInputField::OnSelected() {
    if (InputController* input = FindInput()) {
        // Bound to this guard: a field destroyed mid-edit must not leave the game frozen.
        input->Stop(gameObject().GetName(), *this);
        holding = true;
    }
}

void BlockInputWhileEditingInputField::OnDeselected() {
    if (InputController* input = FindInput()) input->Resume(gameObject().GetName());
    holding = false;
}

void BlockInputWhileEditingInputField::OnDestroy() {
    // The flag is set only after a Stop call, so destroying a field that is not being edited
    // resumes nothing.
    if (holding) OnDeselected();
}

}  // namespace Game
