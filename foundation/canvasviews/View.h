#pragma once
// A full-screen UI panel with its own canvas and canvas group that shows and hides itself with
// animations and tells interested components when it does. Its Taggable names it for the views
// controller. A back press clicks its back button while it is visible.
//
// States: shown (visible, canvas on, group flags as configured), showing (visible, flags off
// until the first show finish), hiding (not visible, canvas on, flags off), hidden (canvas off).
// A transition started before the last one finished settles the last one: its finish calls do
// nothing, and the configured group flags are only ever saved from a fully shown view, so a view
// that ends up shown always takes input again and one that ends up hidden never gets the focus.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "foundation/canvasviews/IViewElementCallback.h"
#include "foundation/canvasviews/ViewAnimatedElement.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/Taggable.h"

namespace Quellis::CanvasViews {

class View : public Engine::Component {
public:
    bool hiddenOnCreation = true;
    // Gets the UI focus when the view has been shown; may be empty (the focus is cleared then).
    Engine::Ref<Engine::Selectable> defaultSelectable;
    // Clicked on a back press while the view is visible; may be empty.
    Engine::Ref<Engine::Button> backButton;
    // Raised when a show finishes (once per animated element).
    Engine::Event<> onShow;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void InstantShow();
    void InstantHide();
    // True from the start of a show until the start of a hide.
    bool IsVisible() const { return isVisible_; }

    // The view's own components, found on its object on first use (null when missing).
    Engine::Canvas* canvas();
    Engine::CanvasGroup* canvasGroup();
    Tagging::Taggable* taggable();

    bool ContainsTag(const Tagging::Tag* tag);
    bool ContainsAnyTag(std::span<const Tagging::Tag* const> tags);

    // The control focused at the next show finish.
    void SetNewDefaultSelectable(Engine::Selectable* selectable) { viewSelectable_ = selectable; }
    Engine::Selectable* viewSelectable() const { return viewSelectable_.Get(); }

    // Callback elements must be components (they are held by handle); added once each.
    void AddCallbackElement(IViewElementCallback* elementCallback);
    void RemoveCallbackElement(IViewElementCallback* elementCallback);
    std::vector<IViewElementCallback*> CallbackElements() const;

    const std::vector<Engine::Ref<ViewAnimatedElement>>& animatedElements() const { return animatedElements_; }

private:
    enum class Kind { Show, Hide };

    void StartShow();
    void StartHide();
    void RunTransition(Kind kind);
    void FinishShow(std::uint64_t transition);
    void FinishHide(std::uint64_t transition);
    void SaveGroupFlags();
    void OnBackPressed();
    template <class F>
    void ForEachCallback(F&& call);

    bool isVisible_ = false;
    // The last show has finished and no hide has started since: the group flags are the
    // configured ones and may be saved.
    bool settledShown_ = false;
    std::uint64_t transition_ = 0;
    bool interactableCanvas_ = true;
    bool blockRaycastsCanvas_ = true;
    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Tagging::Taggable> taggable_;
    Engine::Ref<Engine::Selectable> viewSelectable_;
    std::vector<Engine::Ref<ViewAnimatedElement>> animatedElements_;
    std::vector<Engine::Ref<Engine::Component>> viewElementCallbacks_;
    Engine::SubscriptionSet subscriptions_;
};

}  // namespace Quellis::CanvasViews
