/*
 * Drives a strip's width, its button's colours and corners, and the alpha of two canvas groups
 * between an open and a closed state. Awake applies the starting state without tweens and Start
 * settles the width of a strip that begins open. After that, Open and Close each stop the running
 * tweens, refresh the open width and start new tweens timed by the current width.
 */
#include "level/entitylistviews/HiddenObjectListAnimations.h"

#include <algorithm>

#include "core/startup/Global.h"
#include "engine/object/GameObject.h"

namespace Game::UI::EntityListViews {

namespace {

// The clamp keeps a curve that overshoots from carrying a value past either end of its run.
float Progress(const Engine::AnimationCurve& curve, float t) {
    return std::clamp(curve.keys.empty() ? t : curve.Evaluate(t), 0.0f, 1.0f);
}

}  // namespace

void HiddenObjectListAnimations::Awake() {
    if (alwaysOpenByDefaultOnGameplay && Global::GameState() == GameState::Gameplay) isOpenByDefault = true;
    // Must run before SetWidth(closedWidth) below, or the closed width would be measured as the
    // open one. It replaces the values set on the fields.
    openedWidth = originalWidth = Width();
    if (Engine::RectTransform* strip = scrollParent.Get())
        if (Engine::GameObject* parent = strip->gameObject().parentObject())
            objectParent = parent->GetComponent<Engine::RectTransform>();
    isOpen = isOpenByDefault;
    if (isOpen) return;
    SetColors(buttonClosedColor);
    if (Engine::Image* round = buttonRoundBackground.Get()) round->SetPixelsPerUnitMultiplier(roundedValue);
    SetWidth(closedWidth);
    for (const auto* group : {&scrollButtonsCanvasGroup, &scrollContentCanvasGroup})
        if (Engine::CanvasGroup* g = group->Get()) {
            g->SetAlpha(0);
            g->SetBlocksRaycasts(false);
        }
}

void HiddenObjectListAnimations::Start() {
    if (!isOpen) return;
    RefreshOpenWidth();
    SetWidth(openedWidth);
}

void HiddenObjectListAnimations::Toggle() {
    // Open and Close set the flag themselves as well, so calling them directly keeps it right.
    isOpen = !isOpen;
    if (!isOpen)
        Close();
    else
        Open();
}

void HiddenObjectListAnimations::Open() {
    StopTweens();
    isOpen = true;
    RefreshOpenWidth();
    for (const auto& ref : buttonColoredBackgrounds)
        if (Engine::Image* part = ref.Get()) part->ColorTo(buttonOpenedColor, openDurationAnimation);

    const Engine::Ref<HiddenObjectListAnimations> self(this);
    const float roundDuration = openDurationAnimation * (1 - Multiplier() / notRoundedValue);
    roundedTweener = Engine::Tween::Float(this, 0, 1, std::max(0.0f, roundDuration), [self](float p) {
        if (HiddenObjectListAnimations* a = self.Get()) a->SetMultiplierAt(p);
    });

    const float w0 = Width();
    const float target = openedWidth;
    // Time shrinks with the distance left: at width 275 of 1100 with 0.5 s, d is 0.5 * (1 - 0.25)
    // = 0.375 s. A strip already wider than openedWidth gets 0, and the test on openedWidth avoids
    // dividing by zero.
    const float d = openedWidth > 0 ? std::max(0.0f, openDurationAnimation * (1 - w0 / openedWidth)) : 0.0f;
    scrollTweener = Engine::Tween::Float(this, 0, 1, d, [self, w0, target](float p) {
        if (HiddenObjectListAnimations* a = self.Get())
            a->SetWidth(w0 + Progress(a->openScrollAnimationCurve, p) * (target - w0));
    });
    FadeGroups(1, d);
}

void HiddenObjectListAnimations::Close() {
    StopTweens();
    isOpen = false;
    RefreshOpenWidth();
    for (const auto& ref : buttonColoredBackgrounds)
        if (Engine::Image* part = ref.Get()) part->ColorTo(buttonClosedColor, closeDurationAnimation);

    const Engine::Ref<HiddenObjectListAnimations> self(this);
    const float roundDuration = closeDurationAnimation * (Multiplier() / notRoundedValue);
    // Runs from 1 down to 0 because SetMultiplierAt maps 1 to notRoundedValue and 0 to
    // roundedValue.
    roundedTweener = Engine::Tween::Float(this, 1, 0, std::max(0.0f, roundDuration), [self](float p) {
        if (HiddenObjectListAnimations* a = self.Get()) a->SetMultiplierAt(p);
    });

    const float w0 = Width();
    const float target = closedWidth;
    // The mirror of opening: at width 275 of 1100 with 0.5 s, 0.125 s remain.
    const float d = openedWidth > 0 ? std::max(0.0f, closeDurationAnimation * (w0 / openedWidth)) : 0.0f;
    // p falls, so 1 - p reads the closing curve from its start; without keys, p = 0.25 puts the
    // strip three quarters of the way from w0 to closedWidth.
    scrollTweener = Engine::Tween::Float(this, 1, 0, d, [self, w0, target](float p) {
        if (HiddenObjectListAnimations* a = self.Get())
            a->SetWidth(w0 + Progress(a->closeScrollAnimationCurve, 1 - p) * (target - w0));
    });
    FadeGroups(0, d);
}

// Colour and fade tweens leave no handle here, so they are killed through their targets. Without
// this, a quick second toggle would leave two tweens writing opposite values to the same part.
void HiddenObjectListAnimations::StopTweens() {
    for (const auto& ref : buttonColoredBackgrounds)
        if (Engine::Image* part = ref.Get()) Engine::Tween::KillAll(part);
    for (const auto* group : {&scrollButtonsCanvasGroup, &scrollContentCanvasGroup})
        if (Engine::CanvasGroup* g = group->Get()) Engine::Tween::KillAll(g);
    roundedTweener.Kill();
    scrollTweener.Kill();
}

// With useParentSize off, the width measured in Awake stands. Otherwise a parent 1225 wide with
// the default openExtraSize of -125 gives 1100; it is read again before each run, so a resized
// parent is followed.
void HiddenObjectListAnimations::RefreshOpenWidth() {
    if (!useParentSize) return;
    if (Engine::RectTransform* parent = objectParent.Get()) openedWidth = parent->rect().width + openExtraSize;
}

float HiddenObjectListAnimations::Width() const {
    const Engine::RectTransform* strip = scrollParent.Get();
    return strip ? strip->rect().width : 0.0f;
}

void HiddenObjectListAnimations::SetWidth(float width) {
    if (Engine::RectTransform* strip = scrollParent.Get())
        strip->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
}

float HiddenObjectListAnimations::Multiplier() const {
    const Engine::Image* round = buttonRoundBackground.Get();
    return round ? round->pixelsPerUnitMultiplier() : roundedValue;
}

// With the default values and no curve keys, progress 0 gives 1.6, 0.5 gives 50.8 and 1 gives 100.
void HiddenObjectListAnimations::SetMultiplierAt(float progress) {
    if (Engine::Image* round = buttonRoundBackground.Get())
        round->SetPixelsPerUnitMultiplier(roundedValue +
                                          Progress(roundedValueAnimationCurve, progress) * (notRoundedValue - roundedValue));
}

void HiddenObjectListAnimations::SetColors(Engine::Color color) {
    for (const auto& ref : buttonColoredBackgrounds)
        if (Engine::Image* part = ref.Get()) part->SetColor(color);
}

void HiddenObjectListAnimations::FadeGroups(float alpha, float duration) {
    // The strip does not clip its cards: a closing strip lets fingers through to the items
    // below at once, rather than catching them on cards that are fading out of sight.
    for (const auto* group : {&scrollButtonsCanvasGroup, &scrollContentCanvasGroup})
        if (Engine::CanvasGroup* g = group->Get()) {
            // Switched before the fade starts, so an opening strip also takes touches while still
            // partly transparent.
            g->SetBlocksRaycasts(alpha > 0);
            g->FadeTo(alpha, duration);
        }
}

}  // namespace Game::UI::EntityListViews
