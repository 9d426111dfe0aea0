// Premultiplied uploads, mip levels and atlas packing. Pictures are drawn headless into render
// targets and read back; the page layout is checked texel by texel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SkylinePacker.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureAtlas.h"

using namespace Engine;
using namespace Engine::Gfx;

namespace {

bool Overlap(const PackedRect& a, const PackedRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// ---- packing, no GL ----

TEST(SkylinePacker, PlacesInsideWithoutOverlapOnTheGrid) {
    struct Case {
        const char* name;
        int page, alignment;
        std::vector<std::array<int, 2>> sizes;
        int expectPlaced;  // the rest must be refused
    };
    const Case cases[] = {
        {"equal squares fill the page exactly", 128, 1, std::vector<std::array<int, 2>>(17, {32, 32}), 16},
        {"mixed sizes", 256, 4,
         {{100, 30}, {7, 90}, {60, 60}, {13, 13}, {200, 20}, {31, 64}, {90, 90}, {5, 5}, {64, 31}, {40, 120}},
         10},
        {"taller than the page", 64, 1, {{10, 65}, {65, 10}, {64, 64}, {1, 1}}, 1},
        {"sizes round up to the grid", 32, 8, {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {1, 1}}, 4},
        {"empty sizes are refused", 32, 1, {{0, 4}, {4, 0}, {-3, 5}}, 0},
    };
    for (const Case& c : cases) {
        SkylinePacker packer(c.page, c.page, c.alignment);
        std::vector<PackedRect> placed;
        for (const auto& size : c.sizes) {
            const auto r = packer.Insert(size[0], size[1]);
            if (!r) continue;
            EXPECT_GE(r->width, size[0]) << c.name;
            EXPECT_GE(r->height, size[1]) << c.name;
            EXPECT_EQ(r->x % c.alignment, 0) << c.name;
            EXPECT_EQ(r->y % c.alignment, 0) << c.name;
            EXPECT_EQ(r->width % c.alignment, 0) << c.name;
            EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->width <= c.page && r->y + r->height <= c.page) << c.name;
            for (const PackedRect& other : placed) EXPECT_FALSE(Overlap(*r, other)) << c.name;
            placed.push_back(*r);
        }
        EXPECT_EQ(static_cast<int>(placed.size()), c.expectPlaced) << c.name;
    }
}

TEST(SkylinePacker, ManySmallPiecesUseMostOfThePage) {
    // Glyph-like sizes: a page should end well filled, not give up at the first tall piece.
    SkylinePacker packer(512, 512, 1);
    int placed = 0;
    for (int i = 0; i < 4000; ++i) {
        const int w = 6 + (i * 7) % 23, h = 10 + (i * 13) % 19;
        if (packer.Insert(w, h)) ++placed;
    }
    EXPECT_GT(packer.Occupancy(), 0.8f) << placed << " placed";
}

TEST(PremultipliedAlpha, RoundsExactlyAndRoundTripsOpaqueAndClear) {
    struct Case {
        std::array<std::uint8_t, 4> straight, premultiplied;
    };
    const Case cases[] = {
        {{255, 128, 0, 255}, {255, 128, 0, 255}},
        {{255, 255, 255, 0}, {0, 0, 0, 0}},
        {{255, 100, 1, 128}, {128, 50, 1, 128}},
        {{200, 10, 0, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 4> out{};
        PremultiplyAlpha(c.straight.data(), out.data(), 1);
        EXPECT_EQ(out, c.premultiplied) << int(c.straight[0]) << " a " << int(c.straight[3]);
    }
    // Back to straight: exact for opaque, within rounding for partial cover, black when clear.
    ImageRGBA image{3, 1, {10, 20, 30, 255, 250, 128, 6, 128, 9, 9, 9, 0}};
    const ImageRGBA original = image;
    PremultiplyAlpha(image);
    UnpremultiplyAlpha(image);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(image.pixels[c], original.pixels[c]);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(image.pixels[4 + c], original.pixels[4 + c], 2);
    EXPECT_EQ((std::array<int, 4>{image.pixels[8], image.pixels[9], image.pixels[10], image.pixels[11]}),
              (std::array<int, 4>{0, 0, 0, 0}));
}

// ---- with a device ----

// A texture region stretched over the whole bound target, with blending chosen by the test.
constexpr const char* kCopyVertex = R"(#version 330 core
uniform vec4 uUv;
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID & 1) != 0 ? 1.0 : 0.0, (gl_VertexID & 2) != 0 ? 1.0 : 0.0);
    vUv = uUv.xy + p * uUv.zw;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        DeviceOptions options;
        options.title = "atlas tests";
        options.width = 64;
        options.height = 64;
        options.hidden = true;
        options.vsync = false;
        device_ = GraphicsDevice::Create(options);
        if (!device_) GTEST_SKIP() << "no OpenGL 3.3 device here";
        ASSERT_TRUE(quads_.Init());
        copy_ = Shader::Create(kCopyVertex, kCopyFragment, "texel copy");
        ASSERT_TRUE(copy_);
        gl::GenVertexArrays(1, &vao_);
    }
    void TearDown() override {
        if (vao_) gl::DeleteVertexArrays(1, &vao_);
    }

    // Draws uv of the texture over a w x h target cleared to `clear`; premultiplied blending
    // when blend is set, else the texels as they are.
    ImageRGBA Sample(const Texture& texture, Rect uv, int w, int h, Color clear, bool blend) {
        auto target = RenderTarget::Create(w, h);
        EXPECT_TRUE(target);
        if (!target) return {};
        target->Bind();
        ClearBoundTarget(clear);
        copy_->Use();
        Shader::SetVec4(copy_->Location("uUv"), uv.x, uv.y, uv.width, uv.height);
        Shader::SetInt(copy_->Location("uTexture"), 0);
        if (blend) {
            gl::Enable(GL_BLEND);
            gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl::Disable(GL_BLEND);
        }
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, texture.Id());
        gl::BindVertexArray(vao_);
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl::BindVertexArray(0);
        gl::Disable(GL_BLEND);
        ImageRGBA out{w, h, {}};
        EXPECT_TRUE(ReadPixels(0, 0, w, h, out.pixels));
        return out;
    }

    // The uv region drawn through the quad renderer into a w x h quad (minified when smaller).
    ImageRGBA DrawQuad(const std::shared_ptr<Texture>& texture, Rect uv, int w, int h) {
        auto target = RenderTarget::Create(w, h);
        EXPECT_TRUE(target);
        if (!target) return {};
        target->Bind();
        ClearBoundTarget(Color::Black());
        float viewProj[16];
        QuadRenderer::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), viewProj);
        quads_.Begin(viewProj, w, h);
        Quad q;
        q.texture = texture;
        q.corners[0] = {0, 0};
        q.corners[1] = {static_cast<float>(w), 0};
        q.corners[2] = {static_cast<float>(w), static_cast<float>(h)};
        q.corners[3] = {0, static_cast<float>(h)};
        q.uv = uv;
        quads_.Submit(q);
        quads_.End();
        target->Bind();
        ImageRGBA out{w, h, {}};
        EXPECT_TRUE(ReadPixels(0, 0, w, h, out.pixels));
        return out;
    }

    static std::array<int, 4> At(const ImageRGBA& image, int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static ImageRGBA Solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
        ImageRGBA image{w, h, {}};
        for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
        return image;
    }

    // Every pixel different: red from x, green from y, blue tags the picture.
    static ImageRGBA Gradient(int w, int h, std::uint8_t tag) {
        ImageRGBA image{w, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1)),
                                                         static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1)), tag,
                                                         255});
        return image;
    }

    std::unique_ptr<GraphicsDevice> device_;
    QuadRenderer quads_;
    std::unique_ptr<Shader> copy_;
    GLuint vao_ = 0;
};

