/*
 * Turns a font's code points into trimmed bitmaps on shared pages and remembers the result per
 * font pointer and code point. Get answers from the map when it can; otherwise Render draws the
 * glyph with SDL_ttf, finds its ink, copies that with a clear border and hands it to the atlas.
 * Map and pages belong together, so Clear empties both.
 */
#include "engine/gfx/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"

namespace Engine::Gfx {

void GlyphAtlas::Clear() {
    glyphs_.clear();
    atlas_.Clear();
}

// The reference points into the map. Adding other glyphs leaves it valid, but Clear ends it, and
// Get itself may call Clear when the device has changed.
const GlyphImage& GlyphAtlas::Get(TTF_Font* font, char32_t codePoint) {
    // Page 0 speaks for all pages. This comes before the lookup, or a cached glyph could be
    // returned with a texture of a lost device.
    if (atlas_.PageCount() > 0 && !atlas_.PageTexture(0)->IsValid()) Clear();
    const Key key{font, codePoint};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        // A glyph met without a device has no texture yet: try again once there is one.
        const bool retry = !it->second.texture && it->second.width > 0 && GraphicsDevice::Current();
        if (!retry) return it->second;
        it->second = Render(font, codePoint);
        return it->second;
    }
    return glyphs_.emplace(key, Render(font, codePoint)).first->second;
}

GlyphImage GlyphAtlas::Render(TTF_Font* font, char32_t codePoint) {
    GlyphImage glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // The advance is stored before drawing, so a glyph that cannot be drawn still moves the pen.
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;  // nothing SDL_ttf can draw: only the advance
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;

    // The ink's box within the surface.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch) + static_cast<std::size_t>(x) * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Without ink x1 is still -1 and the block is skipped: width stays 0, which keeps Get from
    // rendering a space again and again.
    if (x1 >= x0) {
        // The ink and one clear pixel around it.
        ImageRGBA ink{x1 - x0 + 3, y1 - y0 + 3, {}};
        ink.pixels.assign(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height) * 4, 0);
        for (int y = y0; y <= y1; ++y)
            std::memcpy(&ink.pixels[(static_cast<std::size_t>(y - y0 + 1) * static_cast<std::size_t>(ink.width) + 1) * 4],
                        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch) + static_cast<std::size_t>(x0) * 4,
                        static_cast<std::size_t>(x1 - x0 + 1) * 4);
        // SDL_ttf starts the surface at the pen, or at the ink when that reaches left of it.
        const int origin = std::min(minX, 0);
        // Ink in columns 3 to 7 with minX 0 gives width 7 and left 2, one pixel before the ink.
        // With minX -2 the ink starts at column 0 and left is -3.
        glyph.left = origin + x0 - 1;
        glyph.top = y0 - 1;
        glyph.width = ink.width;
        glyph.height = ink.height;
        if (GraphicsDevice::Current()) {
            if (auto region = atlas_.Add(ink)) {
                const float w = static_cast<float>(region->texture->Width());
                const float h = static_cast<float>(region->texture->Height());
                glyph.texture = region->texture;
                glyph.uv = {region->rect.x / w, region->rect.y / h, region->rect.width / w, region->rect.height / h};
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace Engine::Gfx
