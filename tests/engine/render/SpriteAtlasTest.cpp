// Sprites loaded from files land on the shared atlas: many files, few textures, and each
// sprite still draws exactly its own picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;

namespace {

// The hidden device is opened once for the suite; folder, sprite cache and quad renderer are set
// up again for each case. A case saves pictures with Write, loads them by the same names, and
// compares what Draw reads back with the source.
class SpriteAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("sprite atlas tests", 64, 64); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        // A folder of each case's own: the cases run side by side as separate processes and
        // write pictures of the same names.
        root_ = std::string(FF_TEST_OUTPUT_DIR) + "/sprite_atlas/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(root_ + "/items");
        Assets::SetRoot(root_);
        // Names such as items/a.png recur between cases, so a sprite cached by an earlier case in
        // the same process must not answer for this folder's file.
        Sprite::ClearCache();
        ASSERT_TRUE(quads_.Init());
    }
    void TearDown() override {
        Sprite::ClearCache();
        Assets::SetRoot("");
    }

    // Each picture different in every pixel, so a wrong region cannot match by chance.
    static Gfx::ImageRGBA Picture(int w, int h, int tag) {
        // For x = 2, y = 1, tag = 3 the bytes are 74 + 33 = 107, 53 + 87 = 140, 51 and 255. Blue
        // depends on the tag alone: 17 for tag 1, 34 for tag 2.
        Gfx::ImageRGBA image{w, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels.insert(image.pixels.end(),
                                    {static_cast<std::uint8_t>((x * 37 + tag * 11) & 255),
                                     static_cast<std::uint8_t>((y * 53 + tag * 29) & 255),
                                     static_cast<std::uint8_t>(tag * 17 & 255), 255});
        return image;
    }
    // SetUp creates only the items folder, so a name in another subfolder needs that folder made
    // first. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::string Write(const std::string& name, const Gfx::ImageRGBA& image) {
        EXPECT_TRUE(Gfx::SavePng(image, root_ + "/" + name));
        return name;
    }

    // The sprite's region drawn 1:1 into a target of its size, read back in image order.
    Gfx::ImageRGBA Draw(const Sprite& sprite) {
        const int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
        auto target = Gfx::RenderTarget::Create(w, h);
        EXPECT_TRUE(target);
        // A null target must not be bound; the empty image then fails the caller's comparison with
        // a whole picture.
        if (!target) return {};
        target->Bind();
        Gfx::ClearBoundTarget(Color::Clear());
        float viewProj[16];
        // One world unit is one pixel here, so the quad from (0, 0) to (w, h) fills the target
        // exactly and nothing is stretched.
        Gfx::QuadRenderer::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), viewProj);
        quads_.Begin(viewProj, w, h);
        Gfx::Quad q;
        q.texture = sprite.texture;
        q.corners[0] = {0, 0};
        q.corners[1] = {static_cast<float>(w), 0};
        q.corners[2] = {static_cast<float>(w), static_cast<float>(h)};
        q.corners[3] = {0, static_cast<float>(h)};
        q.uv = sprite.UvRect();
        quads_.Submit(q);
        quads_.End();
        // ReadPixels is given no target, so the one to read is bound again after the renderer has
        // finished.
        target->Bind();
        Gfx::ImageRGBA out{w, h, {}};
        EXPECT_TRUE(Gfx::ReadPixels(0, 0, w, h, out.pixels));
        return out;
    }

    static inline Gfx::GraphicsDevice* device_ = nullptr;
    std::string root_;
    Gfx::QuadRenderer quads_;
};

TEST_F(SpriteAtlasTest, ManyFilesShareAPageAndEachDrawsItsOwnPixels) {
    const std::array<std::array<int, 2>, 6> sizes{{{40, 30}, {17, 64}, {90, 12}, {3, 3}, {64, 64}, {25, 49}}};
    std::vector<std::string> names;
    std::vector<Gfx::ImageRGBA> pictures;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        pictures.push_back(Picture(sizes[i][0], sizes[i][1], static_cast<int>(i) + 1));
        names.push_back(Write("items/item" + std::to_string(i) + ".png", pictures.back()));
    }
    LogCapture log;
    std::set<const Gfx::Texture*> textures;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::shared_ptr<Sprite> sprite = Sprite::Load(names[i]);
        ASSERT_TRUE(sprite) << names[i];
        textures.insert(sprite->texture.get());
        EXPECT_EQ(Vec2(sprite->rect.width, sprite->rect.height),
                  Vec2(static_cast<float>(sizes[i][0]), static_cast<float>(sizes[i][1])));
        // A hundred pixels make one world unit: the 40 by 30 picture is 0.4 by 0.3.
        EXPECT_EQ(sprite->WorldSize(), Vec2(sprite->rect.width / 100, sprite->rect.height / 100));
        const Gfx::ImageRGBA drawn = Draw(*sprite);
        EXPECT_EQ(drawn.pixels, pictures[i].pixels) << names[i] << " does not draw its own pixels";
    }
    EXPECT_EQ(textures.size(), 1u) << "small sprites batch on one page";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Loading again gives the very same sprite, and puts nothing new on the page.
    const std::size_t cells = Sprite::Atlas().PageCells(0).size();
    EXPECT_EQ(Sprite::Load(names[2]), Sprite::Load(names[2]));
    EXPECT_EQ(Sprite::Atlas().PageCells(0).size(), cells);
}