// Opaque red beside a transparent half, magnified with linear filtering and composited with
// premultiplied blending: every pixel must be exactly red at the filtered coverage over the
// background. Straight texels would darken the edge over light ground; the colour hidden
// under zero alpha (white here, as rasterised text and many exporters leave it) would glow
// over dark ground.
TEST_F(TextureAtlasTest, LinearEdgesHaveNoFringe) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> clearTexel;
        Color background;
    };
    const Case cases[] = {
        {"transparent black over white", {0, 0, 0, 0}, Color::White()},
        {"transparent white over black", {255, 255, 255, 0}, Color::Black()},
        {"transparent white over grey", {255, 255, 255, 0}, Color(0.5f, 0.5f, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        const std::uint8_t rgba[8] = {255, 0, 0, 255, c.clearTexel[0], c.clearTexel[1], c.clearTexel[2], c.clearTexel[3]};
        auto texture = Texture::FromPixels(2, 1, rgba, TextureFilter::Linear);
        ASSERT_TRUE(texture);
        const ImageRGBA p = Sample(*texture, {0, 0, 1, 1}, 64, 1, c.background, true);
        ASSERT_TRUE(p.IsValid());
        const float bg = c.background.r * 255.0f;
        int worst = 0;
        for (int x = 0; x < 64; ++x) {
            // Coverage of the red texel at this pixel's centre under linear filtering.
            const float a = 1.0f - std::clamp((static_cast<float>(x) + 0.5f) / 32.0f - 0.5f, 0.0f, 1.0f);
            const std::array<float, 3> want{255.0f * a + bg * (1 - a), bg * (1 - a), bg * (1 - a)};
            const auto got = At(p, x, 0);
            for (int ch = 0; ch < 3; ++ch)
                worst = std::max(worst, static_cast<int>(std::lround(std::abs(got[ch] - want[ch]))));
        }
        EXPECT_LE(worst, 3) << c.name;
    }
}

// A fine checker drawn at about a seventh of its size: the mip levels average it to grey;
// plain linear filtering picks single texels and shimmers between black and white.
TEST_F(TextureAtlasTest, TrilinearTexturesAverageWhenMinified) {
    ImageRGBA checker{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = ((x + y) & 1) ? 255 : 0;
            checker.pixels.insert(checker.pixels.end(), {v, v, v, 255});
        }
    struct Case {
        TextureFilter filter;
        bool averaged;
    };
    for (const Case& c : {Case{TextureFilter::Trilinear, true}, Case{TextureFilter::Linear, false}}) {
        auto texture = Texture::FromPixels(64, 64, checker.pixels.data(), c.filter);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->MipmapsCurrent(), c.averaged);
        const ImageRGBA p = DrawQuad(texture, {0, 0, 1, 1}, 9, 9);
        int farFromGrey = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) farFromGrey += std::abs(At(p, x, y)[0] - 128) > 20;
        if (c.averaged)
            EXPECT_EQ(farFromGrey, 0);
        else
            EXPECT_GT(farFromGrey, 40);
    }

    // Changed pixels show at once (level 0 only) and the levels follow after GenerateMipmaps.
    auto texture = Texture::FromPixels(64, 64, checker.pixels.data(), TextureFilter::Trilinear);
    const ImageRGBA red = Solid(64, 64, {255, 0, 0, 255});
    ASSERT_TRUE(texture->UpdateRegion(0, 0, 64, 64, red.pixels.data(), 64 * 4));
    EXPECT_FALSE(texture->MipmapsCurrent());
    EXPECT_EQ(At(DrawQuad(texture, {0, 0, 1, 1}, 8, 8), 4, 4), (std::array<int, 4>{255, 0, 0, 255}));
    texture->GenerateMipmaps();
    EXPECT_TRUE(texture->MipmapsCurrent());
    EXPECT_EQ(At(DrawQuad(texture, {0, 0, 1, 1}, 8, 8), 4, 4), (std::array<int, 4>{255, 0, 0, 255}));

    LogCapture log;
    EXPECT_FALSE(texture->UpdateRegion(60, 0, 8, 8, red.pixels.data(), 8 * 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside"));
}

TEST_F(TextureAtlasTest, PagesFillThenOpenAndOversizePicturesGetTheirOwn) {
    TextureAtlas atlas({64, 4, TextureFilter::Trilinear, 4});
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 5; ++i) {  // 24 + 2 * 4 = 32: four cells a page
        auto region = atlas.Add(Solid(24, 24, {static_cast<std::uint8_t>(40 * i), 0, 0, 255}));
        ASSERT_TRUE(region);
        regions.push_back(*region);
    }
    EXPECT_EQ(atlas.PageCount(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(regions[i].texture, atlas.PageTexture(0));
    EXPECT_EQ(regions[4].texture, atlas.PageTexture(1));
    EXPECT_EQ(regions[4].page, 1);
    for (int page = 0; page < atlas.PageCount(); ++page) {
        const auto& cells = atlas.PageCells(page);
        for (std::size_t a = 0; a < cells.size(); ++a)
            for (std::size_t b = a + 1; b < cells.size(); ++b) EXPECT_FALSE(Overlap(cells[a], cells[b]));
    }
    // Each picture sits a full gutter inside the page and away from every other picture.
    for (std::size_t a = 0; a < 4; ++a) {
        const Rect& r = regions[a].rect;
        EXPECT_EQ(Vec2(r.width, r.height), Vec2(24, 24));
        EXPECT_TRUE(r.x >= 4 && r.y >= 4 && r.xMax() <= 60 && r.yMax() <= 60);
        for (std::size_t b = a + 1; b < 4; ++b) {
            const Rect& o = regions[b].rect;
            const float gapX = std::max(o.x - r.xMax(), r.x - o.xMax());
            const float gapY = std::max(o.y - r.yMax(), r.y - o.yMax());
            EXPECT_GE(std::max(gapX, gapY), 8.0f) << a << " and " << b;
        }
    }

    auto wide = atlas.Add(Solid(60, 10, {0, 255, 0, 255}));  // 60 + 8 is wider than a page
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->page, -1);
    EXPECT_EQ(wide->rect, (Rect{0, 0, 60, 10}));
    EXPECT_EQ(wide->texture->Width(), 60);
    EXPECT_EQ(atlas.PageCount(), 2);

    LogCapture log;
    EXPECT_FALSE(atlas.Add(ImageRGBA{}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "empty picture"));
}

// The page read back texel by texel: each picture where its region says, and its gutter made
// of copies of its nearest edge pixel.
TEST_F(TextureAtlasTest, PageHoldsEachPictureWithItsEdgesExtruded) {
    TextureAtlas atlas({64, 4, TextureFilter::Linear, 0});
    std::vector<ImageRGBA> pictures;
    std::vector<AtlasRegion> regions;
    const std::array<std::array<int, 2>, 4> sizes{{{20, 9}, {5, 30}, {17, 17}, {1, 1}}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        pictures.push_back(Gradient(sizes[i][0], sizes[i][1], static_cast<std::uint8_t>(50 + 60 * i)));
        auto region = atlas.Add(pictures.back());
        ASSERT_TRUE(region);
        ASSERT_EQ(region->page, 0);
        regions.push_back(*region);
    }
    const ImageRGBA page = Sample(*atlas.PageTexture(0), {0, 0, 1, 1}, 64, 64, Color::Clear(), false);
    ASSERT_TRUE(page.IsValid());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const ImageRGBA& pic = pictures[i];
        // Region y runs up from the bottom; the read-back is in image order.
        const int left = static_cast<int>(regions[i].rect.x);
        const int top = 64 - static_cast<int>(regions[i].rect.yMax());
        int wrong = 0;
        for (int y = -4; y < pic.height + 4; ++y)
            for (int x = -4; x < pic.width + 4; ++x) {
                const int sx = std::clamp(x, 0, pic.width - 1), sy = std::clamp(y, 0, pic.height - 1);
                if (At(page, left + x, top + y) != At(pic, sx, sy)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "picture " << i;
    }
    SavePng(page, std::string(FF_TEST_OUTPUT_DIR) + "/atlas_page.png");
}

// A picture drawn at under a quarter of its size after the mip levels are built: with a
// gutter its neighbours never show; without one they bleed in (so the check sees the fault).
TEST_F(TextureAtlasTest, MinifiedPicturesDoNotBleedIntoEachOther) {
    struct Case {
        int gutter;
        bool bleeds;
    };
    for (const Case& c : {Case{4, false}, Case{0, true}}) {
        TextureAtlas atlas({128, c.gutter, TextureFilter::Trilinear, 4});
        std::optional<AtlasRegion> red;
        for (int i = 0; i < 6; ++i) {
            auto region = atlas.Add(Solid(30, 30, i == 2 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                         : std::array<std::uint8_t, 4>{0, 255, 0, 255}));
            ASSERT_TRUE(region);
            if (i == 2) red = region;
        }
        EXPECT_TRUE(atlas.HasPendingMipmaps());
        atlas.GenerateMipmaps();
        EXPECT_FALSE(atlas.HasPendingMipmaps());
        const Rect uv{red->rect.x / 128, red->rect.y / 128, red->rect.width / 128, red->rect.height / 128};
        const ImageRGBA p = DrawQuad(red->texture, uv, 7, 7);
        int greenest = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) greenest = std::max(greenest, At(p, x, y)[1]);
        if (c.bleeds)
            EXPECT_GT(greenest, 20) << "gutter " << c.gutter;
        else
            EXPECT_LE(greenest, 2) << "gutter " << c.gutter;
    }
}

TEST_F(TextureAtlasTest, PagesOfAnEarlierDeviceAreDropped) {
    TextureAtlas atlas({64, 4, TextureFilter::Linear, 0});
    ASSERT_TRUE(atlas.Add(Solid(8, 8, {1, 2, 3, 255})));
    device_.reset();
    LogCapture log;
    EXPECT_FALSE(atlas.Add(Solid(8, 8, {1, 2, 3, 255})));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a graphics device"));
    SetUp();
    auto region = atlas.Add(Solid(8, 8, {1, 2, 3, 255}));
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->texture->IsValid());
    EXPECT_EQ(atlas.PageCount(), 1);
}

}  // namespace
