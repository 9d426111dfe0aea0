/*
 * Adapts the game's modal bubble to the step window interface. The factory call puts the relay on
 * the modal's own object, Open then copies the settings into the modal and shows it, and the
 * modal's notices come back out through the relay's events. The modal is held by a Ref, so each
 * call checks that it is still there.
 */
#include "core/tutorial/BasicTutorialStepWindow.h"

#include "core/modals/ModalButtonType.h"
#include "engine/base/Log.h"

namespace Game {

namespace {

Engine::GameObject* ObjectOf(const Engine::Ref<Engine::RectTransform>& rect) {
    return rect ? &rect->gameObject() : nullptr;
}

}  // namespace

TutorialStepWindow* BasicTutorialStepWindow::CreateWithModalWindow() {
    auto* modal = BasicTutorialModalWindow::Create(true);
    if (!modal) {
        Engine::Log::Error("The tutorial bubble window could not be created", "BasicTutorialStepWindow");
        return nullptr;
    }
    auto* relay = modal->gameObject().AddComponent<BasicTutorialStepWindow>();
    relay->window = modal;
    return relay;
}

void BasicTutorialStepWindow::Open(const TutorialWindowSettings& s) {
    BasicTutorialModalWindow* w = window.Get();
    if (!w) return;
    // Subscribed before Show, so a notice raised during that call is passed on.
    w->onShow.Subscribe(*this, [this] { onShow.Invoke(); });
    w->onHide.Subscribe(*this, [this] { onHide.Invoke(); });
    // Only the sign of the look direction's x counts: -0.3 gives -1, while 0 and 0.3 give 1.
    w->SetUnmaskableSettings(ObjectOf(s.unmaskTarget), s.unmaskSize, s.unmaskTargetShape, true,
                             s.keepUpdatingPosition)
        .SetContainerWidth(s.containerWidth)
        .SetButtonsAlignment(s.buttonsAlignment)
        .SetPopupTarget(ObjectOf(s.popupTarget), s.popupPivot)
        .SetHeader(s.header)
        .AddButton(s.buttonLabel, {}, ModalButtonType::Normal)
        .SetBody(s.body)
        .SetButtonToInvokeEvents(s.buttonToInvokeEvents.Get())
        .SetAdditionalEventsToInvoke(s.additionalEvents)
        .SetTazmira(s.showTazmira, ObjectOf(s.tazmiraTargetPoint), s.tazmiraLookDirection.x < 0 ? -1 : 1)
        .SetDarkBackground(s.darkBackground)
        .SetBlockWindow(s.blockWindow)
        .SetBlockMaskButton(s.blockMaskButton);
    // The settings say what to ignore and the window what to update, hence the negation.
    w->updateTazmiraSorting = !s.ignoreTazmiraSorting;
    w->updateMainCharacterSorting = !s.ignoreMainCharacterSorting;
    // Comes after the chain, so the button added there already exists.
    if (s.disableAllButtons) w->DisableAllButtons();
    w->Show();
}

void BasicTutorialStepWindow::Close() {
    if (auto* w = window.Get(); w && w->Visible()) w->Close();
}

bool BasicTutorialStepWindow::IsOpen() const {
    const auto* w = window.Get();
    return w && w->Visible();
}

}  // namespace Game
