/*
 * Builds a two-button window from localised texts and turns its answer into one of two events on
 * this component. If no window can be created, neither event is raised.
 */
#include "core/modals/ConfirmationWindowEvent.h"

#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"

namespace Game {

void ConfirmationWindowEvent::Show() {
    SimpleModalWindow* window = SimpleModalWindow::Create(true);
    if (!window) return;
    using Project::Localization::VennickLocalization;
    // The answer arrives after Show has returned, when this component may already be gone, so both
    // handlers check the reference first.
    Engine::Ref<ConfirmationWindowEvent> self(this);
    window->SetHeader(VennickLocalization::GetTranslation(localizationCategory, title, true))
        .SetBody(VennickLocalization::GetTranslation(localizationCategory, body, true))
        .AddButton(
            "Cancel",
            [self] {
                if (auto* e = self.Get()) e->onCanceled.Invoke();
            },
            ModalButtonType::Danger)
        .AddButton(
            "Ok",
            [self] {
                if (auto* e = self.Get()) e->onConfirmed.Invoke();
            },
            ModalButtonType::Normal)
        .Show();
}

}  // namespace Game
