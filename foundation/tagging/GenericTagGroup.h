#pragma once
// The tags of one kind, in the order the content lists them.
#include <algorithm>
#include <vector>

#include "engine/data/Assets.h"
#include "foundation/tagging/BaseTagGroup.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::Tagging {

template <class T>
struct GenericTagGroup : BaseTagGroup {
    std::vector<Engine::AssetRef<T>> tags;

    const std::vector<Engine::AssetRef<T>>& Tags() const { return tags; }

    // Whether some entry is that very asset; null matches an empty or dangling entry.
    bool Contains(const Tag* element) const {
        for (const auto& tag : tags)
            if (static_cast<const Tag*>(tag.Get()) == element) return true;
        return false;
    }

    // Content upkeep: drops the entries that name no asset, keeping the order.
    void CleanNulls() {
        std::erase_if(tags, [](const Engine::AssetRef<T>& tag) { return !tag; });
    }

    ENGINE_FIELDS(GenericTagGroup, tags)
};

}  // namespace Quellis::Tagging
