#pragma once
// Slides the hidden-objects strip open and closed from its toggle button. Opening widens the
// strip to its open width, fades the cards and the scroll arrows in, turns the button's
// coloured parts to the open colour and squares the button's corners so it joins the strip;
// closing runs the other way. Each run takes the share of its full duration that is left from
// where the strip stands, so a toggle in the middle of a run turns back smoothly.
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Curve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::EntityListViews {

class HiddenObjectListAnimations : public Engine::Component {
public:
    bool isOpenByDefault = false;
    bool alwaysOpenByDefaultOnGameplay = true;
    std::vector<Engine::Ref<Engine::Image>> buttonColoredBackgrounds;
    Engine::Color buttonClosedColor{1, 0.92156863f, 0.015686275f, 1};
    Engine::Color buttonOpenedColor{1, 0, 0, 1};
    Engine::Ref<Engine::Image> buttonRoundBackground;
    float roundedValue = 1.6f;
    float notRoundedValue = 100;
    // A curve with no keys follows the tween's progress as it is.
    Engine::AnimationCurve roundedValueAnimationCurve;
    bool useParentSize = false;
    float openExtraSize = -125;
    Engine::Ref<Engine::RectTransform> scrollParent;
    float closedWidth = 0;
    Engine::AnimationCurve openScrollAnimationCurve;
    Engine::AnimationCurve closeScrollAnimationCurve;
    Engine::Ref<Engine::CanvasGroup> scrollButtonsCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> scrollContentCanvasGroup;
    float openDurationAnimation = 0.5f;
    float closeDurationAnimation = 0.5f;
    float openedWidth = 1100;
    float originalWidth = 1100;

    void Awake() override;
    void Start() override;

    // Bound to the toggle button.
    void Toggle();
    void Open();
    void Close();

    bool IsOpen() const { return isOpen; }
    float OpenedWidth() const { return openedWidth; }

private:
    void StopTweens();
    void RefreshOpenWidth();
    float Width() const;
    void SetWidth(float width);
    float Multiplier() const;
    void SetMultiplierAt(float progress);
    void SetColors(Engine::Color color);
    void FadeGroups(float alpha, float duration);

    Engine::TweenHandle roundedTweener;
    Engine::TweenHandle scrollTweener;
    Engine::Ref<Engine::RectTransform> objectParent;
    bool isOpen = false;
};

}  // namespace Game::UI::EntityListViews
