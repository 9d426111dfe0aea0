#pragma once
// Zone backdrops and their decoration pieces, built by code from their data files.
#include "world/zones/ZoneBackdropData.h"

namespace Engine {
class GameObject;
}

namespace Game {

class ZoneBackdrops {
public:
    // Registers "Backdrops/<name>" for every backdrop file and "Backdrops/Details/<name>" for
    // every piece file of the content pack.
    static void RegisterAll();
    static void Build(Engine::GameObject& root, const ZoneBackdropData& data);
    static void BuildDetail(Engine::GameObject& root, const BackgroundDetailData& data);
};

// Makes the zone data kinds known to the content checks.
void RegisterZoneAssetKinds();

}  // namespace Game
