#pragma once
// A text prompt: the entry is focused on show; OK (or Return released while editing a
// non-empty entry) runs the validators in order. The first that objects shows its error toast
// and the prompt stays; with none objecting the text goes to the done callback and the prompt
// closes.
#include <functional>
#include <string>
#include <vector>

#include "core/modals/ModalWindow.h"
#include "engine/ui/InputField.h"

namespace Game {

class InputModalWindow : public ModalWindow<InputModalWindow> {
public:
    static constexpr const char* kTypeName = "InputModalWindow";

    struct InputValidationCallbackData {
        std::function<bool(const std::string&)> validationCallback;  // true: the text is refused
        std::string errorTitle;
        std::string errorBody;
    };

    Engine::Ref<Engine::InputField> inputField;
    std::function<void(const std::string&)> onInputFieldDone;
    std::function<void()> onCanceled;
    std::vector<InputValidationCallbackData> validationCallbacks;
    // The prompt's own buttons (they are not window buttons: a refused text keeps it open).
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> cancelButton;

    InputModalWindow& SetInputField(std::function<void(const std::string&)> onDone, std::function<void()> onCancel,
                                    const std::string& initialValue, const std::string& placeholderValue);
    InputModalWindow& AddInputValidation(std::function<bool(const std::string&)> validationCallback,
                                         const std::string& errorTitle, const std::string& errorBody);
    // Fewer than 3 characters (counted as letters, not bytes).
    static bool IsInputEmptyOrTooShort(const std::string& text);

    void UI_InputFieldOKButton() { SubmitInput(); }
    // Runs the cancel callback; closing is the cancel button's own business.
    void Cancel();
    void SubmitInput();

    InputModalWindow& Show() override;
    void Awake() override;
    void Update() override;

protected:
    void OnBeforeShow() override;
};

}  // namespace Game
