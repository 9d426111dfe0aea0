#pragma once
// An item category (furniture, plants, ...): the catalogue and the shop filter items by it.
// An item belongs to a category when its definition's tag set holds the category tag itself.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "foundation/definitions/IElementData.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/TagSet.h"

namespace Game {

struct CategoryTagGroup;

struct CategoryTag : Quellis::Tagging::Tag, Quellis::UI::ListView::IElementData {
    static constexpr const char* kAssetKind = "CategoryTag";
    using GroupType = CategoryTagGroup;

    std::string icon;  // sprite path
    Engine::Color color;
    Quellis::Tagging::TagSet tagSet;

    ENGINE_FIELDS_BASE(CategoryTag, Quellis::Tagging::Tag, icon, color, tagSet)

    const Quellis::Tagging::BaseTagSet& TagSet() const override { return tagSet; }
    const std::string& Icon() const { return icon; }
    Engine::Color Color() const { return color; }
};

}  // namespace Game
