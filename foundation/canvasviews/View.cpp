/*
 * Runs the show and hide transitions of one view and tells its listeners about them. Show and Hide
 * start a transition and give the animated elements a finish callback that leads to FinishShow or
 * FinishHide; the instant variants do it all in one call. transition_ counts the starts, so a late
 * finish can be told from a current one. The canvas group's input flags are switched off when a
 * hide starts and put back when a show finishes.
 */
#include "foundation/canvasviews/View.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/canvasviews/ViewsBackInput.h"

namespace Quellis::CanvasViews {

void View::Awake() {
    // The view counts as shown at first, so that InstantHide below passes its visibility test and
    // does a full hide.
    isVisible_ = true;
    settledShown_ = true;
    viewSelectable_ = defaultSelectable;
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    animatedElements_.clear();
    for (ViewAnimatedElement* element : gameObject().GetComponentsInChildren<ViewAnimatedElement>(true))
        animatedElements_.emplace_back(element);
    if (!canvas() || !canvasGroup())
        Engine::Log::Error("A view needs a canvas and a canvas group on its object", GetName());
    SaveGroupFlags();

    if (hiddenOnCreation) InstantHide();

    if (backButton) {
        Engine::Ref<View> self(this);
        subscriptions_ += ViewsBackInput::Current().Subscribe([self] {
            if (View* view = self.Get()) view->OnBackPressed();
        });
    }
}

void View::OnDestroy() { subscriptions_.Clear(); }

Engine::Canvas* View::canvas() {
    // The component is looked up on first use and then kept; while none is found, each call
    // searches again.
    if (!canvas_) canvas_ = GetComponent<Engine::Canvas>();
    return canvas_.Get();
}

Engine::CanvasGroup* View::canvasGroup() {
    if (!canvasGroup_) canvasGroup_ = GetComponent<Engine::CanvasGroup>();
    return canvasGroup_.Get();
}

Tagging::Taggable* View::taggable() {
    if (!taggable_) taggable_ = GetComponent<Tagging::Taggable>();
    return taggable_.Get();
}

// A tag that names no asset matches no view (not even one with an empty slot of its own).
bool View::ContainsTag(const Tagging::Tag* tag) {
    Tagging::Taggable* tags = taggable();
    return tag && tags && tags->Has(tag);
}

bool View::ContainsAnyTag(std::span<const Tagging::Tag* const> tags) {
    for (const Tagging::Tag* tag : tags)
        if (ContainsTag(tag)) return true;
    return false;
}

void View::AddCallbackElement(IViewElementCallback* elementCallback) {
    auto* component = dynamic_cast<Engine::Component*>(elementCallback);
    if (!component) {
        Engine::Log::Error("Only components can listen to a view; the listener is ignored", GetName());
        return;
    }
    // Listeners are kept as component references, so one destroyed without being removed reads as
    // empty and is skipped by CallbackElements. Adding the same one twice has no effect.
    Engine::Ref<Engine::Component> ref(component);
    if (std::find(viewElementCallbacks_.begin(), viewElementCallbacks_.end(), ref) == viewElementCallbacks_.end())
        viewElementCallbacks_.push_back(ref);
}

void View::RemoveCallbackElement(IViewElementCallback* elementCallback) {
    auto* component = dynamic_cast<Engine::Component*>(elementCallback);
    if (!component) return;
    std::erase(viewElementCallbacks_, Engine::Ref<Engine::Component>(component));
}

std::vector<IViewElementCallback*> View::CallbackElements() const {
    std::vector<IViewElementCallback*> out;
    for (const auto& ref : viewElementCallbacks_)
        if (auto* callback = dynamic_cast<IViewElementCallback*>(ref.Get())) out.push_back(callback);
    return out;
}

// The walk uses a copy of the list: a listener added during a call is first told at the next
// notification, and one removed meanwhile but still alive is told in this one.
template <class F>
void View::ForEachCallback(F&& call) {
    // A listener may add or remove listeners, or destroy itself, while it is told.
    for (IViewElementCallback* callback : CallbackElements()) {
        auto* component = dynamic_cast<Engine::Component*>(callback);
        if (component && Engine::IsAlive(component->GetId())) call(*callback);
    }
}

void View::SaveGroupFlags() {
    if (Engine::CanvasGroup* group = canvasGroup()) {
        interactableCanvas_ = group->interactable();
        blockRaycastsCanvas_ = group->blocksRaycasts();
    }
}

// ---- transitions ----

void View::StartShow() {
    // Example: a hide starts as number 5 and a show interrupts it as number 6. When the hide's
    // elements report with 5, FinishHide returns early and the canvas stays on.
    ++transition_;
    if (Engine::Canvas* own = canvas()) own->SetEnabled(true);
    isVisible_ = true;
    ForEachCallback([](IViewElementCallback& c) { c.OnShowStarted(); });
}

void View::StartHide() {
    ++transition_;
    // The flags are saved only if the last show had finished. When a hide interrupts a show, the
    // group still holds the false values set by the previous hide, and saving those would leave
    // the view without input after every later show.
    if (settledShown_) SaveGroupFlags();
    settledShown_ = false;
    if (Engine::CanvasGroup* group = canvasGroup()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    isVisible_ = false;
    ForEachCallback([](IViewElementCallback& c) { c.OnHideStarted(); });
}

void View::FinishShow(std::uint64_t transition) {
    if (transition != transition_ || !isVisible_) return;
    // From here the group's flags are the view's own again, so the next hide may save them.
    settledShown_ = true;
    if (Engine::CanvasGroup* group = canvasGroup()) {
        group->SetInteractable(interactableCanvas_);
        group->SetBlocksRaycasts(blockRaycastsCanvas_);
    }
    Engine::Selectable* selectable = viewSelectable_.Get();
    // With no live selectable, null is passed, so the focus does not stay on an object of another
    // view.
    Engine::EventSystem::Current().SetSelectedGameObject(selectable ? &selectable->gameObject() : nullptr);
    ForEachCallback([](IViewElementCallback& c) { c.OnShowFinished(); });
    onShow.Invoke();
}

void View::FinishHide(std::uint64_t transition) {
    if (transition != transition_ || isVisible_) return;
    // The canvas stays enabled until this point so that the hide animation can be seen.
    if (Engine::Canvas* own = canvas()) own->SetEnabled(false);
    ForEachCallback([](IViewElementCallback& c) { c.OnHideFinished(); });
}

// isVisible_ tells where the view is heading, not whether it has arrived: a Show during a hide
// animation starts a new show, while a Show during a show does nothing.
void View::Show() {
    if (isVisible_) return;
    StartShow();
    RunTransition(Kind::Show);
}

void View::Hide() {
    if (!isVisible_) return;
    StartHide();
    RunTransition(Kind::Hide);
}

// Every animated element plays its part; the transition finishes when the last one reports
// (at once when there is none). A finish from an older transition does nothing.
void View::RunTransition(Kind kind) {
    // The number is copied into the callback, because transition_ itself moves on when another
    // transition starts.
    const std::uint64_t transition = transition_;
    bool any = false;
    Engine::Ref<View> self(this);
    auto finish = [self, transition, kind] {
        if (View* view = self.Get()) kind == Kind::Show ? view->FinishShow(transition) : view->FinishHide(transition);
    };
    for (const auto& ref : animatedElements_) {
        ViewAnimatedElement* element = ref.Get();
        if (!element) continue;
        any = true;
        kind == Kind::Show ? element->Show(finish) : element->Hide(finish);
    }
    if (!any) finish();
}

void View::InstantShow() {
    if (isVisible_) return;
    StartShow();
    for (const auto& ref : animatedElements_)
        if (ViewAnimatedElement* element = ref.Get()) element->InstantShow();
    // The finish runs in the same call with the current number, so input and focus are set without
    // waiting for any element to report.
    FinishShow(transition_);
}

void View::InstantHide() {
    if (!isVisible_) return;
    StartHide();
    // The elements jump to their hidden state before FinishHide switches the canvas off.
    for (const auto& ref : animatedElements_)
        if (ViewAnimatedElement* element = ref.Get()) element->InstantHide();
    FinishHide(transition_);
}

// ---- back press ----

void View::OnBackPressed() {
    Engine::Button* button = backButton.Get();
    // isVisible_ turns false as soon as a hide starts, so a view still animating out no longer
    // reacts to the press.
    if (!button || !isVisible_) return;
    // Asked only here, so a view that cannot take the press leaves it to the next screen.
    if (!ViewsBackInput::Current().ConsumeBack()) return;
    // As a click would, but even when the button is not interactable: the view takes the press.
    button->onClick.Invoke();
}

}  // namespace Quellis::CanvasViews
