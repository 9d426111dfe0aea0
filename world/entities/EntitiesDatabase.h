#pragma once
// Every item definition of the game ("data/EntitiesDatabase/<name>.json"), looked up by id,
// with a list sorted by asset name for the catalogue, the shop and the gacha.
#include <memory>
#include <vector>

#include "core/startup/IEntitiesDatabase.h"
#include "engine/base/Reflect.h"
#include "foundation/definitions/BaseDefinitionsDatabase.h"
#include "world/entities/EntityDefinition.h"

namespace Game {

class EntitiesDatabase : public Quellis::Definitions::BaseDefinitionsDatabase<EntityDefinition>,
                         public IEntitiesDatabase {
public:
    static constexpr const char* kAssetKind = "EntitiesDatabase";
    using Base = Quellis::Definitions::BaseDefinitionsDatabase<EntityDefinition>;

    ENGINE_FIELDS_BASE(EntitiesDatabase, Base)

    // Also tells each definition the asset name it was read from.
    void InitializeDictionary() override;

    // Ordinal (byte-wise, case-sensitive) order of asset names; equal names in either order.
    void InitializeSortedEntities() override;
    // Built first when missing or empty.
    const std::vector<std::shared_ptr<EntityDefinition>>& SortedElements();

    // The definition with that id (shared, so it outlives a cache drop), or null.
    std::shared_ptr<EntityDefinition> GetShared(const std::string& id);

private:
    std::vector<std::shared_ptr<EntityDefinition>> sortedEntities;
};

}  // namespace Game
