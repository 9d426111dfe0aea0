// The magnifier: its switch puts the lens in the middle of the view, the mask follows the lens
// and keeps the lens the same size on screen at every zoom, and the lens shows the level
// larger inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/filters/MagnifyGlass.h"
#include "level/filters/MagnifyGlassEnableButton.h"
#include "level/filters/MagnifyGlassMask.h"
#include "level/filters/MagnifyGlassView.h"
#include "level/filters/PhotoFiltersSetup.h"
#include "tests/support/HeadlessDevice.h"
#include "world/camera/CameraInput.h"

namespace {

using Game::PhotoFilters::PhotoFiltersSetup;
using Game::Scripts::Utils::MagnifyGlassMask;
using Game::UI::Misc::MagnifyGlass;
using Game::UI::Misc::MagnifyGlassEnableButton;

// Builds a world with a camera and an overlay canvas, lets PhotoFiltersSetup make the magnifier's
// parts, and checks them through the scene objects and through pixels read back from a hidden
// device. Press and Zoom each step one frame after their change, so the mask, the handle and the
// lens's own camera are up to date when a check reads them. The device serves the whole suite,
// while the world is built anew for each test.
constexpr int kWidth = 640, kHeight = 360;
constexpr float kDt = 1.0f / 60.0f;

class Magnifier : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("magnifier", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and the test body is not run. TearDown still is,
        // and resetting the empty world pointer does nothing.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterCameraAssetKinds();
        world = std::make_unique<Engine::World>();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color::FromBytes(134, 194, 98));
        cameraInput = &Game::CameraInput::AddTo(*cameraObject);

        hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        parts = PhotoFiltersSetup::BuildMagnifier(*hud);
        ASSERT_TRUE(parts.lens && parts.mask && parts.toggle);
        toggle = parts.toggle->GetComponent<MagnifyGlassEnableButton>();
        mask = parts.mask->GetComponent<MagnifyGlassMask>();
        ASSERT_TRUE(toggle && mask);
        Frame();
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the asset root they were built
        // with is still set.
        world.reset();
        Engine::Assets::SetRoot("");
    }

    void Frame() { world->Step(kDt); }
    void Zoom(float zoomValue) {
        cameraInput->SetZoom01Value(zoomValue, true);
        Frame();
    }
    void Press() {
        toggle->Button()->onClick.Invoke();
        Frame();
    }
    // The mask's width on screen in pixels.
    float MaskPixels() const {
        // Projects the left and right ends of the mask's bounds and subtracts, so the zoom is part
        // of the result. At orthographic size 4 the 360 rows show 8 units, 45 pixels a unit, and a
        // mask 2 units wide measures 90 pixels.
        const Engine::Bounds bounds = mask->GetComponent<Engine::SpriteMask>()->WorldBounds();
        const Engine::Vec3 left = camera->WorldToScreenPoint(bounds.center - Engine::Vec3{bounds.extents.x, 0, 0});
        const Engine::Vec3 right = camera->WorldToScreenPoint(bounds.center + Engine::Vec3{bounds.extents.x, 0, 0});
        return right.x - left.x;
    }
    Engine::Vec2 LensOnScreen() const { return camera->WorldToScreenPoint(parts.lens->transform().position()).xy(); }

    Engine::Gfx::ImageRGBA Shot(const std::string& file) {
        // The read-back takes its pixels from the bound target, so the screen is bound first.
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }

    std::unique_ptr<Engine::World> world;
    Engine::Camera* camera = nullptr;
    Game::CameraInput* cameraInput = nullptr;
    Engine::GameObject* hud = nullptr;
    PhotoFiltersSetup::Parts parts;
    MagnifyGlassEnableButton* toggle = nullptr;
    MagnifyGlassMask* mask = nullptr;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(Magnifier, TheSwitchPutsTheLensInTheMiddleOfTheViewEachTimeItComesOn) {
    Engine::Image* icon = toggle->GetComponent<Engine::Image>();
    auto* maskRenderer = mask->GetComponent<Engine::SpriteMask>();
    EXPECT_FALSE(parts.lens->activeSelf()) << "the lens starts off";
    EXPECT_EQ(icon->sprite(), toggle->disabledIcon);
    EXPECT_FALSE(maskRenderer->enabled());
    // Away from the middle and at a depth of its own, so the first press has to move the lens in x
    // and y, and the depth check has a value to lose.
    parts.lens->transform().SetPosition({7, -3, 0.5f});

    struct Step {
        Engine::Vec2 cameraAt;  // where the view is when the switch is pressed
        bool onAfter;
    };
    // The camera moves while the lens is on, and the lens is then switched off and on again. In
    // the third step the lens was last centred at 0, 0 and has to come back at 1.5, -0.5, so
    // centring only on the first press would fail.
    const Step steps[] = {{{0, 0}, true}, {{1.5f, -0.5f}, false}, {{1.5f, -0.5f}, true}, {{-2, 1}, false},
                          {{-2, 1}, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.cameraAt.x) + "," + std::to_string(step.cameraAt.y));
        camera->transform().SetPosition({step.cameraAt, -10});
        Frame();
        // Read after the frame with the moved camera, so the comparison below covers the press
        // alone.
        const Engine::Vec3 before = parts.lens->transform().position();
        Press();
        EXPECT_EQ(parts.lens->activeSelf(), step.onAfter);
        EXPECT_EQ(icon->sprite(), step.onAfter ? toggle->enabledIcon : toggle->disabledIcon);
        EXPECT_EQ(maskRenderer->enabled(), step.onAfter);
        const Engine::Vec3 now = parts.lens->transform().position();
        EXPECT_FLOAT_EQ(now.z, 0.5f) << "the lens keeps its depth";
        if (step.onAfter) {
            EXPECT_NEAR(now.x, step.cameraAt.x, 1e-4f);
            EXPECT_NEAR(now.y, step.cameraAt.y, 1e-4f);
            EXPECT_EQ(MagnifyGlass::Instance(), parts.lens->GetComponent<MagnifyGlass>());
        } else {
            EXPECT_EQ(now.x, before.x) << "switching off leaves the lens where it was";
        }
    }
}

