/*
 * Searches the filter list in order, by name or by strip texture. The pointers handed out by
 * ElementsData and both Get methods point into `filters`, so adding or removing entries can leave
 * them dangling. LoadDefault validates before returning, which lets entries named after their
 * strip be found by name.
 */
#include "level/filters/PhotoFiltersDatabase.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"

namespace Game::PhotoFilters {

std::vector<const Quellis::UI::ListView::IElementData*> PhotoFiltersDatabase::ElementsData() const {
    std::vector<const Quellis::UI::ListView::IElementData*> elements;
    elements.reserve(filters.size());
    for (const PhotoFilterData& filter : filters) elements.push_back(&filter);
    return elements;
}

const PhotoFilterData* PhotoFiltersDatabase::Get(const std::string& name) const {
    for (const PhotoFilterData& filter : filters)
        if (!filter.name.empty() && filter.name == name) return &filter;
    return nullptr;
}

const PhotoFilterData* PhotoFiltersDatabase::Get(const Engine::Gfx::Texture* lut) const {
    if (!lut) return nullptr;
    // Strips are compared by pointer, and Lut reads each one not yet tried, so a first search may
    // open several files before it finds a match.
    for (const PhotoFilterData& filter : filters)
        if (filter.HasLut() && filter.Lut().get() == lut) return &filter;
    return nullptr;
}

void PhotoFiltersDatabase::Validate() {
    // A nameless entry with the strip "luts/warm.png" becomes "warm"; a name already set is kept.
    for (PhotoFilterData& filter : filters)
        if (filter.HasLut() && filter.name.empty()) filter.name = std::filesystem::path(filter.lut).stem().string();
}

std::shared_ptr<PhotoFiltersDatabase> PhotoFiltersDatabase::LoadDefault() {
    std::shared_ptr<PhotoFiltersDatabase> database = Engine::Assets::Load<PhotoFiltersDatabase>(kDefault);
    if (database) database->Validate();
    return database;
}

void PhotoFiltersDatabase::RegisterAssetKinds() { Engine::Assets::RegisterKind<PhotoFiltersDatabase>(); }

}  // namespace Game::PhotoFilters
