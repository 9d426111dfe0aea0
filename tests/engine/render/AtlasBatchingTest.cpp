// Whole frames through the world's renderer: hundreds of item sprites from as many files, and
// a screen of labels, each draw in a handful of calls because they share atlas pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;

namespace {

// Draws complete frames on a hidden device and checks both the renderer's counters and the pixels
// it left, so batching that loses or mixes up pictures is caught as well. The suite shares one
// device, while each test gets a new World and an emptied sprite cache. A test builds its scene,
// calls Step once, reads the counters for that frame, then copies the default target with Screen
// and compares colours.
class AtlasBatchingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("atlas batching", 480, 270); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    // With no device the skip keeps the test body from running, but gtest still calls TearDown, so
    // that has to cope with a null world_.
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        root_ = std::string(FF_TEST_OUTPUT_DIR) + "/atlas_batching";
        std::filesystem::create_directories(root_ + "/items");
        // Sprite::Load gets names relative to this root, so it must be set before the first load
        // and match the folder the pictures are written to.
        Assets::SetRoot(root_);
        Sprite::ClearCache();
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, along with the renderers that use the sprites, then the cache.
        // Both happen while the suite's device is still open.
        world_.reset();
        Sprite::ClearCache();
        Assets::SetRoot("");
    }

    // A round blob in its own colour, with a soft edge, w x h pixels.
    static Gfx::ImageRGBA Blob(int w, int h, int index) {
        Gfx::ImageRGBA image{w, h, {}};
        const float cx = (w - 1) * 0.5f, cy = (h - 1) * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (x - cx) / (w * 0.5f), dy = (y - cy) / (h * 0.5f);
                const float d = dx * dx + dy * dy;
                // d is the squared distance from the centre, 1 at the rim: opaque below 0.8, then
                // a straight fade to 0. At d = 0.95 alpha is 0.25, stored as 64.
                const float a = d < 0.8f ? 1.0f : d < 1.0f ? (1.0f - d) / 0.2f : 0.0f;
                // Each colour channel stays within 60 to 255, so it fits a byte. Index 1 gives
                // 113, 157, 91. The item test repeats these formulas when it samples the screen,
                // so change both together.
                image.pixels.insert(image.pixels.end(),
                                    {static_cast<std::uint8_t>(60 + (index * 53) % 196),
                                     static_cast<std::uint8_t>(60 + (index * 97) % 196),
                                     static_cast<std::uint8_t>(60 + (index * 31) % 196),
                                     static_cast<std::uint8_t>(a * 255.0f + 0.5f)});
            }
        return image;
    }

    static Gfx::ImageRGBA Screen() {
        device_->BindDefaultTarget();
        Gfx::ImageRGBA picture{480, 270, {}};
        EXPECT_TRUE(Gfx::ReadPixels(0, 0, 480, 270, picture.pixels));
        return picture;
    }

    static inline Gfx::GraphicsDevice* device_ = nullptr;
    std::string root_;
    std::unique_ptr<World> world_;
};

TEST_F(AtlasBatchingTest, HundredsOfItemsFromTheirOwnFilesDrawInOneCall) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f, 1));

    constexpr int kItems = 300;
    std::set<const Gfx::Texture*> textures;
    LogCapture log;
    for (int i = 0; i < kItems; ++i) {
        const std::string name = "items/item" + std::to_string(i) + ".png";
        // Sides run from 20 to 63 pixels, so even 300 of the largest would cover about 1.2 of the
        // page's 4.2 million pixels.
        ASSERT_TRUE(Gfx::SavePng(Blob(20 + (i * 7) % 44, 20 + (i * 11) % 44, i), root_ + "/" + name));
        std::shared_ptr<Sprite> sprite = Sprite::Load(name);
        ASSERT_TRUE(sprite) << name;
        textures.insert(sprite->texture.get());
        GameObject* item = GameObject::Create(name);
        // Twenty columns by fifteen rows, 0.6 apart and centred on the origin: item 37 is in
        // column 17, row 1, at (4.5, -3.6). The sampling loop repeats this sum.
        item->transform().SetPosition({static_cast<float>(i % 20) * 0.6f - 5.7f, static_cast<float>(i / 20) * 0.6f - 4.2f, 0});
        item->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(textures.size(), 1u) << "300 small pictures fit one 2048 page";

    world_->Step(1.0f / 60);
    EXPECT_EQ(RenderSystem::Current().QuadsLastFrame(), kItems);
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 1);
    const Gfx::ImageRGBA picture = Screen();
    Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/atlas_items.png");
    // Every item shows in its own colour: sample the centres of a few.
    for (int i : {0, 37, 151, 299}) {
        const Vec3 s = camera->WorldToScreenPoint(
            {static_cast<float>(i % 20) * 0.6f - 5.7f, static_cast<float>(i / 20) * 0.6f - 4.2f, 0});
        // The screen point's y counts up from the bottom while picture rows count down from the
        // top, so it is flipped about the last row, 269.
        const int x = static_cast<int>(s.x), row = 269 - static_cast<int>(s.y);
        const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(row) * 480 + static_cast<std::size_t>(x)) * 4];
        EXPECT_NEAR(p[0], 60 + (i * 53) % 196, 3) << "item " << i;
        EXPECT_NEAR(p[1], 60 + (i * 97) % 196, 3) << "item " << i;
        EXPECT_NEAR(p[2], 60 + (i * 31) % 196, 3) << "item " << i;
    }
}

TEST_F(AtlasBatchingTest, LabelsBatchWithEachOther) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color(0.95f, 0.93f, 0.87f, 1));
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    const char* words[] = {"Lamp", "Teapot", "Acorn", "Feather", "Key", "Mushroom", "Lantern", "Ribbon",
                           "Thimble", "Snail", "Button", "Candle"};
    constexpr int kLabels = 24;
    for (int i = 0; i < kLabels; ++i) {
        GameObject* go = GameObject::Create("label", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({118, 30});
        // Columns sit at -177, -59, 59 and 177, so labels 118 wide meet without overlapping.
        // Dividing i by 4 before the cast keeps four labels on a row.
        rt->SetAnchoredPosition({static_cast<float>(i % 4) * 118 - 177, 110 - static_cast<float>(i / 4) * 40});
        Text* text = go->AddComponent<Text>();
        text->SetText(std::string(words[i % 12]) + " " + std::to_string(i));
        // Labels 0 to 3 already cover all four pairs of size and weight, so the single draw call
        // below has to hold across styles.
        text->SetFontSize(i % 3 == 0 ? 18 : 15);
        text->SetBold(i % 2 == 1);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor(Color(0.2f, 0.15f, 0.3f, 1));
    }
    world_->Step(1.0f / 60);
    // The labels hold 178 characters besides spaces, so more than 96 quads shows that text was
    // laid out glyph by glyph.
    EXPECT_GT(RenderSystem::Current().QuadsLastFrame(), kLabels * 4);
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 1) << "every glyph of every label on one page";
    const Gfx::ImageRGBA picture = Screen();
    Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/atlas_labels.png");
    int ink = 0;
    // Red is about 51 in the text and 242 in the background, so this counts pixels that are mostly
    // text and catches glyphs that were counted but drawn blank.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) ink += picture.pixels[i] < 120;
    EXPECT_GT(ink, 2000);
}

}  // namespace
