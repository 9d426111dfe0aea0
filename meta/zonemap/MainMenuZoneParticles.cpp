/*
 * The holder is switched by whether the shown zone is in the list, first in Start and then on each
 * change the map reports.
 */
#include "meta/zonemap/MainMenuZoneParticles.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "meta/zonemap/DisplayZonesController.h"

namespace Game::UI::MainMenu {

void MainMenuZoneParticles::Awake() {
    if (DisplayZonesController* map = controller.Get())
        subscription = map->onCurrentZoneChanged.Subscribe(*this, [this](const ZoneTag* zone) { Apply(zone); });
}

void MainMenuZoneParticles::Start() {
    // The map's first full refresh comes late, so the present zone is applied without waiting for
    // it.
    if (const DisplayZonesController* map = controller.Get()) Apply(map->CurrentZoneTag());
}

void MainMenuZoneParticles::OnDestroy() {
    if (DisplayZonesController* map = controller.Get()) map->onCurrentZoneChanged.Remove(subscription);
    subscription = 0;
}

void MainMenuZoneParticles::Apply(const ZoneTag* zone) {
    // A null zone hides the holder, even if the list contains null.
    if (Engine::GameObject* go = holder.Get())
        go->SetActive(zone && std::find(zones.begin(), zones.end(), zone) != zones.end());
}

}  // namespace Game::UI::MainMenu
