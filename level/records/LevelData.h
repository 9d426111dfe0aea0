#pragma once
// The content of one level: its placed items (top-level items, each with the items standing on
// it), its snaps, its hidden objects and fairies, its zone, colour filter and time of day, and
// the editor camera. Stored as "<guid>.level"; the member order is the file format and the
// content hash depends on it.
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "level/records/EditionData.h"
#include "level/records/HiddenFairiesData.h"
#include "level/records/HiddenObjectsData.h"
#include "level/records/PhotoSetData.h"
#include "world/entities/EntityData.h"

namespace Project::SavingSystem {

struct LevelData {
    static constexpr const char* kNoFilter = "NO_LUT";

    HiddenObjectsData hiddenObjects;
    std::vector<EntityData> entities;  // items on the ground, with their children
    std::vector<PhotoSetData> photoSets;
    HiddenFairiesData hiddenFairies;
    std::string zoneId;                  // the zone tag's guid
    std::string filterName = kNoFilter;  // a photo filter's name
    std::string daytime = "Day";         // a DayTimeType member name: "Day", "Evening", "Night"
    EditionData editionData;

    ENGINE_FIELDS(LevelData, hiddenObjects, entities, photoSets, hiddenFairies, zoneId, filterName, daytime,
                  editionData)
};

}  // namespace Project::SavingSystem
