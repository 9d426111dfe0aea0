// Text drawn as glyph quads from the shared glyph pages: the same picture as the text rendered
// whole, glyphs shared between texts, and pages that can be released and come back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/TextRasterizer.h"

using namespace Engine;
using namespace Engine::Gfx;

namespace {

// Draws text two ways and compares the pixels, then checks when glyph pages are shared, dropped
// and rebuilt. Each test opens its own device and quad renderer, while the rasterizer is a single
// instance that outlives the tests, so its glyphs are released both before and after each one. A
// test lays text out into glyph quads, TextQuad turns them into renderer quads, and Draw renders
// those and reads the pixels back.
class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenDevice();
        // The skip returns from SetUp at once, so the renderer is not set up and the test body
        // does not run, though TearDown still does.
        if (!device_) GTEST_SKIP() << "no OpenGL 3.3 device here";
        TextRasterizer::ReleaseAll();
        ASSERT_TRUE(quads_.Init());
    }
    // Kept apart from SetUp because the device change test opens a second device without releasing
    // the glyphs first.
    void OpenDevice() {
        // A driver named in the environment is left alone; otherwise the hidden window needs no
        // display.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        DeviceOptions options;
        options.title = "glyph tests";
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        device_ = GraphicsDevice::Create(options);
    }
    // Runs before the members are destroyed, so in a test that keeps its device the pages are let
    // go while that device still exists.
    void TearDown() override { TextRasterizer::ReleaseAll(); }

    // Quads with the text material over a clear w x h target; the alpha is the coverage.
    ImageRGBA Draw(const std::vector<Quad>& quads, int w, int h) {
        auto target = RenderTarget::Create(w, h);
        EXPECT_TRUE(target);
        if (!target) return {};
        target->Bind();
        ClearBoundTarget(Color::Clear());
        float viewProj[16];
        QuadRenderer::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), viewProj);
        // Starts the draw count again, so a test reads the count of its latest Draw alone.
        quads_.ResetStats();
        quads_.Begin(viewProj, w, h);
        for (const Quad& q : quads) quads_.Submit(q);
        quads_.End();
        target->Bind();
        ImageRGBA out{w, h, {}};
        EXPECT_TRUE(ReadPixels(0, 0, w, h, out.pixels));
        return out;
    }
    static Quad TextQuad(const std::shared_ptr<Texture>& texture, Rect topDown, Rect uv, int boxHeight) {
        Quad q;
        q.texture = texture;
        // Layout rectangles run down from the top and the renderer's y runs up. In a box 40 high,
        // a rect at y 5 with height 10 covers y0 = 25 to y1 = 35. The corners then go round from
        // the bottom left.
        const float y0 = static_cast<float>(boxHeight) - topDown.yMax(), y1 = static_cast<float>(boxHeight) - topDown.y;
        q.corners[0] = {topDown.x, y0};
        q.corners[1] = {topDown.xMax(), y0};
        q.corners[2] = {topDown.xMax(), y1};
        q.corners[3] = {topDown.x, y1};
        q.uv = uv;
        q.material = Material::Text();
        return q;
    }

    // Declared before quads_ because members are destroyed in reverse order: the renderer goes
    // first, then the device.
    std::unique_ptr<GraphicsDevice> device_;
    QuadRenderer quads_;
};

TEST_F(GlyphAtlasTest, GlyphQuadsDrawTheSamePictureAsTheWholeText) {
    struct Case {
        const char* name;
        const char* text;
        int pixelSize, wrapWidth, align;
        bool bold;
    };
    // A wrapWidth of 0 leaves only the line breaks in the text itself, and align 0, 1 and 2 mean
    // left, centred and right. The accents are UTF-8 bytes; a hex escape takes in every hex digit
    // that follows, so take care when changing the letter after one.
    const Case cases[] = {
        {"one line", "Find the fairy", 24, 0, 0, false},
        {"kerned pairs", "AVATAR To Wa", 30, 0, 0, false},
        {"wrapped and centred", "The quick brown fox jumps over the lazy dog", 20, 150, 1, false},
        {"right aligned lines", "WWWW\nii\nmid line", 22, 0, 2, false},
        {"bold", "Yes No Maybe", 26, 0, 1, true},
        {"accents and dashes", "Caf\xc3\xa9 \xc3\xb1 \xe2\x80\x94 \xc3\x85ngstr\xc3\xb6m", 24, 0, 0, false},
        {"a word cut inside the box", "Supercalifragilistic", 24, 60, 0, false},
    };
    TextRasterizer& text = TextRasterizer::Instance();
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = c.pixelSize;
        style.wrapWidth = c.wrapWidth;
        style.align = c.align;
        style.bold = c.bold;
        int w = 0, h = 0;
        auto whole = text.Render(c.text, style, &w, &h);
        auto glyphs = text.LayOutGlyphs(c.text, style);
        ASSERT_TRUE(whole && glyphs) << c.name;
        EXPECT_EQ(glyphs->width, w) << c.name;
        EXPECT_EQ(glyphs->height, h) << c.name;
        // Measure, the glyph layout and the whole render must agree on the box, since both
        // pictures below are drawn and compared at w x h.
        EXPECT_EQ(text.Measure(c.text, style), Vec2(static_cast<float>(w), static_cast<float>(h))) << c.name;

        std::vector<Quad> quads;
        std::set<const Texture*> pages;
        for (const TextGlyphs::Quad& g : glyphs->quads) {
            quads.push_back(TextQuad(g.texture, g.rect, g.uv, h));
            pages.insert(g.texture.get());
        }
        // One page means one texture for all the quads, which is what lets them go out in a single
        // draw.
        EXPECT_EQ(pages.size(), 1u) << c.name;
        const ImageRGBA fromGlyphs = Draw(quads, w, h);
        // Has to be read here, because the next Draw resets the count.
        EXPECT_EQ(quads_.DrawCallsLastFrame(), 1) << c.name << ": the whole text in one draw";
        const ImageRGBA fromWhole = Draw({TextQuad(whole, {0, 0, float(w), float(h)}, {0, 0, 1, 1}, h)}, w, h);
        int inked = 0, different = 0;
        // Starts at byte 3 and steps by 4, so only alpha, the coverage, is compared.
        for (std::size_t i = 3; i < fromWhole.pixels.size(); i += 4) {
            inked += fromWhole.pixels[i] > 0;
            // Differences of up to 8 levels out of 255 are let through as rounding.
            different += std::abs(fromWhole.pixels[i] - fromGlyphs.pixels[i]) > 8;
        }
        // Without this, two blank pictures would pass as equal.
        EXPECT_GT(inked, 100) << c.name;
        // Only where two glyphs' ink overlaps may the two ways of blending round apart.
        EXPECT_LE(different, inked / 200) << c.name << ": " << different << " of " << inked << " inked pixels";
        // Only the wrapped and centred case meets this, so one picture is written.
        if (c.align == 1 && c.wrapWidth > 0) {
            ImageRGBA ink = fromGlyphs;  // dark ink on white, to look at
            for (std::size_t i = 0; i < ink.pixels.size(); i += 4) {
                const std::uint8_t v = static_cast<std::uint8_t>(255 - ink.pixels[i + 3]);
                ink.pixels[i] = ink.pixels[i + 1] = ink.pixels[i + 2] = v;
                ink.pixels[i + 3] = 255;
            }
            SavePng(ink, std::string(FF_TEST_OUTPUT_DIR) + "/glyph_text.png");
        }
    }
}

