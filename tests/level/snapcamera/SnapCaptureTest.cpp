// The snap camera's photo rectangle: its size and place from the frame on screen, and its
// clamping to the screen before anything is read back (a frame partly off screen reads only
// the frame buffer's own pixels; the rest of the picture stays black).
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "level/snapcamera/SnapCapture.h"
#include "tests/support/HeadlessDevice.h"

namespace {

using Game::PhotoSets::CaptureRect;
using Game::PhotoSets::SnapCapture;

TEST(SnapCaptureTest, TheRectangleIsTheScaledFrameCentredOnItsScreenPoint) {
    // 760 x 560 reference units at two thirds of a pixel: floor(506.67) x floor(373.33), its
    // corner at floor(640 - 253, 360 - 186.5).
    EXPECT_EQ(SnapCapture::FrameRectangle({640, 360}, {760, 560}, 2.0f / 3.0f), (CaptureRect{387, 173, 506, 373}));
    EXPECT_EQ(SnapCapture::FrameRectangle({100, 50}, {20, 10}, 1), (CaptureRect{90, 45, 20, 10}));
    EXPECT_TRUE(SnapCapture::FrameRectangle({640, 360}, {760, 560}, 0).IsEmpty());
    EXPECT_TRUE(SnapCapture::FrameRectangle({640, 360}, {760, 560}, -1).IsEmpty());
}

TEST(SnapCaptureTest, TheRectangleIsClampedToTheScreen) {
    struct Case {
        const char* what;
        CaptureRect rect, clamped;
    };
    const Case cases[] = {
        {"wholly inside", {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"the whole screen", {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"over the left edge", {-30, 20, 100, 50}, {0, 20, 70, 50}},
        {"over the bottom edge", {10, -10, 100, 50}, {10, 0, 100, 40}},
        {"over the right edge", {1200, 20, 100, 50}, {1200, 20, 80, 50}},
        {"over the top edge", {10, 700, 100, 50}, {10, 700, 100, 20}},
        {"over a corner", {-50, 690, 100, 100}, {0, 690, 50, 30}},
        {"larger than the screen", {-100, -100, 2000, 1000}, {0, 0, 1280, 720}},
        {"touching the right edge from outside", {1280, 20, 10, 10}, {}},
        {"wholly off screen", {-500, -500, 100, 100}, {}},
        {"far off, near the int limit", {2147483000, 0, 2000, 10}, {}},
        {"empty", {10, 10, 0, 10}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SnapCapture::ClampToScreen(c.rect, 1280, 720), c.clamped) << c.what;
}

class SnapCaptureReadTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 180;
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("snap capture", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        device_->BindDefaultTarget();
        Engine::Gfx::ClearBoundTarget(Engine::Color(1, 0, 0, 1));
    }
    static std::uint32_t Pixel(const Engine::Gfx::ImageRGBA& image, int x, int row) {
        const auto* p = image.pixels.data() + (static_cast<std::size_t>(row) * image.width + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(SnapCaptureReadTest, AFramePartlyOffScreenReadsOnlyTheScreenAndKeepsItsPlace) {
    // Half of it over the left edge and half over the bottom: only its top-right quarter is on
    // the screen.
    const Engine::Gfx::ImageRGBA picture = SnapCapture::Read({-20, -10, 40, 20}, kWidth, kHeight);
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 20);
    constexpr std::uint32_t red = 0xff0000ff, black = 0x000000ff;
    EXPECT_EQ(Pixel(picture, 39, 0), red);    // top-right: on screen
    EXPECT_EQ(Pixel(picture, 20, 9), red);
    EXPECT_EQ(Pixel(picture, 19, 9), black);  // left of the screen's edge
    EXPECT_EQ(Pixel(picture, 20, 10), black); // below the screen's edge
    EXPECT_EQ(Pixel(picture, 0, 19), black);
}

TEST_F(SnapCaptureReadTest, ThePhotoIsSquareWhateverTheFrameAndNothingOffScreenIsRead) {
    for (const CaptureRect rect : {CaptureRect{10, 10, 300, 100}, CaptureRect{300, 150, 64, 64}}) {
        const auto photo = SnapCapture::Photo(rect);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->Width(), SnapCapture::kPhotoSize);
        EXPECT_EQ(photo->Height(), SnapCapture::kPhotoSize);
    }
    EXPECT_FALSE(SnapCapture::Photo({-500, -500, 100, 100}));
    EXPECT_FALSE(SnapCapture::Photo({}));
}

}  // namespace
