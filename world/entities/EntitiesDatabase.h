#pragma once
// All item definitions, listed sorted by asset name for the catalogue and the shop.
#include <string>
#include <vector>

#include "core/startup/IEntitiesDatabase.h"
#include "engine/base/Reflect.h"

namespace Game::Entities {

class EntitiesDatabase : public Game::IEntitiesDatabase {
public:
    static constexpr const char* kAssetKind = "EntitiesDatabase";

    // Asset names of the item definitions, in the order the database lists them.
    std::vector<std::string> definitions;

    void InitializeSortedEntities() override;
    const std::vector<std::string>& SortedEntities() const { return sortedEntities; }

    ENGINE_FIELDS(EntitiesDatabase, definitions)

private:
    std::vector<std::string> sortedEntities;
};

}  // namespace Game::Entities
