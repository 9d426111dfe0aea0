/*
 * Adapts a group of category tags to the list view's element interface by building a new list of
 * non-owning pointers on each call.
 */
#pragma once
#include <vector>

#include "foundation/definitions/IElementDataBase.h"
#include "foundation/tagging/GenericTagGroup.h"
#include "world/zones/CategoryTag.h"

namespace Game {

// The item categories in display order; feeds a category list view directly.
struct CategoryTagGroup : Quellis::Tagging::GenericTagGroup<CategoryTag>, Quellis::UI::ListView::IElementDataBase {
    static constexpr const char* kAssetKind = "CategoryTagGroup";

    ENGINE_FIELDS_BASE(CategoryTagGroup, Quellis::Tagging::GenericTagGroup<CategoryTag>)

    std::vector<const Quellis::UI::ListView::IElementData*> ElementsData() const override {
        std::vector<const Quellis::UI::ListView::IElementData*> out;
        // References that resolve to nothing are skipped, so positions can shift: with the second
        // of three missing, the third tag lands at index 1.
        for (const auto& tag : tags)
            if (const CategoryTag* category = tag.Get()) out.push_back(category);
        return out;
    }
};

}  // namespace Game
