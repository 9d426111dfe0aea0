#pragma once
// One colour filter a level can carry: the name levels store, its colour-lookup strip and the
// picture its button shows. The "NO_LUT" entry has no strip: choosing it removes any filter.
#include <memory>
#include <string>

#include "engine/base/Reflect.h"
#include "foundation/definitions/IElementData.h"
#include "foundation/tagging/EmptyTagSet.h"

namespace Engine {
class Sprite;
namespace Gfx {
class Texture;
}
}  // namespace Engine

namespace Game::PhotoFilters {

struct PhotoFilterData : Quellis::UI::ListView::IElementData {
    std::string name;       // what levels store
    std::string lut;        // path of the lookup strip below the content folder; empty: none
    std::string thumbnail;  // path of the button's picture
    Quellis::Tagging::EmptyTagSet tagSet;

    ENGINE_FIELDS(PhotoFilterData, name, lut, thumbnail)

    const Quellis::Tagging::BaseTagSet& TagSet() const override { return tagSet; }

    bool HasLut() const { return !lut.empty(); }
    // The lookup strip, read once and shared; null without a strip, without a graphics device,
    // or when the file cannot be read (logged).
    std::shared_ptr<Engine::Gfx::Texture> Lut() const;
    // The button's picture; null when there is none.
    std::shared_ptr<Engine::Sprite> Thumbnail() const;

private:
    mutable std::shared_ptr<Engine::Gfx::Texture> lutTexture;
    mutable bool lutTried = false;
};

}  // namespace Game::PhotoFilters
