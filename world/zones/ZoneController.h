#pragma once
// The level's zone: puts up the backdrop of the zone a level names and tells the camera, the
// editor and the snap camera which zone that is. One is placed in the level scene.
//
// A level scene uses it as:
//     auto* zones = GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
//     zones->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Default");
//     zones->defaultZone = Engine::AssetRef<Game::ZoneTag>("Forest");
//     zones->SetBackground(levelData.zoneId);
#include <string>

#include "engine/base/Ref.h"
#include "engine/data/Assets.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "world/zones/ZoneTagGroup.h"

namespace Game {

class ZoneController : public Engine::Component {
public:
    Engine::AssetRef<ZoneTagGroup> zoneTagGroup;
    Engine::AssetRef<ZoneTag> defaultZone;  // for levels whose zone id no zone has
    Engine::Ref<Engine::GameObject> currentBackground;

    // The latest zone controller created (the name is the one every caller uses).
    static ZoneController* Intance();

    void Awake() override;
    void OnDestroy() override;

    // Replaces the backdrop by the one of the zone whose guid is zoneId; an unknown or empty
    // id takes the default zone.
    void SetBackground(const std::string& zoneId);

    // Null until a backdrop is put up (or when the default zone is missing from the pack).
    const ZoneTag* CurrentZone() const { return currentZone_.Get(); }
    void SetCurrentZone(Engine::AssetRef<ZoneTag> zone) { currentZone_ = std::move(zone); }

private:
    // Held by name, like every asset reference, so it never dangles.
    Engine::AssetRef<ZoneTag> currentZone_;
    static inline Engine::Ref<ZoneController> instance_;
};

}  // namespace Game
