/*
 * Takes a text prompt from its opener's setup to one accepted answer. SetInputField and
 * AddInputValidation store the starting text and the callbacks; the OK button and the Return check
 * in Update both end in SubmitInput, which either leaves the prompt open on a refusal or hands the
 * text over and closes. Cancel only reports, so the cancel button's handler calls Close as well.
 */
#include "core/modals/InputModalWindow.h"

#include "core/modals/ToastModalWindow.h"
#include "engine/ui/EventSystem.h"

namespace Game {

InputModalWindow& InputModalWindow::SetInputField(std::function<void(const std::string&)> onDone,
                                                  std::function<void()> onCancel, const std::string& initialValue,
                                                  const std::string& placeholderValue) {
    if (auto* field = inputField.Get()) {
        field->SetText(initialValue);
        if (auto* placeholder = field->placeholder.Get()) placeholder->SetText(placeholderValue);
    }
    onInputFieldDone = std::move(onDone);
    onCanceled = std::move(onCancel);
    return *this;
}

InputModalWindow& InputModalWindow::AddInputValidation(std::function<bool(const std::string&)> validationCallback,
                                                       const std::string& errorTitle, const std::string& errorBody) {
    validationCallbacks.push_back({std::move(validationCallback), errorTitle, errorBody});
    return *this;
}

bool InputModalWindow::IsInputEmptyOrTooShort(const std::string& text) {
    int letters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of each character
    // counts: "añb" is 4 bytes but 3 letters, and is long enough.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++letters;
    return letters < 3;
}

void InputModalWindow::Cancel() {
    if (onCanceled) onCanceled();
}

void InputModalWindow::SubmitInput() {
    const std::string text = inputField ? inputField->text() : std::string();
    for (const auto& validation : validationCallbacks) {
        // A null validator is skipped, since calling an empty std::function throws.
        if (!validation.validationCallback || !validation.validationCallback(text)) continue;
        if (auto* toast = ToastModalWindow::Create(true))
            toast->SetHeader(validation.errorTitle).SetBody(validation.errorBody).SetIcon(ModalButtonType::Danger).Show();
        return;
    }
    // Taken into a local before the call, so the callback may replace the member without
    // destroying the function that is running.
    auto done = std::move(onInputFieldDone);
    onInputFieldDone = {};  // a second press finds nothing to run
    if (done) done(text);
    Close();
}

void InputModalWindow::Awake() {
    ModalWindow::Awake();
    // The handlers hold a handle, so a press that arrives after the window is gone does nothing.
    Engine::Ref<InputModalWindow> self(this);
    if (auto* b = okButton.Get())
        b->onClick.Subscribe(*this, [self] {
            if (auto* w = self.Get()) w->UI_InputFieldOKButton();
        });
    if (auto* b = cancelButton.Get())
        b->onClick.Subscribe(*this, [self] {
            if (auto* w = self.Get()) {
                w->Cancel();
                w->Close();
            }
        });
}

void InputModalWindow::Update() {
    auto* field = inputField.Get();
    if (!Visible() || !field || !field->isFocused() || field->text().empty()) return;
    if (Engine::EventSystem::Current().ReturnReleasedThisFrame()) SubmitInput();
}

void InputModalWindow::OnBeforeShow() {
    // No default OK: the prompt has its own. The entry takes focus once the window is
    // interactable, right after the base show.
}

InputModalWindow& InputModalWindow::Show() {
    ModalWindow::Show();
    if (auto* field = inputField.Get()) field->ActivateInputField();
    return *this;
}

}  // namespace Game
