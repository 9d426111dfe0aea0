#pragma once
// The shop building of the main menu's map. It follows a zone provider: half a second after
// the shown zone changes (a change within that time replaces the pending one) it shows the
// zone's look and, following the map, walks over 2 s to the shop point of the shown zone.
// Its door leads nowhere yet: Open does nothing.
#include <cstdint>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"
#include "world/zones/ZoneTag.h"

namespace Game::UI::MainMenu {

class DisplayZonesController;
class IZoneProvider;

// The object that shows the building's look in one zone.
struct ZoneShopConfiguration {
    const ZoneTag* zone = nullptr;
    Engine::Ref<Engine::GameObject> visuals;
};

class MovingShopController : public Engine::Component {
public:
    static constexpr float kMoveSeconds = 2;

    Engine::Ref<DisplayZonesController> displayZones;  // may be empty: then the building stays
    Engine::Ref<Engine::GameObject> zoneProviderObject;  // carries the IZoneProvider followed
    std::vector<ZoneShopConfiguration> shopZoneVisuals;
    float delayToChangeVisuals = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the look of zone and, following the map, walks to its current zone's shop point.
    void ChangeVisuals(const ZoneTag* zone);
    void Open() {}

    bool IsMoving() const { return moveTween.IsActive(); }

private:
    IZoneProvider* Provider() const;
    void OnZoneChanged(const ZoneTag* zone);

    Engine::Ref<Engine::Component> zoneProvider;  // the provider's component
    std::uint64_t subscription = 0;
    Engine::TweenHandle moveTween;
    Engine::TaskHandle pendingChange;
};

}  // namespace Game::UI::MainMenu