TEST_F(SpriteAtlasTest, SvgRasterisesAtItsSizeAndAHugePictureKeepsItsOwnTexture) {
    {
        std::FILE* f = std::fopen((root_ + "/items/badge.svg").c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"12\">"
                   "<rect x=\"0\" y=\"0\" width=\"24\" height=\"6\" fill=\"#00ff00\"/></svg>",
                   f);
        std::fclose(f);
    }
    Write("items/small.png", Picture(8, 8, 3));
    // Only 8400 pixels in all, fewer than the six pictures of the case above together (8698): it
    // is the width that makes it huge.
    Write("items/banner.png", Picture(2100, 4, 5));
    auto badge = Sprite::Load("items/badge.svg");
    auto small = Sprite::Load("items/small.png");
    auto banner = Sprite::Load("items/banner.png");
    ASSERT_TRUE(badge && small && banner);
    EXPECT_EQ(Vec2(badge->rect.width, badge->rect.height), Vec2(24, 12));
    const Gfx::ImageRGBA drawn = Draw(*badge);
    // Byte 1 (green) of the pixel at x = 5, y = 2: (48 + 5) * 4 + 1 = 213. The next line takes
    // byte 3 (alpha) at y = 9, below the six filled rows.
    EXPECT_EQ(drawn.pixels[(2 * 24 + 5) * 4 + 1], 255) << "the green top half";
    EXPECT_EQ(drawn.pixels[(9 * 24 + 5) * 4 + 3], 0) << "the clear bottom half";
    EXPECT_EQ(badge->texture, small->texture);

    EXPECT_NE(banner->texture, small->texture);
    EXPECT_EQ(banner->texture->Width(), 2100);
    EXPECT_EQ(banner->rect, (Rect{0, 0, 2100, 4}));
    EXPECT_EQ(banner->UvRect(), (Rect{0, 0, 1, 1}));
}

// Mip levels of the pages are rebuilt once a frame by the world, after the sprites loaded
// during that frame's updates.
TEST_F(SpriteAtlasTest, TheWorldRebuildsMipLevelsBeforeDrawing) {
    World world;
    Write("items/a.png", Picture(16, 16, 1));
    Write("items/b.png", Picture(16, 16, 2));
    auto a = Sprite::Load("items/a.png");
    ASSERT_TRUE(a);
    // Loading only leaves the rebuild pending; the texture's levels stay out of date until the
    // next Step.
    EXPECT_TRUE(Sprite::Atlas().HasPendingMipmaps());
    EXPECT_FALSE(a->texture->MipmapsCurrent());
    world.Step(1.0f / 60);
    EXPECT_FALSE(Sprite::Atlas().HasPendingMipmaps());
    EXPECT_TRUE(a->texture->MipmapsCurrent());
    // This load comes after the rebuild, so if b shares a's page the levels have to be renewed by
    // another Step.
    ASSERT_TRUE(Sprite::Load("items/b.png"));
    world.Step(1.0f / 60);
    EXPECT_TRUE(a->texture->MipmapsCurrent());
}

TEST_F(SpriteAtlasTest, ADeviceChangeReloadsOntoFreshPages) {
    Write("items/a.png", Picture(16, 16, 1));
    auto before = Sprite::Load("items/a.png");
    ASSERT_TRUE(before);
    TestSupport::CloseHiddenDevice(device_);
    {
        LogCapture log;
        // The same name loaded a moment ago, but without a device Load gives null instead of the
        // earlier sprite.
        EXPECT_EQ(Sprite::Load("items/a.png"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "without a graphics device"));
    }
    // Kept in device_, since that is the one TearDownTestSuite closes and later cases check.
    device_ = TestSupport::OpenHiddenDevice("sprite atlas tests", 64, 64);
    ASSERT_TRUE(device_);
    // SetUp initialised the renderer on the device that is now closed, so it needs a new Init
    // before Draw.
    ASSERT_TRUE(quads_.Init());
    auto after = Sprite::Load("items/a.png");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->texture->IsValid());
    EXPECT_EQ(Draw(*after).pixels, Picture(16, 16, 1).pixels);
}

}  // namespace