TEST_F(GlyphAtlasTest, TextsShareGlyphsAndReleaseAllStartsAfresh) {
    TextRasterizer& text = TextRasterizer::Instance();
    TextStyle style;
    style.pixelSize = 28;
    auto first = text.LayOutGlyphs("listen", style);
    ASSERT_TRUE(first);
    const std::size_t glyphCount = text.Glyphs().GlyphCount();
    // All six letters of "listen" differ, so the count would be lower if the word repeated one.
    EXPECT_EQ(glyphCount, 6u) << "one glyph a letter";
    auto second = text.LayOutGlyphs("silent", style);  // the same letters again
    ASSERT_TRUE(second);
    EXPECT_EQ(text.Glyphs().GlyphCount(), glyphCount);
    EXPECT_EQ(second->quads.front().texture, first->quads.front().texture);
    style.pixelSize = 29;  // another size is another set of glyphs, on the same page
    auto third = text.LayOutGlyphs("silent", style);
    // The pixel size is part of what tells glyphs apart: 6 at size 28 and 6 more at 29 make 12.
    EXPECT_EQ(text.Glyphs().GlyphCount(), glyphCount + 6);
    EXPECT_EQ(third->quads.front().texture, first->quads.front().texture);
    EXPECT_EQ(text.Glyphs().PageCount(), 1);

    // Empties the shared instance in place, so the reference held in text stays usable.
    TextRasterizer::ReleaseAll();
    EXPECT_EQ(text.Glyphs().GlyphCount(), 0u);
    EXPECT_EQ(text.Glyphs().PageCount(), 0);
    EXPECT_EQ(text.CachedEntries(), 0u);
    EXPECT_TRUE(first->quads.front().texture->IsValid()) << "a label still holding its glyphs draws on";
    auto again = text.LayOutGlyphs("silent", style);
    ASSERT_TRUE(again);
    // first still owns the old texture, so its address cannot have been reused and unequal
    // pointers really mean a new page.
    EXPECT_NE(again->quads.front().texture, first->quads.front().texture);

    // Spaces take room but no quad; empty text and no device give nothing.
    EXPECT_EQ(text.LayOutGlyphs("a b", style)->quads.size(), 2u);
    EXPECT_EQ(text.LayOutGlyphs("", style), nullptr);
}

TEST_F(GlyphAtlasTest, ADeviceChangeDropsTheOldPages) {
    TextRasterizer& text = TextRasterizer::Instance();
    TextStyle style;
    auto before = text.LayOutGlyphs("Lamp", style);
    ASSERT_TRUE(before);
    // Nothing releases the glyphs here, so both the rasterizer and before still hold textures of
    // the dead device.
    device_.reset();
    EXPECT_FALSE(before->IsValid());
    {
        // The capture ends with this block, before the new device is opened.
        LogCapture log;
        EXPECT_EQ(text.LayOutGlyphs("Lamp", style), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "without a graphics device"));
        EXPECT_GT(text.Measure("Lamp", style).x, 0) << "measuring needs no device";
    }
    OpenDevice();  // the glyph pages are not released: the atlas must notice they died
    ASSERT_TRUE(device_);
    auto after = text.LayOutGlyphs("Lamp", style);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->IsValid());
    // One quad for each letter of "Lamp", laid out afresh on the new device.
    EXPECT_EQ(after->quads.size(), 4u);
}

}  // namespace