TEST_F(Magnifier, TheLensKeepsItsSizeOnScreenAtEveryZoomAndTheMaskFollowsIt) {
    Press();
    ASSERT_TRUE(parts.lens->activeSelf());
    auto* glass = parts.lens->GetComponent<MagnifyGlass>();
    const float expected = PhotoFiltersSetup::kLensScreenHeightFraction * kHeight;

    float lastSize = 0, lastScale = 0;
    // The last value goes back down from 1 to 0.1, so the scale must also shrink again and not
    // just grow with the zoom value's changes.
    for (const float zoomValue : {0.0f, 0.25f, 0.5f, 1.0f, 0.1f}) {
        SCOPED_TRACE(zoomValue);
        Zoom(zoomValue);
        const float size = camera->orthographicSize();
        const float scale = mask->transform().localScale().x;
        EXPECT_NEAR(MaskPixels(), expected, 1.0f);
        // A larger orthographic size makes a world unit smaller on screen by the same factor, so a
        // scale proportional to it keeps the pixel width constant.
        EXPECT_NEAR(scale, mask->OriginalThisScale() * size, 1e-4f);
        EXPECT_NEAR(glass->visuals->transform().localScale().x, mask->OriginalParentScale() * size, 1e-4f);
        // The lens's own view covers the lens at every zoom: its camera sees the lens's width,
        // shown larger.
        auto* view = parts.lens->GetComponent<Game::UI::Misc::MagnifyGlassView>();
        ASSERT_NE(view->LensCamera(), nullptr);
        // The lens camera's half height times the magnification is the lens's radius. With a
        // radius of 1 and a magnification of 2 it would see half a unit each way, and filling the
        // lens with that shows it twice as large.
        EXPECT_NEAR(view->LensCamera()->orthographicSize() * view->magnification, glass->WorldRadius(), 1e-4f);
        // Zero marks the first pass, which has no earlier size to divide by.
        if (lastSize > 0) {
            EXPECT_NEAR(scale / lastScale, size / lastSize, 1e-3f);
        }
        lastSize = size;
        lastScale = scale;
    }

    // Twice the size, twice the scale.
    camera->SetOrthographicSize(2);
    // Called directly, with no frame between setting the size and reading the scale, so the camera
    // input gets no turn to change the size.
    mask->RefreshScale();
    const float atTwo = mask->transform().localScale().x;
    camera->SetOrthographicSize(4);
    mask->RefreshScale();
    EXPECT_NEAR(mask->transform().localScale().x, 2 * atTwo, 1e-5f);

    // Moved, the mask and the finger's handle go with it in the same frame.
    Zoom(0.5f);
    parts.lens->transform().SetPosition({1.25f, 0.75f, 0});
    Frame();
    EXPECT_NEAR(mask->transform().position().x, 1.25f, 1e-5f);
    EXPECT_NEAR(mask->transform().position().y, 0.75f, 1e-5f);
    Engine::RectTransform* handle = glass->handle.Get();
    ASSERT_TRUE(handle && handle->gameObject().activeInHierarchy());
    const Engine::Vec2 lens = LensOnScreen();
    EXPECT_TRUE(handle->ContainsScreenPoint(lens));
    // The handle's edge lies about half the lens's width from its centre, so 0.45 of the width
    // must hit and 0.55 must miss. A handle of the wrong size fails one of the two.
    EXPECT_TRUE(handle->ContainsScreenPoint(lens + Engine::Vec2{expected * 0.45f, 0}));
    EXPECT_FALSE(handle->ContainsScreenPoint(lens + Engine::Vec2{expected * 0.55f, 0}));
    Press();
    EXPECT_FALSE(handle->gameObject().activeInHierarchy()) << "the handle goes with the lens";
}

