#pragma once
// One snap of a level: the items it must show, its text and its rewards. A record made for a
// new snap has no guid yet; the snap gets a fresh one when it is set up.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Reflect.h"
#include "world/entities/EntityData.h"

namespace Project::SavingSystem {

using Game::EntityData;

struct PhotoSetData {
    std::string guid;
    std::vector<EntityData> entities;
    std::string description;
    std::int32_t coinsValue = 0;
    std::int32_t ticketsValue = 0;

    PhotoSetData() = default;
    explicit PhotoSetData(std::vector<EntityData> snapEntities) : entities(std::move(snapEntities)) {}

    ENGINE_FIELDS(PhotoSetData, guid, entities, description, coinsValue, ticketsValue)
};

}  // namespace Project::SavingSystem
