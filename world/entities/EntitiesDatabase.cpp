#include "world/entities/EntitiesDatabase.h"

#include <algorithm>

namespace Game::Entities {

void EntitiesDatabase::InitializeSortedEntities() {
    sortedEntities = definitions;
    std::stable_sort(sortedEntities.begin(), sortedEntities.end());
}

}  // namespace Game::Entities
