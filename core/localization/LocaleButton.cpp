/*
 * Links a UI button to one language code: setup stores the code, name and callback, and a click
 * passes the code to that callback. The label is rebuilt from the stored name and the current
 * flag, so the mark never piles up in the name itself.
 */
#include "core/localization/LocaleButton.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"

namespace Project::UI::Menus::Languages {

void LocaleButton::Setup(const std::string& code, const Project::Localization::LanguageDisplayData& localeDisplayData,
                         PressedCallback onButtonPressed) {
    Code = code;
    displayName_ = localeDisplayData.DisplayName;
    if (!label)
        Engine::Log::Warning("This language button has no label to show '" + displayName_ + "' on",
                             gameObject().GetName());
    ShowName();
    onPressedCallback_ = std::move(onButtonPressed);
}

void LocaleButton::SetCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    ShowName();
}

void LocaleButton::ShowName() {
    // For "Español" the label reads "✓ Español" while current and "Español" otherwise.
    if (label) label->SetText(current_ ? kCurrentMark + displayName_ : displayName_);
}

void LocaleButton::OnClick() {
    // A click before Setup has supplied a callback does nothing.
    if (onPressedCallback_) onPressedCallback_(Code);
}

void LocaleButton::Awake() {
    button_ = gameObject().GetComponentInChildren<Engine::Button>(true);
    if (!button_) {
        Engine::Log::Error("A language button needs a Button on its object or below", gameObject().GetName());
        return;
    }
    button_->onClick.Subscribe(*this, [self = Engine::Ref<LocaleButton>(this)] {
        if (self) self->OnClick();
    });
}

}  // namespace Project::UI::Menus::Languages
