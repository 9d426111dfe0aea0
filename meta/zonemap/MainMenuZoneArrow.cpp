/*
 * After each full refresh the map's event reaches OnZoneChanged, which asks the map for its index
 * and lock state, ignoring the tag passed, and sets the canvas group to match. Awake subscribes,
 * so the map must be assigned before that.
 */
#include "meta/zonemap/MainMenuZoneArrow.h"

#include "engine/object/GameObject.h"
#include "meta/zonemap/DisplayZonesController.h"

namespace Game::UI::MainMenu {

void MainMenuZoneArrow::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (DisplayZonesController* map = displayZonesController.Get())
        subscription = map->onCurrentZoneChanged.Subscribe(*this, [this](const ZoneTag* zone) { OnZoneChanged(zone); });
}

void MainMenuZoneArrow::OnDestroy() {
    if (DisplayZonesController* map = displayZonesController.Get()) map->onCurrentZoneChanged.Remove(subscription);
    subscription = 0;
}

void MainMenuZoneArrow::OnZoneChanged(const ZoneTag*) {
    const DisplayZonesController* map = displayZonesController.Get();
    if (!map) return;
    // The conditional binds last: a back arrow looks at the index alone, a forward arrow needs
    // both conditions.
    usable = isBackButton ? map->CurrentZoneIndex() != 0 : map->IsNextZoneUnlocked() && !map->InLastZone();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(usable ? 1.0f : kDisabledAlpha);
        group->SetInteractable(usable);
        group->SetBlocksRaycasts(usable);
    }
}

}  // namespace Game::UI::MainMenu
