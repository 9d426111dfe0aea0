#pragma once
// Definitions collected in one data asset and looked up by id.
//
// The id table is built at the first of InitializeDictionary, Get, Contains or ElementsMap and
// is not rebuilt on its own afterwards: an element added later is not found until
// InitializeDictionary runs again. Building drops the entries that name no asset from the list
// itself. Two definitions with one id are a content fault: logged as an error naming both,
// and the first one keeps the id.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"
#include "foundation/definitions/BaseDatabase.h"
#include "foundation/definitions/BaseDefinition.h"

namespace Quellis::Definitions {

template <class T>
struct BaseDefinitionsDatabase : BaseDatabase {
    using Map = std::unordered_map<std::string, std::shared_ptr<T>>;

    std::vector<Engine::AssetRef<T>> elements;

    ENGINE_FIELDS(BaseDefinitionsDatabase, elements)

    std::vector<const UI::ListView::IElementData*> ElementsData() const override {
        static_assert(std::is_base_of_v<BaseDefinition, T>, "a definitions database holds definitions");
        std::vector<const UI::ListView::IElementData*> out;
        out.reserve(elements.size());
        for (const auto& element : elements)
            if (const T* definition = element.Get()) out.push_back(definition);
        return out;
    }

    const std::vector<Engine::AssetRef<T>>& Elements() const { return elements; }

    const Map& ElementsMap() {
        if (!elementsMap) InitializeDictionary();
        return *elementsMap;
    }

    void InitializeDictionary() override {
        std::erase_if(elements, [](const Engine::AssetRef<T>& element) { return !element; });
        elementsMap.emplace();
        std::unordered_map<std::string, std::string> owners;  // id -> asset name, for the error
        for (const auto& element : elements) {
            const std::string& key = element->Id();
            auto [it, added] = owners.try_emplace(key, element.Name());
            if (!added) {
                Engine::Log::Error("Definitions database: '" + element.Name() + "' has the id " + key +
                                   " that '" + it->second + "' already has; it cannot be looked up by id");
                continue;
            }
            elementsMap->emplace(key, Engine::Assets::Load<T>(element.Name()));
        }
    }

    // The definition with that id, or null.
    T* Get(const std::string& id) {
        const Map& map = ElementsMap();
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second.get();
    }
    bool Contains(const std::string& id) { return ElementsMap().count(id) != 0; }

    // Content tooling: appends unless that very asset is listed; the id table is left alone.
    void Add(const Engine::AssetRef<T>& element) {
        const T* asset = element.Get();
        for (const auto& existing : elements)
            if (existing == element || (asset && existing.Get() == asset)) return;
        elements.push_back(element);
    }

private:
    std::optional<Map> elementsMap;
};

}  // namespace Quellis::Definitions
