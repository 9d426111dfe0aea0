#pragma once
// A set of placed items as saved records ("data/ItemLayout/<name>.json"): a scene can be
// furnished from it the way a level is rebuilt from its file.
#include <vector>

#include "engine/base/Reflect.h"
#include "world/entities/EntityData.h"

namespace Game {

struct ItemLayout {
    static constexpr const char* kAssetKind = "ItemLayout";

    std::vector<EntityData> entities;  // top-level items, each with its children

    ENGINE_FIELDS(ItemLayout, entities)
};

}  // namespace Game
