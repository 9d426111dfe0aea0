#pragma once
// A rarity tier of items: its weight in random draws, its value and whether the gacha offers it.
#include <cstdint>

#include "engine/base/Reflect.h"
#include "foundation/tagging/Tag.h"
#include "foundation/utils/IWeightedElement.h"

namespace Game {

struct ItemValueTagGroup;

struct ItemValueTag : Quellis::Tagging::Tag, Quellis::Utils::IWeightedElement {
    static constexpr const char* kAssetKind = "ItemValueTag";
    using GroupType = ItemValueTagGroup;

    std::int32_t weight = 0;
    std::int32_t value = 0;
    bool validInGacha = true;

    ENGINE_FIELDS_BASE(ItemValueTag, Quellis::Tagging::Tag, weight, value, validInGacha)

    float Weight() const override { return static_cast<float>(weight); }
    std::int32_t Value() const { return value; }
    bool ValidInGacha() const { return validInGacha; }
};

}  // namespace Game
