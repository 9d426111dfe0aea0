// A found fairy on her way to the counter, drawn headless into the tests' output for a look by
// eye: forest items on the ground, the fairy between the moved mushroom and the counter with
// her sparkle trail, the marker still twinkling on the teacup that hides another.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/base/Random.h"
#include "tests/level/fairies/FairiesFixture.h"
#include "tests/support/HeadlessDevice.h"

namespace FairiesTest {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

class FairiesScreenshotTest : public FairiesFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("fairies", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Random::Seed(105);
        FairiesFixture::SetUp();
    }

    // The frame as it is on the screen, written as a PNG; the share of pixels that are not the
    // backdrop's green.
    double Shoot(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        int drawn = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            if (picture.pixels[i] != kGround[0] || picture.pixels[i + 1] != kGround[1] || picture.pixels[i + 2] != kGround[2])
                ++drawn;
        return static_cast<double>(drawn) / (kWidth * kHeight);
    }

    static constexpr unsigned char kGround[3] = {134, 194, 98};
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(FairiesScreenshotTest, AFairyMidFlightToTheCounter) {
    Open("Game_Loader");
    Engine::Camera::Main()->SetBackgroundColor(Engine::Color::FromBytes(kGround[0], kGround[1], kGround[2]));
    Game::Entity* mushroom = Place("Forest_Mushroom", {-4.5f, -2.5f}, "mushroom");
    Place("Forest_TreeStump", {-1, -3}, "stump");
    Game::Entity* teacup = Place("Forest_Teacup", {2.5f, -2.8f}, "teacup");
    Place("Forest_Fern", {5.5f, -3}, "fern");
    ASSERT_TRUE(mushroom && teacup);
    SetupFairies({"mushroom", "teacup"});
    ASSERT_TRUE(Carry(*mushroom, {1, -1.5f}));
    // Halfway through the flight: full size, between the item and the counter.
    StepFor(1.0f);
    Game::Fairies::FairyInstanceController* fairy = Flying();
    ASSERT_NE(fairy, nullptr);
    EXPECT_NEAR(fairy->transform().localScale().x, 1.0f, 1e-4f);
    const Vec3 counter = Game::Fairies::FairyCounterTarget::Instance()->WorldPosition();
    const Vec3 at = fairy->transform().position();
    EXPECT_GT(at.x, mushroom->transform().position().x);
    EXPECT_LT(at.x, counter.x);
    EXPECT_GT(at.y, mushroom->transform().position().y);
    EXPECT_LT(at.y, counter.y);
    EXPECT_EQ(CounterText(), "0 / 2");
    const double drawn = Shoot("fairy_mid_flight.png");
    EXPECT_GT(drawn, 0.02) << "the items, the fairy and the counter are drawn";
}

}  // namespace
}  // namespace FairiesTest
