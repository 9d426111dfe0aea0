/*
 * Stamps each definition with the asset name it was loaded under, and keeps a separate list sorted
 * by that name, built on first use.
 */
#include "world/entities/EntitiesDatabase.h"

#include <algorithm>

namespace Game {

void EntitiesDatabase::InitializeDictionary() {
    Base::InitializeDictionary();
    for (const auto& element : elements)
        if (EntityDefinition* definition = element.Get()) definition->SetAssetName(element.Name());
}

void EntitiesDatabase::InitializeSortedEntities() {
    // Cleared first so that a repeated call rebuilds the list instead of doubling it.
    sortedEntities.clear();
    for (const auto& element : elements) {
        if (!element) continue;
        auto definition = Engine::Assets::Load<EntityDefinition>(element.Name());
        if (!definition) continue;
        // Set before the sort below, which compares these names.
        definition->SetAssetName(element.Name());
        sortedEntities.push_back(std::move(definition));
    }
    // std::string compares by char_traits<char>, i.e. by byte value: "Zebra" < "apple".
    std::sort(sortedEntities.begin(), sortedEntities.end(),
              [](const auto& a, const auto& b) { return a->AssetName() < b->AssetName(); });
}

const std::vector<std::shared_ptr<EntityDefinition>>& EntitiesDatabase::SortedElements() {
    // An empty list counts as not built, so a database that yields no definitions tries again at
    // each call.
    if (sortedEntities.empty()) InitializeSortedEntities();
    return sortedEntities;
}

std::shared_ptr<EntityDefinition> EntitiesDatabase::GetShared(const std::string& id) {
    const auto& map = ElementsMap();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace Game
