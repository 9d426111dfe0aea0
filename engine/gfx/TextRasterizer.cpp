/*
 * Turns UTF-8 text into one texture or a list of atlas quads, and measures it without a device.
 * Measure, Render and LayOutGlyphs take the same path: a key built from text and style is looked
 * up in the cache, and on a miss Font finds an open font, LayOut cuts the text into lines and
 * WalkLine places the glyphs. One entry per key can hold the size, the texture and the quads
 * together, each filled by the first call that needs it. The entries sit in a list ordered by last
 * use, with a map of iterators into it, so the two must change together.
 */
#include "engine/gfx/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/base/ProcessState.h"

namespace Engine::Gfx {

// Between independent runs the glyph pages and layouts go; fonts stay open (they hold no
// state of a run).
const ProcessState::Registrar kResetText("text rasteriser", [] { TextRasterizer::Instance().ClearCache(); });
namespace {

constexpr int kMaxPixelSize = 1024;

// Length of the UTF-8 sequence starting at s[i], never past the end; a stray byte counts as one.
std::size_t CodePointLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// The code point at s[i], moving i past it; a malformed sequence reads as U+FFFD and moves
// one byte, as SDL_ttf reads it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The top bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte (0x80 to 0xBF) matches none of the patterns and gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return length == 1 ? lead : 0xFFFD;
    }
    // The mask keeps the payload bits of the lead, 0x0F for three bytes, and the loop appends six
    // bits per byte. E2 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible lead and a valid character after the damage survives.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// Where each glyph of a line goes: visit(codePoint, pen) with the pen in pixels from the
// line's start, advances and kerning applied. Measuring, drawing and the glyph quads all
// come from here, so a wrapped or aligned line never disagrees with what is drawn.
struct LineExtent {
    int width = 0;  // from the leftmost ink (or the start) to the furthest ink or pen
    int shift = 0;  // how far the line moves right so ink left of its start stays inside
};

// The extent is known only after the whole line is walked. A caller that needs the shift to place
// glyphs therefore walks twice, first with an empty visitor.
template <class Visit>
LineExtent WalkLine(TTF_Font* font, std::string_view line, Visit&& visit) {
    const bool kerning = TTF_GetFontKerning(font) != 0;
    int pen = 0, left = 0, right = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t cp = NextCodePoint(line, i);
        // Kerning goes in before the visit, so the pen handed out already contains it. The first
        // glyph has no predecessor and gets none.
        if (kerning && previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        previous = cp;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A glyph without metrics takes no room but is still visited.
        if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) minX = maxX = advance = 0;
        visit(cp, pen);
        left = std::min(left, pen + minX);
        // Ink may reach past the advance, so the larger of the two counts. A single glyph with
        // minX -2, maxX 11 and advance 10 gives left -2 and right 11: width 13, shift 2.
        right = std::max(right, pen + std::max(advance, maxX));
        pen += advance;
    }
    return {right - left, -left};
}

int LineWidth(TTF_Font* font, std::string_view line) {
    return WalkLine(font, line, [](char32_t, int) {}).width;
}

}  // namespace

TextRasterizer& TextRasterizer::Instance() {
    static TextRasterizer instance;
    return instance;
}

TextRasterizer::~TextRasterizer() { Shutdown(); }

// Can be called repeatedly. A failure leaves the flag false, so the next call tries again.
bool TextRasterizer::Init() {
    if (ttfInitialised_) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not initialise SDL_ttf: ") + TTF_GetError());
        return false;
    }
    ttfInitialised_ = true;
    return true;
}

// The cache goes even if SDL_ttf was never started. The fonts must be closed before TTF_Quit, and
// the map emptied, so that later use opens them afresh through Font and Init.
void TextRasterizer::Shutdown() {
    ClearCache();
    if (!ttfInitialised_) return;
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    TTF_Quit();  // SDL_ttf counts its inits, so this only undoes ours
    ttfInitialised_ = false;
}

