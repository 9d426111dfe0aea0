/*
 * On start this builds one button per offered language from a template, chains them for keyboard
 * and gamepad focus, and marks the language in use. The package supplies the codes and their
 * order, while the data asset decides which are offered and how they read. A press comes back from
 * the button with its code, changes the language, moves the mark, announces the change and steps
 * back. The button list filled at the start is what the later wiring and marking steps walk.
 */
#include "core/localization/LanguagesMenuController.h"

#include "core/localization/VennickLocalization.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/ui/Selectable.h"
#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Project::UI::Menus::Languages {

using Project::Localization::VennickLocalization;

void LanguagesMenuController::Start() {
    BaseViewElement::Start();  // registers with the view first
    // The buttons must exist before the two later steps, since both walk languageButtons_.
    CreateLanguageButtons();
    // The back button lays out after the languages.
    if (backButton) backButton->transform().SetAsLastSibling();
    WireNavigation();
    PickSelectedButton();
}

void LanguagesMenuController::CreateLanguageButtons() {
    const Project::Localization::LocalizationData* data = localizationData.Get();
    if (!data) {
        Engine::Log::Error("The languages menu has no localisation data: it offers no language", gameObject().GetName());
        return;
    }
    if (!languageButtonTemplate || !languageButtonsParent) {
        Engine::Log::Error("The languages menu needs a button template and a parent for its buttons",
                           gameObject().GetName());
        return;
    }
    // Each button keeps this callback for as long as it lives, so it holds a checked reference
    // rather than a bare this pointer.
    const Engine::Ref<LanguagesMenuController> self(this);
    for (const std::string& code : VennickLocalization::LanguageCodes()) {
        // Passing this test also means the asset has a record for the code, which is what allows
        // the display data to be dereferenced below without a null check.
        if (!data->IsLanguageAvailable(code)) continue;
        Engine::GameObject* copy = Engine::Instantiate(*languageButtonTemplate, &languageButtonsParent->transform());
        copy->SetName("Language " + code);
        copy->SetActive(true);
        LocaleButton* button = copy->GetComponent<LocaleButton>();
        if (!button) {
            Engine::Log::Error("The language button template carries no LocaleButton", gameObject().GetName());
            Engine::Destroy(copy);
            // Every copy comes from the same template, so the loop stops here instead of failing
            // once per language.
            return;
        }
        button->Setup(code, *data->GetDisplayDataOfLocale(code), [self](const std::string& pressed) {
            if (self) self->OnLanguageButtonPressed(pressed);
        });
        languageButtons_.emplace_back(button);
    }
}

// Keyboard and gamepad focus runs down the languages and on to the back button.
void LanguagesMenuController::WireNavigation() {
    Engine::Selectable* previous = nullptr;
    for (std::size_t i = 0; i < languageButtons_.size(); ++i) {
        Engine::Button* button = languageButtons_[i] ? languageButtons_[i]->GetButton() : nullptr;
        if (!button) continue;
        Engine::Selectable::Navigation navigation = button->navigation();
        navigation.mode = Engine::Selectable::Navigation::Mode::Explicit;
        if (previous) navigation.selectOnUp = previous;
        Engine::Selectable* next = nullptr;
        // Looks past entries that have no button. With buttons A, none, C, going down from A leads
        // to C, and going down from C leads to the back button.
        for (std::size_t j = i + 1; j < languageButtons_.size() && !next; ++j)
            if (languageButtons_[j]) next = languageButtons_[j]->GetButton();
        navigation.selectOnDown = next ? next : backButton.Get();
        button->SetNavigation(navigation);
        previous = button;
    }
    // With no language at all the back button keeps its own neighbours.
    if (backButton && previous) {
        Engine::Selectable::Navigation navigation = backButton->navigation();
        navigation.selectOnUp = previous;
        backButton->SetNavigation(navigation);
    }
}

void LanguagesMenuController::PickSelectedButton() {
    const std::string& current = VennickLocalization::CurrentLanguageCode();
    for (const auto& button : languageButtons_) {
        if (!button) continue;
        // Runs over the whole list so that the old mark is cleared as the new one is set. If no
        // button matches the current code, the earlier selection stays.
        button->SetCurrent(button->Code == current);
        if (button->Code == current) selectedLocaleButton_ = button;
    }
}

void LanguagesMenuController::OnShowStarted() {
    // The language may have changed since the last showing, so the selection is refreshed before
    // it becomes the view's default focus.
    PickSelectedButton();
    Quellis::CanvasViews::View* shown = view.Get();
    if (shown && selectedLocaleButton_ && selectedLocaleButton_->GetButton())
        shown->SetNewDefaultSelectable(selectedLocaleButton_->GetButton());
}

void LanguagesMenuController::OnLanguageButtonPressed(const std::string& code) {
    // The language has to change before the event is raised, because listening labels fetch their
    // text again during that call.
    VennickLocalization::SetCurrentLanguage(code);
    PickSelectedButton();  // the mark moves to the new language at once
    VennickLocalization::ExecuteOnLanguageChangedEvent();
    if (auto* controller = Quellis::CanvasViews::ViewsController::Instance())
        controller->Back();
    else
        Engine::Log::Warning("No views controller to close the languages menu with", gameObject().GetName());
}

}  // namespace Project::UI::Menus::Languages
