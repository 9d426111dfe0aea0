#pragma once
#include <string>

#include "foundation/tagging/GenericTagGroup.h"
#include "world/zones/ZoneTag.h"

namespace Game {

// Every zone of the game, in map order ("data/ZoneTagGroup/<name>.json").
struct ZoneTagGroup : Quellis::Tagging::GenericTagGroup<ZoneTag> {
    static constexpr const char* kAssetKind = "ZoneTagGroup";

    ENGINE_FIELDS_BASE(ZoneTagGroup, Quellis::Tagging::GenericTagGroup<ZoneTag>)

    const std::vector<Engine::AssetRef<ZoneTag>>& Zones() const { return tags; }

    // The first zone whose guid is exactly id; null when none is.
    const ZoneTag* Get(const std::string& id) const {
        for (const auto& zone : tags)
            if (const ZoneTag* z = zone.Get(); z && z->Guid() == id) return z;
        return nullptr;
    }
};

}  // namespace Game
