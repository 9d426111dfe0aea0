/*
 * Pointer events of the WorldClickable on this object drive the tint of the
 * GrabbableVisualFeedback beside it. Awake caches both components and subscribes, keeping three
 * ids that OnDestroy hands back. Without a clickable nothing is subscribed; without feedback the
 * handlers do nothing.
 */
#include "meta/zonemap/HighlightLevelArtWhenFocus.h"

#include "core/clickers/WorldClickable.h"
#include "engine/object/GameObject.h"
#include "level/objectives/LevelSelectedView.h"
#include "world/entities/GrabbableVisualFeedback.h"

namespace Game::UI::MainMenu {

void HighlightLevelArtWhenFocus::Awake() {
    clickable = GetComponent<WorldClickable>();
    feedback = GetComponent<GrabbableVisualFeedback>();
    if (WorldClickable* target = clickable.Get()) {
        enteredId = target->onEntered.Subscribe(*this, [this] { Highlight(); });
        exitedId = target->onExited.Subscribe(*this, [this] { ResetHighlight(); });
        clickedId = target->onClicked.Subscribe(*this, [this] { ResetHighlight(); });
    }
}

void HighlightLevelArtWhenFocus::OnDestroy() {
    if (WorldClickable* target = clickable.Get()) {
        target->onEntered.Remove(enteredId);
        target->onExited.Remove(exitedId);
        target->onClicked.Remove(clickedId);
    }
}

void HighlightLevelArtWhenFocus::Highlight() {
    // The popup check guards lighting up alone. ResetHighlight has none, so a tint set before the
    // popup opened is still cleared on leaving.
    if (LevelSelector::LevelSelectedView::IsActive()) return;
    if (GrabbableVisualFeedback* art = feedback.Get()) art->SetColor(Engine::Color::White(), kHighlightIntensity);
}

void HighlightLevelArtWhenFocus::ResetHighlight() {
    if (GrabbableVisualFeedback* art = feedback.Get()) art->ResetToDefault();
}

}  // namespace Game::UI::MainMenu
