#pragma once
// Text with SDL2_ttf: white glyphs with the coverage in alpha, so a quad with
// QuadMaterial::Text tints it. We wrap lines ourselves (at spaces, or inside a word that
// is wider than the box) so that every line can be aligned on its own.
//
// Labels draw from LayOutGlyphs: one quad per glyph from the shared glyph atlas, so every
// label on screen batches with the others. Render makes one texture for a whole text, for
// callers that want a picture of it.
//
// Everything here is process-wide (fonts, the layout cache, the glyph pages): ReleaseAll
// frees it, for a reset or before the graphics device goes; it comes back on next use.
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/GlyphAtlas.h"
#include "engine/gfx/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine::Gfx {

struct TextStyle {
    std::string fontPath;  // empty = DejaVu Sans (bold picks its bold face)
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;  // pixels, 0 = no wrap
    int align = 0;      // 0 left, 1 centre, 2 right, per line
    float lineSpacing = 1.0f;
};

// A laid-out text as glyph quads, rectangles in pixels from the top-left of the text box
// (y down); the box is as Render's texture would be.
struct TextGlyphs {
    struct Quad {
        std::shared_ptr<Texture> texture;
        Rect rect;
        Rect uv;
    };
    std::vector<Quad> quads;
    int width = 0, height = 0;
    // False once the glyph pages belong to a destroyed device.
    bool IsValid() const { return quads.empty() || quads.front().texture->IsValid(); }
};

class TextRasterizer {
public:
    static TextRasterizer& Instance();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool Init();      // TTF_Init; Render and Measure call it themselves when needed
    void Shutdown();  // closes the fonts and drops the cache

    // The texture is wrapWidth wide when wrapping (lines aligned in it), else as wide as the
    // widest line. Empty text, or no device, gives null; the sizes are still reported.
    std::shared_ptr<Texture> Render(std::string_view utf8, const TextStyle& style, int* outWidth, int* outHeight);
    // The size Render would report, without making a texture (no device needed).
    Vec2 Measure(std::string_view utf8, const TextStyle& style);
    // The text as glyph quads, laid out as Render lays it out; shared and kept until the cache
    // lets it go. Null for empty text or without a device.
    std::shared_ptr<const TextGlyphs> LayOutGlyphs(std::string_view utf8, const TextStyle& style);

    // Closes the fonts, drops the cache and the glyph pages.
    static void ReleaseAll() { Instance().Shutdown(); }
    const GlyphAtlas& Glyphs() const { return glyphs_; }

    static std::string DefaultFontPath(bool bold);
    std::size_t CachedEntries() const { return lru_.size(); }
    void ClearCache();

    static constexpr std::size_t kCacheCapacity = 256;

private:
    TextRasterizer() = default;

    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0, height = 0, lineStep = 0;
    };
    struct Entry {
        std::string key;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<const TextGlyphs> glyphs;
        int width = 0, height = 0;
        bool rendered = false;  // false when only measured
    };

    TTF_Font* Font(const TextStyle& style);
    TTF_Font* OpenFont(const std::string& path, int size, bool syntheticBold);
    void LayOut(std::string_view text, const TextStyle& style, TTF_Font* font, Layout& out);
    Entry* Lookup(const std::string& key);
    Entry& Insert(std::string key);
    static std::string Key(std::string_view text, const TextStyle& style);

    GlyphAtlas glyphs_;
    bool ttfInitialised_ = false;
    std::map<std::string, TTF_Font*> fonts_;  // null = failed to open (logged once)
    std::list<Entry> lru_;                    // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace Engine::Gfx
