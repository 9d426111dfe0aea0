/*
 * Takes a tutorial step from its trigger to its recorded completion. Show checks the conditions,
 * creates a window, copies the step's fields into the settings and opens it; the window's notices
 * then drive OnWindowShow and OnWindowHide. Those two are a pair around isActive: input stopped by
 * the first is resumed by the second under the same key. Destroying the step while it is active
 * runs the same hide path.
 */
#include "core/tutorial/TutorialPopUpController.h"

#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/ModalWindowCharacters.h"
#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "engine/time/Easing.h"
#include "engine/anim/Tween.h"

namespace Game {

namespace {

Project::SavingSystem::SaveProgressManager* Saves() { return Project::SavingSystem::SaveProgressManager::Instance(); }

}  // namespace

// A step without individualSave always answers false, so another step that requires it will not
// open.
bool TutorialPopUpController::IsDone() const {
    if (!individualSave) return false;
    auto* saves = Saves();
    return saves && saves->SaveData().tutorials.IsDone(Key());
}

void TutorialPopUpController::Show() {
    if (alreadyShow) return;
    if (individualSave) {
        auto* saves = Saves();
        if (saves && saves->SaveData().tutorials.IsDone(Key())) return;
    }
    // Not yet possible; a later Show may succeed.
    if (showTazmira && !ModalWindowCharacters::GuideExists()) return;
    // This and the next check return before alreadyShow is set, so the step can be tried again
    // later.
    if (!gameObject().activeInHierarchy()) return;
    if (requiresOtherTutorialToBeFinished && !requiresOtherTutorialToBeFinished->IsDone()) return;

    TutorialStepWindow* created = TutorialStepWindow::Create();
    if (!created) return;  // logged; the step stays available
    // Set before the window opens, so a Show called from an onShow listener returns at once
    // instead of creating a second bubble.
    alreadyShow = true;

    TutorialWindowSettings settings;
    settings.ignorable = true;
    settings.unmaskTarget = unmaskTarget;
    settings.unmaskSize = unmaskSize;
    settings.unmaskTargetShape = unmaskTargetShape;
    settings.keepUpdatingPosition = keepUpdatingPosition;
    settings.containerWidth = popupWidth;
    settings.buttonsAlignment = buttonsAlignment;
    settings.popupTarget = popupTarget;
    settings.popupPivot = popupPivot;
    settings.body = Project::Localization::VennickLocalization::GetTranslation(localizationCategory, body, true);
    settings.buttonToInvokeEvents = button;
    // Holds a Ref instead of this, because the window keeps the callback and may outlast the step.
    settings.additionalEvents = [self = Engine::Ref<TutorialPopUpController>(this)] {
        if (auto* step = self.Get()) step->additionalEvents.Invoke();
    };
    settings.showTazmira = showTazmira;
    settings.tazmiraTargetPoint = tazmiraTargetPoint;
    settings.tazmiraLookDirection = tazmiraLookDirection;
    settings.darkBackground = showDarkBackground;
    settings.blockWindow = showBlockBackground;
    settings.blockMaskButton = blockMaskButton;
    settings.ignoreTazmiraSorting = ignoreTazmiraSorting;
    settings.ignoreMainCharacterSorting = ignoreMainCharacterSorting;
    settings.disableAllButtons = blockButtons;

    window = created;
    // Both handlers are in place before Open, which may raise the show notice before it returns.
    windowShowId = created->onShow.Add([this] { OnWindowShow(); }, GetId());
    windowHideId = created->onHide.Add([this] { OnWindowHide(); }, GetId());
    created->Open(settings);
}

void TutorialPopUpController::OnWindowShow() {
    isActive = true;
    onShow.Invoke();
    if (blockInput)
        if (auto* input = Global::Get<InputController>()) input->Stop(Key());
}

void TutorialPopUpController::OnWindowHide() {
    // Detaching first means that a later hide of the same window cannot run this a second time.
    if (auto* w = window.Get()) {
        w->onShow.Remove(windowShowId);
        w->onHide.Remove(windowHideId);
    }
    windowShowId = windowHideId = 0;
    if (!isActive) return;  // hidden before it ever showed: nothing was held
    isActive = false;
    if (blockInput)
        if (auto* input = Global::Get<InputController>()) input->Resume(Key());
    if (individualSave)
        if (auto* saves = Saves()) saves->SaveTutorialCompletion(Key(), false);
    onHide.Invoke();
}

void TutorialPopUpController::OnDestroy() {
    if (!isActive) return;
    // Runs before the close below: it releases the input, records the completion and detaches the
    // handlers, so the notice from Close no longer reaches this object.
    OnWindowHide();
    // A bubble left open by a step that is gone would block the screen with nothing to end it.
    if (auto* w = window.Get(); w && w->IsOpen()) w->Close();
}

// Only asks the window to close; input and completion are dealt with when its hide notice arrives.
void TutorialPopUpController::ForceClose() {
    if (auto* w = window.Get(); w && w->IsOpen()) w->Close();
}

void TutorialPopUpController::ReenableTutorialElement() {
    Engine::GameObject* target = disabledObjectUntilTutorial.Get();
    if (!target) return;
    if (!animateDisabledObjectWhenShowingUp) {
        target->SetActive(true);
        return;
    }
    // The scale is read before it is zeroed, as it is the tween's end value: an object at 2 starts
    // at 0 and bounces back to 2 in 0.6 seconds. Zeroing before activation keeps it from appearing
    // at full size first.
    const Engine::Vec3 scale = target->transform().localScale();
    target->transform().SetLocalScale({0, 0, 0});
    target->SetActive(true);
    Engine::Tween::Scale(target->transform(), scale, 0.6f).SetEase(Engine::Ease::OutBounce);
}

}  // namespace Game
