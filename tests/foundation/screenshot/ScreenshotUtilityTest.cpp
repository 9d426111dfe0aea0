/*
 * Checks how screenshots are captured, scaled to 960 x 540, encoded and handed to a file writer,
 * both from a camera and from the whole screen. The fixture puts its own writer into
 * ScreenshotUtility, which keeps the encoded bytes in a map by path, and the tests decode them
 * again to judge the picture itself. Tests that draw share one hidden graphics device and are
 * skipped when there is none, while those that save a ready-made picture run without it. The
 * writer is static and refers to the running fixture, so it is set before each test and removed
 * after it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screenshot/ScreenshotUtility.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::LogLevel;
using Engine::Gfx::ImageRGBA;
using Quellis::Screenshot::ScreenshotUtility;

enum class Format { Png, Jpeg, Other };

// Judges by the leading bytes and not by the path, so a file whose name and content disagree is
// noticed. The size is compared first, which keeps short or empty data from being read past its
// end and makes it Other.
Format FormatOf(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::Jpeg;
    if (bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return Format::Png;
    return Format::Other;
}

// The channels are int so that they can be added up without a cast and gtest prints them as
// numbers instead of characters.
struct Rgba {
    int r, g, b, a;
};
Rgba PixelOf(const ImageRGBA& image, int x, int y) {  // y from the top
    // Four bytes per pixel, rows one after another: in a picture 960 wide, (5, 5) starts at (5 *
    // 960 + 5) * 4 = 19220. Both coordinates have to lie inside the picture, as nothing checks
    // them here.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Gives w * h * 4 bytes, the size PixelOf counts on. Channels have to be 0..255, as the casts keep
// only the low eight bits.
ImageRGBA Filled(int w, int h, Rgba c) {
    ImageRGBA image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        image.pixels.insert(image.pixels.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)});
    return image;
}

// A headless device for the suite, a fresh world per test, and a writer that keeps what it is
// given in memory (or refuses, when told to).
class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The hint has to come before the device is created. A driver named in the environment is
        // left to decide, so the suite can also be run on another one.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Engine::Gfx::DeviceOptions options;
        options.title = "screenshot tests";
        options.width = 320;
        options.height = 180;
        options.hidden = true;
        options.vsync = false;
        // The suite takes ownership through a raw pointer and deletes it in TearDownTestSuite.
        // Left null, it makes the drawing tests skip themselves.
        device_ = Engine::Gfx::GraphicsDevice::Create(options).release();
    }
    static void TearDownTestSuite() {
        // TearDown has already reset the world of each test, so the device outlives everything
        // that was drawn with it.
        delete device_;
        device_ = nullptr;
    }

    void SetUp() override {
        world_ = std::make_unique<Engine::World>();
        ScreenshotUtility::SetFileWriter([this](const std::string& path, std::span<const std::uint8_t> bytes) {
            // Counted before the refusal, so a write that was tried and failed can be told from
            // one that never reached the writer.
            ++writes_;
            if (refuseWrites_) return false;
            files_[path].assign(bytes.begin(), bytes.end());
            return true;
        });
    }
    void TearDown() override {
        // The lambda holds this fixture's address, so it must be gone before the fixture is.
        ScreenshotUtility::SetFileWriter({});
        world_.reset();
    }
    bool NeedDevice() const { return device_ != nullptr; }

    // The picture written at path, decoded; fails the test when there is none.
    ImageRGBA Written(const std::string& path) {
        // ADD_FAILURE marks the test as failed without leaving it, since the fatal ASSERT macros
        // cannot be used in a function that returns a value. The caller goes on with an empty
        // image, which has no pixels to read.
        auto it = files_.find(path);
        if (it == files_.end()) {
            ADD_FAILURE() << "nothing written at " << path;
            return {};
        }
        auto image = Engine::Gfx::Decode(it->second.data(), it->second.size());
        if (!image) {
            ADD_FAILURE() << "the file at " << path << " does not decode";
            return {};
        }
        return *image;
    }

    // TakeScreenshot is not given a camera, so the tag is what makes this one the camera it uses.
    // It stands at z = -10, in front of the square at 0.
    Engine::Camera* MakeCamera(Color background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(background);
        return camera;
    }
    // A white square of the given world size at the origin, tinted.
    void MakeSquare(Color color, float size) {
        const std::uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        // Two pixels at 2 pixels per unit make a sprite one unit wide, so the scale set below is
        // the size in world units. The texture is white so that the tint comes out as the exact
        // colour.
        auto sprite = Engine::Sprite::FromTexture(Engine::Gfx::Texture::FromPixels(2, 2, white, false), {0.5f, 0.5f}, 2);
        GameObject* go = GameObject::Create("Square");
        go->transform().SetLocalScale({size, size, 1});
        auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetColor(color);
    }
    // A full-screen overlay image: drawn on the screen, never by a camera capture.
    void MakeOverlay(Color color) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        GameObject* panel = GameObject::Create("Panel", &canvas->transform());
        auto* rect = panel->AddComponent<Engine::RectTransform>();
        // Anchors from corner to corner with zero offsets stretch the panel over the whole canvas,
        // whatever the screen size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        panel->AddComponent<Engine::Image>()->SetColor(color);
    }

    // Static because the suite functions, which run without a fixture object, create and delete
    // it.
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<Engine::World> world_;
    std::map<std::string, std::vector<std::uint8_t>> files_;
    int writes_ = 0;
    bool refuseWrites_ = false;
    Engine::LogCapture log_;
};

TEST_F(ScreenshotTest, TheCaptureIsTheCamerasWidthByItsSixteenNinthsHeightThenSavedAt960x540) {
    if (!NeedDevice()) GTEST_SKIP() << "no graphics device here";
    Engine::Camera* camera = MakeCamera(Color(0, 0, 1));
    MakeSquare(Color(1, 0, 0), 2);
    struct Case {
        int width, height;
    };
    // Single precision, ties to even: 562.5 -> 562 and 607.5 -> 608.
    for (const Case c : {Case{1280, 720}, Case{1000, 562}, Case{1080, 608}, Case{1920, 1080}}) {
        EXPECT_EQ(ScreenshotUtility::CaptureHeightFor(c.width), c.height) << c.width;
        // A camera drawing into a target of that width has that pixel width.
        std::shared_ptr<Engine::Gfx::RenderTarget> own = Engine::Gfx::RenderTarget::Create(c.width, 8);
        ASSERT_TRUE(own);
        // The target is only 8 pixels high, so a capture height of 720 or 562 can come only from
        // the width.
        camera->SetTargetTexture(own);
        auto captured = ScreenshotUtility::CaptureCamera(*camera, Color::Black());
        ASSERT_TRUE(captured);
        EXPECT_EQ(captured->width, c.width);
        EXPECT_EQ(captured->height, c.height);
        EXPECT_EQ(camera->targetTexture(), own);  // put back
    }

    // 1000 wide: the file holds the 1000 x 562 capture stretched to 960 x 540.
    const std::string path = "levels/own/level.jpg";
    ASSERT_TRUE(ScreenshotUtility::TakeScreenshot(path, Color::Black()));
    const ImageRGBA saved = Written(path);
    EXPECT_EQ(saved.width, 960);
    EXPECT_EQ(saved.height, 540);
    // JPEG loses some precision, so the colours are held to bounds instead of exact values. Low
    // blue in both places also shows that the camera's own blue background was not used.
    const Rgba centre = PixelOf(saved, 480, 270), corner = PixelOf(saved, 5, 5);
    EXPECT_GT(centre.r, 200);  // the square
    EXPECT_LT(centre.b, 60);
    EXPECT_LT(corner.r + corner.g + corner.b, 30);  // the black background asked for
    // The camera has its own background and clear mode again.
    EXPECT_EQ(camera->backgroundColor(), Color(0, 0, 1));
    EXPECT_EQ(camera->clearFlags(), Engine::CameraClear::SolidColor);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Image saved. Path: " + path));
}

TEST_F(ScreenshotTest, JpegWhenThePathHoldsDotJpgInAnyCaseElsePng) {
    const ImageRGBA picture = Filled(40, 30, {10, 200, 30, 255});
    struct Case {
        const char* path;
        Format format;
    };
    // The path is searched for ".jpg" without regard to case. "level.jpeg" does not hold it, as an
    // "e" follows ".jp", and so becomes a PNG.
    for (const Case c : {Case{"a/level.JPG", Format::Jpeg}, Case{"a/level.jpg", Format::Jpeg},
                         Case{"a/level.JpG.png", Format::Jpeg},  // containment, not the ending
                         Case{"a/level.jpeg", Format::Png}, Case{"a/level.png", Format::Png},
                         Case{"a/level", Format::Png}}) {
        ASSERT_TRUE(ScreenshotUtility::SaveTextureToPath(picture, c.path)) << c.path;
        EXPECT_EQ(FormatOf(files_[c.path]), c.format) << c.path;
        const ImageRGBA back = Written(c.path);
        EXPECT_EQ(back.width, 960) << c.path;  // stretched, whatever its own aspect
        EXPECT_EQ(back.height, 540) << c.path;
        const Rgba p = PixelOf(back, 480, 270);
        // The margin of 8 leaves room for what JPEG changes; the same check serves the PNG cases.
        EXPECT_NEAR(p.g, 200, 8) << c.path;
        EXPECT_NEAR(p.r, 10, 8) << c.path;
    }
}

TEST_F(ScreenshotTest, ASeeThroughBackgroundSurvivesOnlyInPng) {
    if (!NeedDevice()) GTEST_SKIP() << "no graphics device here";
    Engine::Camera* camera = MakeCamera(Color(0, 0, 1));
    MakeSquare(Color(1, 0, 0), 2);
    // Half of 255 is 127.5, hence the 128 with a small margin below. JPEG has no alpha channel, so
    // its pixels decode as 255.
    const Color half(0, 0, 0, 0.5f);
    ASSERT_TRUE(ScreenshotUtility::TakeScreenshot("shot.png", half));
    ASSERT_TRUE(ScreenshotUtility::TakeScreenshot("shot.jpg", half));
    const ImageRGBA png = Written("shot.png"), jpg = Written("shot.jpg");
    ASSERT_TRUE(png.IsValid() && jpg.IsValid());
    EXPECT_NEAR(PixelOf(png, 5, 5).a, 128, 3);   // nothing drawn there
    EXPECT_EQ(PixelOf(png, 480, 270).a, 255);    // the square
    EXPECT_EQ(PixelOf(jpg, 5, 5).a, 255);
    EXPECT_EQ(camera->backgroundColor(), Color(0, 0, 1));
    EXPECT_EQ(camera->clearFlags(), Engine::CameraClear::SolidColor);
}

TEST_F(ScreenshotTest, TheSavedLineIsLoggedOnlyAfterAWriteThatWorked) {
    const ImageRGBA picture = Filled(4, 4, {255, 255, 255, 255});
    refuseWrites_ = true;
    EXPECT_FALSE(ScreenshotUtility::SaveTextureToPath(picture, "full/disk.jpg"));
    // One attempt: the picture was encoded and offered, and only the write itself failed.
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(log_.Contains("Image saved. Path: "));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "full/disk.jpg"));

    // Nothing reaches the writer for a picture that is not one, nor without a writer.
    log_.Clear();
    // An image without size or pixels is turned down before the writer is called. The log was
    // cleared, so the errors found below belong to these two calls.
    EXPECT_FALSE(ScreenshotUtility::SaveTextureToPath(ImageRGBA{}, "empty.png"));
    ScreenshotUtility::SetFileWriter({});
    EXPECT_FALSE(ScreenshotUtility::SaveTextureToPath(picture, "nowhere.png"));
    // Still the one attempt from above.
    EXPECT_EQ(writes_, 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "empty.png"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "nowhere.png"));
    EXPECT_FALSE(log_.Contains("Image saved. Path: "));
}

TEST_F(ScreenshotTest, WithTheInterfaceTheWholeScreenIsSavedAtTheEndOfTheFrame) {
    if (!NeedDevice()) GTEST_SKIP() << "no graphics device here";
    MakeCamera(Color(0, 0, 1));
    MakeOverlay(Color(1, 0, 0));

    // The camera alone does not draw the overlay...
    ASSERT_TRUE(ScreenshotUtility::TakeScreenshot("camera.png", Color::Black()));
    // The overlay is pure red over the whole screen, so low red at the centre means that it was
    // not drawn.
    EXPECT_LT(PixelOf(Written("camera.png"), 480, 270).r, 30);

    // ...the screen does, once the frame is drawn.
    ScreenshotUtility::TakeScreenshotWithUI("screen.png");
    EXPECT_NE(Engine::FindGameObject("Screenshot Helper"), nullptr);
    // count is used because indexing the map would add an empty entry under that path.
    EXPECT_EQ(files_.count("screen.png"), 0u);
    // After these two steps the file has been written and the helper object has removed itself
    // from the scene.
    world_->Step(1.0f / 60);
    world_->Step(1.0f / 60);
    const ImageRGBA screen = Written("screen.png");
    // The device was created at 320 x 180, so the saved size shows that screen pictures are scaled
    // just as camera captures are.
    EXPECT_EQ(screen.width, 960);
    EXPECT_EQ(screen.height, 540);
    const Rgba p = PixelOf(screen, 480, 270);
    EXPECT_GT(p.r, 220);
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(Engine::FindGameObject("Screenshot Helper"), nullptr);
}

}  // namespace
