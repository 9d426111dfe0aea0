#pragma once
// The colour filters a level may carry ("data/PhotoFiltersDatabase/<name>.json"). Levels name
// their filter; the loader finds it here by name and the level editor's saver finds the name
// again from the strip on the camera. It also feeds the editor's list of filter buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "foundation/definitions/BaseAssetDatabase.h"
#include "level/filters/PhotoFilterData.h"

namespace Engine::Gfx {
class Texture;
}

namespace Game::PhotoFilters {

struct PhotoFiltersDatabase : Quellis::Definitions::BaseAssetDatabase {
    static constexpr const char* kAssetKind = "PhotoFiltersDatabase";
    static constexpr const char* kDefault = "Default";
    // The name of the entry without a strip, stored by levels that carry no filter.
    static constexpr const char* kNoFilterName = "NO_LUT";

    std::vector<PhotoFilterData> filters;

    ENGINE_FIELDS(PhotoFiltersDatabase, filters)

    const std::vector<PhotoFilterData>& Filters() const { return filters; }
    std::vector<const Quellis::UI::ListView::IElementData*> ElementsData() const override;

    // The first entry whose name is not empty and is exactly name; null when none is.
    const PhotoFilterData* Get(const std::string& name) const;
    // The first entry with a strip whose strip is that texture; null when none is (and for null).
    const PhotoFilterData* Get(const Engine::Gfx::Texture* lut) const;

    // An entry with a strip and no name takes the strip's file name without its extension.
    void Validate();

    // The content pack's database, validated; null (logged) when it cannot be read.
    static std::shared_ptr<PhotoFiltersDatabase> LoadDefault();
    // Makes the kind known to the content check.
    static void RegisterAssetKinds();
};

}  // namespace Game::PhotoFilters
