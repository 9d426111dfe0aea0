#pragma once
#include <vector>

#include "engine/data/Assets.h"
#include "foundation/definitions/BaseAssetDatabase.h"

namespace Quellis::Definitions {

// A plain list of assets; subclasses decide what ElementsData gives.
template <class T>
struct GenericAssetDatabase : BaseAssetDatabase {
    std::vector<Engine::AssetRef<T>> elements;

    ENGINE_FIELDS(GenericAssetDatabase, elements)

    const std::vector<Engine::AssetRef<T>>& Elements() const { return elements; }

protected:
    // The elements that name an asset, as list data, in order.
    std::vector<const UI::ListView::IElementData*> ElementsAsData() const {
        std::vector<const UI::ListView::IElementData*> out;
        out.reserve(elements.size());
        for (const auto& element : elements)
            if (const T* asset = element.Get()) out.push_back(asset);
        return out;
    }
};

}  // namespace Quellis::Definitions
