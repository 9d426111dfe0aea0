/*
 * Swaps the level's backdrop when the zone changes and keeps the current controller reachable
 * through a static reference. The zone is settled and stored before its template is looked at, so
 * a zone without a template still becomes the current one, with no backdrop.
 */
#include "world/zones/ZoneController.h"

#include "engine/base/Log.h"
#include "engine/object/Resources.h"

namespace Game {

ZoneController* ZoneController::Intance() { return instance_.Get(); }

void ZoneController::Awake() { instance_ = this; }

void ZoneController::OnDestroy() {
    // An older controller destroyed after a newer one woke must not clear the newer one's
    // reference.
    if (instance_.Get() == this) instance_.Reset();
}

void ZoneController::SetBackground(const std::string& zoneId) {
    if (Engine::GameObject* old = currentBackground.Get()) Engine::Destroy(old);
    currentBackground.Reset();

    Engine::AssetRef<ZoneTag> zone = defaultZone;
    if (const ZoneTagGroup* group = zoneTagGroup.Get()) {
        if (const ZoneTag* found = group->Get(zoneId)) {
            // Get returns a bare pointer, so the group is searched again for the reference that
            // can be stored.
            for (const auto& entry : group->Zones())
                if (entry.Get() == found) {
                    zone = entry;
                    break;
                }
        }
    } else {
        Engine::Log::Error("ZoneController: no zone group is set; the default zone is used");
    }
    currentZone_ = zone;

    const ZoneTag* tag = zone.Get();
    if (!tag) {
        Engine::Log::Error("ZoneController: the default zone '" + zone.Name() + "' is missing; no backdrop is shown");
        return;
    }
    if (tag->Template().empty()) return;
    // Placed as the template is, at the top level of the scene.
    currentBackground = Engine::InstantiateResource(tag->Template());
}

}  // namespace Game
