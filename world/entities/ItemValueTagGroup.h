/*
 * Gives the generic group of rarity tags an asset kind of its own and reflects it through its
 * base, adding no fields.
 */
#pragma once
#include "foundation/tagging/GenericTagGroup.h"
#include "world/entities/ItemValueTag.h"

namespace Game {

// The rarity tiers, lowest first ("data/ItemValueTagGroup/<name>.json").
struct ItemValueTagGroup : Quellis::Tagging::GenericTagGroup<ItemValueTag> {
    static constexpr const char* kAssetKind = "ItemValueTagGroup";

    ENGINE_FIELDS_BASE(ItemValueTagGroup, Quellis::Tagging::GenericTagGroup<ItemValueTag>)
};

}  // namespace Game
