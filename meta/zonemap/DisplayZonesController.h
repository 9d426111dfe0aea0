#pragma once
// The main menu's map, one zone at a time. It opens on the zone of the level played last,
// pages forward (only into an unlocked zone) and back, shows on the forward arrow's lock
// badges how many objectives the next zone asks for, and tells its followers (arrows,
// particles, panels, the moving shop) whenever it refreshes. Each refresh also remembers the
// shown zone's first level as the last played one, in memory: the menu reopens there.
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "level/objectives/LockImageObjectWithLabel.h"
#include "meta/zonemap/IZoneProvider.h"
#include "meta/zonemap/ZoneUI.h"

namespace Game::UI::MainMenu {

class DisplayZonesController : public Engine::Component, public IZoneProvider {
public:
    // The first full refresh comes this long after the map starts.
    static constexpr float kFirstRefreshDelay = 1.5f;

    std::vector<Engine::Ref<ZoneUI>> demoZones;  // paging order in a demo build
    std::vector<Engine::Ref<ZoneUI>> gameZones;  // paging order in a full build
    std::vector<Engine::Ref<LockImageObjectWithLabel>> nextZoneLocks;
    Engine::Event<const ZoneTag*> onCurrentZoneChanged;  // after each full refresh

    bool IsNextZoneUnlocked() const { return isNextZoneUnlocked; }
    int CurrentZoneIndex() const { return currentZoneIndex; }
    // The zones paged through: demoZones in a demo build, else gameZones.
    const std::vector<Engine::Ref<ZoneUI>>& Zones() const;
    // gameZones at the current index (a demo build reads its demo zones there, see the .cpp).
    ZoneUI* CurrentZone() const;
    bool InFirstZone() const { return currentZoneIndex == 0; }
    bool InLastZone() const;

    // IZoneProvider
    std::uint64_t SubscribeCurrentZoneChanged(const Engine::Object& owner, ZoneChanged callback) override;
    void UnsubscribeCurrentZoneChanged(std::uint64_t id) override;
    const ZoneTag* CurrentZoneTag() const override;

    void Awake() override;
    void Start() override;

    void Next();
    void Back();
    void RefreshZones();
    void CheckNextZoneLockStatus();
    void SetStartZoneIndex();
    void RefreshCurrentZoneCamera();

private:
    bool isNextZoneUnlocked = false;
    int currentZoneIndex = 0;
};

}  // namespace Game::UI::MainMenu
