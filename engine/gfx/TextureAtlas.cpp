/*
 * Turns pictures into regions of shared texture pages. Add first discards pages left from a dead
 * device, then offers the picture to each page's packer in order and opens a page when all refuse.
 * Place copies the picture and its border into the cell the packer chose and marks a trilinear
 * page, and GenerateMipmaps later works through the marked pages.
 */
#include "engine/gfx/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Engine::Gfx {

TextureAtlas::TextureAtlas(AtlasOptions options) : options_(options) {
    options_.pageSize = std::max(options_.pageSize, 16);
    options_.gutter = std::max(options_.gutter, 0);
    options_.maxMipLevel = std::max(options_.maxMipLevel, 0);
}

int TextureAtlas::PageSize() const {
    // The device limit can only be asked for while a device exists; without one the configured
    // size stands.
    const int limit = GraphicsDevice::Current() ? GraphicsDevice::MaxTextureSize() : options_.pageSize;
    return std::min(options_.pageSize, limit);
}

void TextureAtlas::Clear() { pages_.clear(); }

void TextureAtlas::DropPagesOfDeadDevice() {
    // Looking at the first page is enough: Add runs this before it opens any page, so pages of two
    // devices never mix.
    if (!pages_.empty() && !pages_.front().texture->IsValid()) pages_.clear();
}

bool TextureAtlas::AddPage() {
    const int size = PageSize();
    auto texture = Texture::Transparent(size, size, options_.filter);
    if (!texture) return false;
    // The packer's grid step is at least 1, even when the gutter is 0.
    pages_.push_back(Page{std::move(texture), SkylinePacker(size, size, std::max(options_.gutter, 1)), {}, false});
    return true;
}

std::optional<AtlasRegion> TextureAtlas::Add(const ImageRGBA& image) {
    if (!image.IsValid()) {
        Log::Error("An empty picture cannot go on a texture atlas");
        return std::nullopt;
    }
    if (!GraphicsDevice::Current()) {
        Log::Error("Cannot add a picture to a texture atlas without a graphics device");
        return std::nullopt;
    }
    DropPagesOfDeadDevice();
    const int g = options_.gutter;
    const int size = PageSize();
    // The gutter counts on both sides: with 2048 pages and a gutter of 4, a picture 2040 wide
    // still goes on a page and one 2041 wide does not.
    if (image.width + 2 * g > size || image.height + 2 * g > size) {
        auto texture = Texture::FromPixels(image.width, image.height, image.pixels.data(), options_.filter);
        if (!texture) return std::nullopt;  // logged
        // Mip levels are built here because GenerateMipmaps only visits pages_, and this texture
        // is not in it.
        if (options_.filter == TextureFilter::Trilinear) texture->GenerateMipmaps(options_.maxMipLevel);
        return AtlasRegion{std::move(texture), {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, -1};
    }
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (auto cell = pages_[i].packer.Insert(image.width + 2 * g, image.height + 2 * g))
            return Place(pages_[i], static_cast<int>(i), *cell, image);
    if (!AddPage()) return std::nullopt;
    auto cell = pages_.back().packer.Insert(image.width + 2 * g, image.height + 2 * g);
    if (!cell) return std::nullopt;  // cannot happen: the picture fits an empty page
    return Place(pages_.back(), static_cast<int>(pages_.size()) - 1, *cell, image);
}

AtlasRegion TextureAtlas::Place(Page& page, int index, const PackedRect& cell, const ImageRGBA& image) {
    // The whole cell is filled: the picture, and around it copies of its nearest edge pixel,
    // so filtering and mip levels that reach past the picture find its own colours.
    const int g = options_.gutter;
    const std::size_t cellRow = static_cast<std::size_t>(cell.width) * 4;
    // Old bytes left in the reused buffer do no harm, since the loops below write every pixel of
    // the cell.
    padded_.resize(cellRow * static_cast<std::size_t>(cell.height));
    for (int y = 0; y < cell.height; ++y) {
        const int sy = std::clamp(y - g, 0, image.height - 1);
        const std::uint8_t* src = &image.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) * 4];
        std::uint8_t* dst = &padded_[cellRow * static_cast<std::size_t>(y)];
        for (int x = 0; x < cell.width; ++x) {
            // With a gutter of 4 and a picture 32 wide, x 0 to 4 read column 0, x 35 reads column
            // 31, and everything further right repeats column 31, including any width added by
            // grid rounding.
            const int sx = std::clamp(x - g, 0, image.width - 1);
            std::memcpy(dst + static_cast<std::size_t>(x) * 4, src + static_cast<std::size_t>(sx) * 4, 4);
        }
    }
    page.texture->UpdateRegion(cell.x, cell.y, cell.width, cell.height, padded_.data(), static_cast<int>(cellRow));
    page.cells.push_back(cell);
    page.mipmapsDirty = options_.filter == TextureFilter::Trilinear;
    const int pageHeight = page.texture->Height();
    // Cells count y down from the top, the region counts it up from the bottom. On a 2048 page, a
    // picture 32 high in a cell at y 0 with gutter 4 gets y = 2048 - 4 - 32 = 2012.
    const Rect rect{static_cast<float>(cell.x + g), static_cast<float>(pageHeight - (cell.y + g) - image.height),
                    static_cast<float>(image.width), static_cast<float>(image.height)};
    return AtlasRegion{page.texture, rect, index};
}

void TextureAtlas::GenerateMipmaps() {
    for (Page& page : pages_) {
        if (!page.mipmapsDirty) continue;
        // Cleared even if the texture is no longer valid, so HasPendingMipmaps does not keep
        // reporting a page that cannot be rebuilt.
        page.mipmapsDirty = false;
        if (page.texture->IsValid()) page.texture->GenerateMipmaps(options_.maxMipLevel);
    }
}

bool TextureAtlas::HasPendingMipmaps() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.mipmapsDirty; });
}

}  // namespace Engine::Gfx