// Ends the life of every Entry pointer and of the iterators in the index. Textures and quads
// already handed out live on through their shared pointers.
void TextRasterizer::ClearCache() {
    index_.clear();
    lru_.clear();
    glyphs_.Clear();
}

std::string TextRasterizer::DefaultFontPath(bool bold) {
    return std::string(FF_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

// Each path, size and synthetic bold setting has its own font object, because the bold style is
// set on the font itself and would otherwise leak into regular text. The map owns the fonts, so
// callers must not close them.
TTF_Font* TextRasterizer::OpenFont(const std::string& path, int size, bool syntheticBold) {
    std::string key = path + '|' + std::to_string(size) + (syntheticBold ? "|b" : "");
    auto it = fonts_.find(key);
    // May be the null of an earlier failure: a font that did not open is not tried again until
    // Shutdown empties the map.
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font)
        Log::Error(std::string("Could not open the font: ") + TTF_GetError(), path);
    else if (syntheticBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_.emplace(std::move(key), font);
    return font;
}

// A font named by the style gets synthetic bold, while the default has a real bold face and needs
// none. If the named font fails, the default stands in; null means that neither opened or SDL_ttf
// did not start.
TTF_Font* TextRasterizer::Font(const TextStyle& style) {
    if (!Init()) return nullptr;
    const int size = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    if (!style.fontPath.empty()) {
        if (TTF_Font* font = OpenFont(style.fontPath, size, style.bold)) return font;
    }
    return OpenFont(DefaultFontPath(style.bold), size, false);
}

// Appends to out, so it must arrive empty. Each paragraph yields at least one line, which the
// height formula at the end relies on.
void TextRasterizer::LayOut(std::string_view text, const TextStyle& style, TTF_Font* font, Layout& out) {
    const int wrap = std::max(style.wrapWidth, 0);
    auto pushLine = [&](std::string line) {
        out.widths.push_back(LineWidth(font, line));
        out.lines.push_back(std::move(line));
    };
    // A word wider than the box is cut between code points; returns the unfinished tail.
    auto breakWord = [&](std::string_view word) {
        std::string chunk;
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t n = CodePointLength(word, i);
            std::string candidate = chunk;
            candidate.append(word.substr(i, n));
            // The check for an empty chunk puts at least one code point on each line, even when
            // that one alone is wider than the box; without it an empty line would be pushed
            // first.
            if (!chunk.empty() && LineWidth(font, candidate) > wrap) {
                pushLine(std::move(chunk));
                chunk.assign(word.substr(i, n));
            } else {
                chunk = std::move(candidate);
            }
            i += n;
        }
        // The tail becomes the current line, so the next word can still join it.
        return chunk;
    };

    std::size_t start = 0;
    // One round per paragraph. A newline at the end of the text leaves an empty last paragraph, so
    // "a\n" makes two lines.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

        if (wrap == 0) {
            pushLine(std::string(paragraph));
        } else {
            std::string line;
            bool firstOfParagraph = true;
            std::size_t pos = 0;
            // Each round takes a run of spaces and the word after it, and adds both to the line if
            // the result fits.
            while (pos < paragraph.size()) {
                const std::size_t spaceStart = pos;
                while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
                const std::size_t wordStart = pos;
                while (pos < paragraph.size() && paragraph[pos] != ' ') ++pos;
                const std::string_view spaces = paragraph.substr(spaceStart, wordStart - spaceStart);
                const std::string_view word = paragraph.substr(wordStart, pos - wordStart);
                if (word.empty()) break;  // trailing spaces take no room

                std::string candidate = line;
                if (!line.empty() || firstOfParagraph) candidate.append(spaces);  // keep an indent
                candidate.append(word);
                if (LineWidth(font, candidate) <= wrap) {
                    line = std::move(candidate);
                } else {
                    // The line is empty when the first word of a paragraph is already too wide;
                    // pushing it would add a blank line above the word.
                    if (!line.empty()) pushLine(std::move(line));
                    line.clear();
                    // The word opens the new line without the spaces before it. With a box of 100,
                    // "aaa bbb" at 60 per word becomes "aaa" and "bbb".
                    line = LineWidth(font, std::string(word)) <= wrap ? std::string(word) : breakWord(word);
                }
                firstOfParagraph = false;
            }
            // Runs for an empty paragraph too, which keeps blank lines in the text.
            pushLine(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    int widest = 0;
    for (int w : out.widths) widest = std::max(widest, w);
    // A wrapped text is at least as wide as its box, so alignment works against the box; a glyph
    // wider than the box widens it.
    out.width = wrap > 0 ? std::max(wrap, widest) : widest;
    // An infinite or NaN spacing counts as 1, a negative one as 0, which puts all lines on the
    // same row.
    const float spacing = std::isfinite(style.lineSpacing) ? std::max(style.lineSpacing, 0.0f) : 1.0f;
    out.lineStep = static_cast<int>(std::lround(TTF_FontLineSkip(font) * spacing));
    // The last line takes the font's height, not a step: three lines with step 30 and height 28
    // give 2 * 30 + 28 = 88.
    out.height = out.lineStep * (static_cast<int>(out.lines.size()) - 1) + TTF_FontHeight(font);
}

// Every style field that affects the layout must be part of the key, or two styles would share an
// entry. The size goes in unclamped, so 1500 and 2000 get separate entries though both use a font
// of size 1024.
std::string TextRasterizer::Key(std::string_view text, const TextStyle& style) {
    std::string key = style.fontPath;
    key += '\x1f';
    key += std::to_string(style.pixelSize) + ',' + (style.bold ? '1' : '0') + ',' + std::to_string(style.wrapWidth) +
           ',' + std::to_string(style.align) + ',' + std::to_string(style.lineSpacing);
    key += '\x1f';
    key.append(text);
    return key;
}

TextRasterizer::Entry* TextRasterizer::Lookup(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing moves the node without invalidating iterators, so the index needs no update.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
}

// Call only after Lookup has missed: a second entry with the same key would enter the list but not
// the index. The reference holds until the entry is evicted or the cache cleared.
TextRasterizer::Entry& TextRasterizer::Insert(std::string key) {
    while (lru_.size() >= kCacheCapacity) {
        // The index entry goes first, since its key is read from the list node about to be
        // destroyed.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front(Entry{std::move(key), nullptr, 0, 0, false});
    index_.emplace(lru_.front().key, lru_.begin());
    return lru_.front();
}

Vec2 TextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    std::string key = Key(utf8, style);
    if (Entry* entry = Lookup(key)) return {static_cast<float>(entry->width), static_cast<float>(entry->height)};
    TTF_Font* font = Font(style);
    if (!font) return {};
    Layout layout;
    LayOut(utf8, style, font, layout);
    // The entry stays marked as not rendered, so a later Render does not take its null texture for
    // a result.
    Entry& entry = Insert(std::move(key));
    entry.width = layout.width;
    entry.height = layout.height;
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

std::shared_ptr<Texture> TextRasterizer::Render(std::string_view utf8, const TextStyle& style, int* outWidth,
                                                int* outHeight) {
    if (outWidth) *outWidth = 0;
    if (outHeight) *outHeight = 0;
    if (utf8.empty()) return nullptr;

    std::string key = Key(utf8, style);
    Entry* entry = Lookup(key);
    // A null texture is a valid result here, for a text with no area. An entry that was only
    // measured, or whose texture outlived its device, is drawn again.
    if (entry && entry->rendered && (!entry->texture || entry->texture->IsValid())) {
        if (outWidth) *outWidth = entry->width;
        if (outHeight) *outHeight = entry->height;
        return entry->texture;
    }
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    Layout layout;
    LayOut(utf8, style, font, layout);
    // Set before the texture is made, so the size reaches the caller even if that fails.
    if (outWidth) *outWidth = layout.width;
    if (outHeight) *outHeight = layout.height;

    std::shared_ptr<Texture> texture;
    if (layout.width > 0 && layout.height > 0) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!canvas) {
            Log::Error(std::string("Could not make a text surface: ") + SDL_GetError());
            return nullptr;
        }
        // White under zero alpha, so filtering at glyph edges never darkens untinted text.
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        const SDL_Color white{255, 255, 255, 255};
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const int slack = layout.width - layout.widths[i];
            const int lineX = style.align == 1 ? slack / 2 : style.align == 2 ? slack : 0;
            const int lineY = static_cast<int>(i) * layout.lineStep;
            const LineExtent extent = WalkLine(font, layout.lines[i], [](char32_t, int) {});
            WalkLine(font, layout.lines[i], [&](char32_t cp, int pen) {
                SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, white);
                if (!glyph) return;  // SDL_ttf cannot draw it: it keeps only its advance
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance);
                // Only a negative minX moves the glyph's surface to the left of the pen; the
                // line's shift then keeps that ink inside the canvas.
                SDL_Rect dst{lineX + extent.shift + pen + std::min(minX, 0), lineY, glyph->w, glyph->h};
                // Blending lets neighbouring glyphs overlap; a plain copy would let the
                // transparent part of one box erase ink of the glyph before it.
                SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyph, nullptr, canvas, &dst);
                SDL_FreeSurface(glyph);
            });
        }
        texture = Texture::FromSurface(canvas);
        SDL_FreeSurface(canvas);
        if (!texture) return nullptr;  // logged (no device, or too large); not cached
    }
    // An entry found above is still valid, because nothing since then inserts into the cache or
    // clears it. It may already hold quads, which are kept.
    if (!entry) entry = &Insert(std::move(key));
    entry->texture = texture;
    entry->width = layout.width;
    entry->height = layout.height;
    entry->rendered = true;
    return texture;
}

