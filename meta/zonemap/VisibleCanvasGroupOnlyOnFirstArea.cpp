/*
 * The map's refresh event starts a fade of the canvas group towards 1 on zone index 0 and towards
 * 0 elsewhere. Awake finds the group and subscribes, so the map must be set by then; OnDestroy
 * ends the fade and the subscription.
 */
#include "meta/zonemap/VisibleCanvasGroupOnlyOnFirstArea.h"

#include "engine/object/GameObject.h"
#include "meta/zonemap/DisplayZonesController.h"

namespace Game::UI::MainMenu {

void VisibleCanvasGroupOnlyOnFirstArea::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (DisplayZonesController* map = displayZonesController.Get())
        subscription = map->onCurrentZoneChanged.Subscribe(*this, [this](const ZoneTag* zone) { OnZoneChanged(zone); });
}

void VisibleCanvasGroupOnlyOnFirstArea::OnDestroy() {
    tween.Kill();
    if (DisplayZonesController* map = displayZonesController.Get()) map->onCurrentZoneChanged.Remove(subscription);
    subscription = 0;
}

void VisibleCanvasGroupOnlyOnFirstArea::OnZoneChanged(const ZoneTag*) {
    const DisplayZonesController* map = displayZonesController.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!map || !group) return;
    // Quick paging can start a fade while another runs; ending the old one keeps two from driving
    // the same group.
    tween.Kill();
    tween = group->FadeTo(map->InFirstZone() ? 1.0f : 0.0f, kFadeSeconds);
}

}  // namespace Game::UI::MainMenu