TEST_F(Magnifier, InsideTheLensTheLevelShowsLarger) {
    // A checkerboard of half-unit squares over the whole view, so magnification shows as larger squares.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool light = (x + y) % 2 == 0;
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(light ? 240 : 90), static_cast<std::uint8_t>(light ? 220 : 60),
                                         static_cast<std::uint8_t>(light ? 170 : 40), 255});
        }
    // At 2 pixels a unit the 40 pixels span 20 units, centred on the origin. Nearest filtering
    // keeps the edges between squares sharp, which the count of changes below relies on.
    auto* board = Engine::GameObject::Create("Board")->AddComponent<Engine::SpriteRenderer>();
    board->SetSprite(Engine::Sprite::FromTexture(
        Engine::Gfx::Texture::FromPixels(40, 40, pixels.data(), Engine::Gfx::TextureFilter::Nearest), {0.5f, 0.5f}, 2));
    Zoom(0.5f);
    Press();
    Frame();
    const Engine::Gfx::ImageRGBA picture = Shot("magnifier_lens.png");

    // Count the light/dark changes along a row through the middle of the lens and, as far
    // again to the right, outside it.
    const Engine::Vec2 centre = LensOnScreen();
    // Half the length of the sampled row. At 0.35 of the lens's height each way it covers 0.7 of
    // the width and stays clear of the rim at 0.5.
    const int radius = static_cast<int>(PhotoFiltersSetup::kLensScreenHeightFraction * kHeight * 0.35f);
    const auto changes = [&](int fromX) {
        int count = 0;
        bool last = false;
        // Screen points count up from the bottom, so a centre at height 100 is row 260 of the 360.
        const int y = static_cast<int>(kHeight - centre.y);  // read-back rows count from the top
        for (int x = fromX - radius; x <= fromX + radius; ++x) {
            // Four bytes a pixel, of which the red one is read. The threshold of 165 is halfway
            // between the light squares' 240 and the dark squares' 90.
            const bool light = picture.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 165;
            // The first pixel only sets last; without this test a row starting on a light square
            // would count one change too many.
            if (x > fromX - radius && light != last) ++count;
            last = light;
        }
        return count;
    };
    const int inside = changes(static_cast<int>(centre.x));
    // The second row has the same length and starts two radii from the centre, 0.7 of the lens's
    // height, which is past the rim. Equal lengths are what make the two counts comparable.
    const int outside = changes(static_cast<int>(centre.x) + 3 * radius);
    EXPECT_GT(outside, 0);
    EXPECT_LT(inside, outside) << "the squares inside the lens are larger";
}

}  // namespace
