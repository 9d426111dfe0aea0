#pragma once
// Slides the snaps panel open and closed from its button. Opening grows the panel to the size
// it was built with and fades the cards in; closing shrinks it to closedSize and fades them
// out. A run takes the share of its full duration that is left from where the panel stands, so
// a toggle in the middle of a run turns back smoothly. The cards' layout is switched off while
// the panel is not fully open, so that they keep their places while it changes size.
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::PhotoSets {

class PhotoSetCatalogueAnimation : public Engine::Component {
public:
    static constexpr float kFadeShare = 0.7f;

    bool isOpenByDefault = false;
    Engine::Ref<Engine::RectTransform> windowRectTransform;
    Engine::Vec2 closedSize;
    Engine::Ref<Engine::CanvasGroup> scrollElementsCanvasGroup;
    Engine::Ref<Engine::LayoutGroup> scrollContentLayourGroup;
    float openAnimationDuration = 0.5f;
    float closeAnimationDuration = 0.5f;

    void Awake() override;

    // Bound to the panel's button.
    void Toggle();
    void Open();
    void Close();
    // Ends the running open or close where it stands.
    void Stop();
    // Open or opening.
    bool IsOpen() const { return isOpen; }
    Engine::Vec2 OpenedSize() const { return openedSize; }

private:
    // The panel's width over its open width (0 without an open width).
    float OpenShare() const;
    void SetListInteractive(bool value);

    Engine::TweenHandle sizeTweener;
    Engine::TweenHandle fadeTweener;
    Engine::TaskHandle scrollContentDelayCall;
    Engine::Vec2 openedSize;
    bool isOpen = false;
};

}  // namespace Game::UI::PhotoSets