std::shared_ptr<const TextGlyphs> TextRasterizer::LayOutGlyphs(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    if (!GraphicsDevice::Current()) {
        Log::Error("Cannot draw text without a graphics device");
        return nullptr;
    }
    std::string key = Key(utf8, style);
    Entry* entry = Lookup(key);
    // An entry from Measure or Render alone has no quads yet, and quads from a destroyed device
    // are built anew.
    if (entry && entry->glyphs && entry->glyphs->IsValid()) return entry->glyphs;
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    Layout layout;
    LayOut(utf8, style, font, layout);

    auto glyphs = std::make_shared<TextGlyphs>();
    glyphs->width = layout.width;
    glyphs->height = layout.height;
    for (std::size_t line = 0; line < layout.lines.size(); ++line) {
        // The same placement as in Render; change both together or the quads no longer match the
        // texture.
        const int slack = layout.width - layout.widths[line];
        const int lineX = style.align == 1 ? slack / 2 : style.align == 2 ? slack : 0;
        const int lineY = static_cast<int>(line) * layout.lineStep;
        const LineExtent extent = WalkLine(font, layout.lines[line], [](char32_t, int) {});
        WalkLine(font, layout.lines[line], [&](char32_t cp, int pen) {
            const GlyphImage& g = glyphs_.Get(font, cp);
            // A glyph without an image adds no quad, but the pen has already moved past it.
            if (!g.texture) return;
            glyphs->quads.push_back({g.texture,
                                     {static_cast<float>(lineX + extent.shift + pen + g.left),
                                      static_cast<float>(lineY + g.top), static_cast<float>(g.width),
                                      static_cast<float>(g.height)},
                                     g.uv});
        });
    }

    if (!entry) entry = &Insert(std::move(key));
    entry->glyphs = glyphs;
    entry->width = layout.width;
    entry->height = layout.height;
    return glyphs;
}

}  // namespace Engine::Gfx
