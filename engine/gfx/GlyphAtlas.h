#pragma once
// Glyphs of every font and size in use, rendered once with SDL_ttf (white, coverage in alpha)
// and packed on shared atlas pages, so that all the labels on screen draw from one or a few
// textures and batch together. Each glyph is trimmed to its ink plus one clear pixel all
// round, so filtering at its edges fades to nothing instead of reaching a neighbour.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/gfx/TextureAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine::Gfx {

struct GlyphImage {
    std::shared_ptr<Texture> texture;  // null when the glyph has no ink (a space) or no device
    Rect uv;                           // its region of the page in texture coordinates
    // The bitmap's box relative to the pen on the top edge of the line, pixels, y down.
    int left = 0, top = 0, width = 0, height = 0;
    int advance = 0;  // pen movement after the glyph
};

class GlyphAtlas {
public:
    // The glyph of one code point in one open font (a font and its size: a TTF_Font is both),
    // rendered and packed on first use. Pages from an earlier graphics device are dropped
    // first, with every glyph on them.
    const GlyphImage& Get(TTF_Font* font, char32_t codePoint);
    // Forgets every glyph and page (labels holding glyphs keep their pages alive).
    void Clear();
    int PageCount() const { return atlas_.PageCount(); }
    std::size_t GlyphCount() const { return glyphs_.size(); }

    static constexpr int kPageSize = 1024;

private:
    struct Key {
        const TTF_Font* font;
        char32_t codePoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<std::size_t>(k.codePoint) * 0x9E3779B97F4A7C15ull);
        }
    };

    GlyphImage Render(TTF_Font* font, char32_t codePoint);

    TextureAtlas atlas_{AtlasOptions{kPageSize, 1, TextureFilter::Linear, 0}};
    std::unordered_map<Key, GlyphImage, KeyHash> glyphs_;
};

}  // namespace Engine::Gfx
