#pragma once
// The pictures of one colour filter: its lookup strip and the picture of its button (a small
// garden scene seen through the filter).
#include "FilterLooks.h"
#include "engine/gfx/Image.h"

namespace FilterTool {

constexpr int kStripSize = 32;      // squares of 32 x 32: a 1024 x 32 strip
constexpr int kThumbnailSize = 128;

// The identity strip painted through the look.
Engine::Gfx::ImageRGBA Strip(const FilterLook& look);
// The garden scene through the look (as it is without a look).
Engine::Gfx::ImageRGBA Thumbnail(const FilterLook& look);

}  // namespace FilterTool
