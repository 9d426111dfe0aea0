/*
 * Zone changes from the provider found in Awake are delayed by OnZoneChanged and carried out by
 * ChangeVisuals, which switches the looks and starts the walk. Enabling the object skips the
 * delay. The look follows the tag passed in, while the destination is the map's current zone when
 * the call runs.
 */
#include "meta/zonemap/MovingShopController.h"

#include "engine/object/GameObject.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "meta/zonemap/IZoneProvider.h"

namespace Game::UI::MainMenu {

void MovingShopController::Awake() {
    if (Engine::GameObject* go = zoneProviderObject.Get())
        for (const auto& component : go->components())
            if (dynamic_cast<IZoneProvider*>(component.get())) {
                // The component is kept as a Ref and cast to the interface again in Provider on
                // each use. The first match wins.
                zoneProvider = component.get();
                break;
            }
    if (IZoneProvider* provider = Provider())
        subscription = provider->SubscribeCurrentZoneChanged(*this, [this](const ZoneTag* zone) { OnZoneChanged(zone); });
}

void MovingShopController::OnEnable() {
    if (IZoneProvider* provider = Provider()) ChangeVisuals(provider->CurrentZoneTag());
}

void MovingShopController::OnDestroy() {
    // Both the walk and the pending call act on this object, so they end before it goes.
    moveTween.Kill();
    pendingChange.Kill();
    if (IZoneProvider* provider = Provider()) provider->UnsubscribeCurrentZoneChanged(subscription);
    subscription = 0;
}

IZoneProvider* MovingShopController::Provider() const { return dynamic_cast<IZoneProvider*>(zoneProvider.Get()); }

void MovingShopController::OnZoneChanged(const ZoneTag* zone) {
    // Paging on quickly moves the building once, to where the player stopped.
    pendingChange.Kill();
    pendingChange = Engine::Scheduler::DelayedCall(delayToChangeVisuals, [this, zone] { ChangeVisuals(zone); },
                                                   &gameObject());
}

void MovingShopController::ChangeVisuals(const ZoneTag* zone) {
    for (const ZoneShopConfiguration& configuration : shopZoneVisuals)
        if (Engine::GameObject* visuals = configuration.visuals.Get()) visuals->SetActive(configuration.zone == zone);
    DisplayZonesController* map = displayZones.Get();
    if (!map) return;
    // The old walk stops before the point is looked up: in a zone without a shop point the
    // building stays where it had got to.
    moveTween.Kill();
    ZoneUI* current = map->CurrentZone();
    MovingShopPoint* point = current ? current->ShopPoint() : nullptr;
    if (!point) return;
    moveTween = Engine::Tween::Move(transform(), point->transform().position(), kMoveSeconds);
}

}  // namespace Game::UI::MainMenu
