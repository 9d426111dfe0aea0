#pragma once
// Many small pictures on a few large textures, so that everything drawn from one page
// batches into one draw call. Pictures are packed as they arrive (skyline, bottom-left
// first); a new page opens when none has room; a picture larger than a page gets a texture
// of its own.
//
// Gutters: each picture is surrounded by `gutter` pixels copied from its own edge pixels and
// starts on a grid of `gutter` pixels. With the default 4 no sample of the picture ever
// reads a neighbour under bilinear filtering or in the first two mip levels (half and
// quarter size), because every 2x2 and 4x4 block of the page lies inside one picture's cell.
// Levels 3 and 4 (an eighth and a sixteenth) can mix the outermost ring of texels with the
// neighbour's gutter; the mip chain stops at maxMipLevel so smaller levels never blend whole
// neighbours together.
//
// Uploads happen as pictures arrive (level 0 only, so a picture is drawable at once);
// GenerateMipmaps rebuilds the levels of the pages changed since its last call, once per
// frame before drawing. Until then those pages sample level 0 only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SkylinePacker.h"
#include "engine/gfx/Texture.h"

namespace Engine::Gfx {

struct AtlasOptions {
    int pageSize = 2048;  // square pages, clamped to the device's largest texture
    int gutter = 4;       // pixels of extruded edge around every picture; also the placement grid
    TextureFilter filter = TextureFilter::Trilinear;
    int maxMipLevel = 4;
};

// Where a picture landed: its texture and its rectangle in texture pixels, y measured up from
// the bottom row (the convention of Sprite::rect and texture coordinates).
struct AtlasRegion {
    std::shared_ptr<Texture> texture;
    Rect rect;
    int page = -1;  // -1: a texture of its own
};

class TextureAtlas {
public:
    explicit TextureAtlas(AtlasOptions options = {});

    // Packs a straight-alpha picture (row 0 = top). Nothing, with a logged error, for an
    // empty picture or without a graphics device. Pages made under an earlier device are
    // dropped first, so the atlas works again after a device change.
    std::optional<AtlasRegion> Add(const ImageRGBA& image);

    // Rebuilds the mip levels of the pages changed since the last call (trilinear atlases).
    void GenerateMipmaps();
    bool HasPendingMipmaps() const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture>& PageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    // Cells handed out on a page, gutters and grid rounding included (image order, y down).
    const std::vector<PackedRect>& PageCells(int page) const { return pages_[static_cast<std::size_t>(page)].cells; }
    int PageSize() const;
    const AtlasOptions& Options() const { return options_; }

    // Drops every page; regions handed out keep their textures alive but nothing new lands
    // on them.
    void Clear();

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        SkylinePacker packer;
        std::vector<PackedRect> cells;
        bool mipmapsDirty = false;
    };

    void DropPagesOfDeadDevice();
    bool AddPage();
    AtlasRegion Place(Page& page, int index, const PackedRect& cell, const ImageRGBA& image);

    AtlasOptions options_;
    std::vector<Page> pages_;
    std::vector<std::uint8_t> padded_;  // reused: the picture with its gutter
};

}  // namespace Engine::Gfx
