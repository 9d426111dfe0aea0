// Scene rendering, UI layout and the application loop, headless: scenes are drawn by the
// world's render step into the default framebuffer (or a camera's target) and read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;

namespace {

using Pixel = std::array<int, 4>;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Clamps each channel to 0..1, scales it to 0..255 and rounds to nearest, so 0.5 gives 127.5 and
// becomes 128. The grey levels expected in the tests below follow this rounding.
Pixel ToPixel(Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

::testing::AssertionResult Near(const Pixel& got, const Pixel& want, int tolerance = 3) {
    // Each colour channel has to match on its own within the tolerance. A large error in one
    // channel is not averaged away by the other two.
    for (int c = 0; c < 3; ++c)  // alpha of the window's framebuffer is not ours to judge
        if (std::abs(got[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << ") want ("
                                                 << want[0] << "," << want[1] << "," << want[2] << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const Pixel& got, Color want, int tolerance = 3) {
    // Lets a test state its expectation as the Color it gave to the sprite or image; the
    // comparison itself stays in the overload above.
    return Near(got, ToPixel(want), tolerance);
}

// Everything a test draws: one shared device for the suite, a fresh world per test.
class RenderTest : public ::testing::Test {
protected:
    // The device is opened once for the suite at 320x180. The probe coordinates in the tests are
    // worked out for that size: the screen centre is (160, 90), for example.
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("render tests", 320, 180); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs. The resets
        // there therefore also have to work on pointers that were not set.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        world_ = std::make_unique<World>();
        const std::uint8_t white[4 * 4 * 4] = {
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        // Four texels at 4 pixels per unit make one world unit, with the pivot in the middle. A
        // sprite's scale is therefore its size in units, and its position is its centre.
        square_ = Sprite::FromTexture(Gfx::Texture::FromPixels(4, 4, white, false), {0.5f, 0.5f}, 4);  // 1x1 unit
    }
    void TearDown() override {
        // The world goes first, so the objects that draw the square are gone before the fixture
        // gives up its own reference to it.
        world_.reset();
        square_.reset();
        // Sorting layers are set through static calls and so are not part of the world destroyed
        // above. Resetting them keeps one test's layers from reaching the next.
        SortingLayers::Reset();
    }

    // Camera at the origin looking at z = 0: 18 pixels per unit on the 320x180 screen.
    Camera* MakeCamera(Color background = kBlack, Vec3 position = {0, 0, -10}) {
        GameObject* go = GameObject::Create("Main Camera");
        // Camera::Main() looks for this tag, and AtWorld converts through Camera::Main(). Other
        // cameras in a test are left untagged so that this one stays the main camera.
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        Camera* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor(background);
        return cam;
    }

    SpriteRenderer* MakeSprite(const char* name, Color color, Vec2 position, Vec2 size, std::string layer = "Default",
                               int order = 0, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // The position is set in world space, so with a parent the coordinates still name the
        // place on screen that a test probes.
        go->transform().SetPosition({position, 0});
        go->transform().SetLocalScale({size.x, size.y, 1});
        SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(square_);
        sr->SetColor(color);
        sr->SetSortingLayerName(std::move(layer));
        sr->SetSortingOrder(order);
        return sr;
    }

    Canvas* MakeOverlayCanvas() {
        GameObject* go = GameObject::Create("Canvas");
        return go->AddComponent<Canvas>();
    }

    // A UI element centred in its parent, size in canvas units.
    template <class T>
    T* MakeElement(const char* name, Transform& parent, Vec2 size, Vec2 position = {}) {
        // The RectTransform goes on before T, and its size and position are already set when the
        // graphic is added. The anchors keep their default, which the tests rely on being the
        // parent's centre.
        GameObject* go = GameObject::Create(name, &parent);
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go->AddComponent<T>();
    }

    // One step updates the world and also draws it, so a change made by a test shows in pixels
    // only after the next Frame().
    void Frame() { world_->Step(1.0f / 60.0f); }

    // Screen pixel with y up from the bottom, like screen points.
    static Pixel At(int x, int y) {
        // The last camera or the test itself may have left another render target bound. ReadPixels
        // reads whatever is bound, so the window's framebuffer is selected first.
        device_->BindDefaultTarget();
        std::vector<std::uint8_t> px;
        if (!Gfx::ReadPixels(x, y, 1, 1, px)) return {-1, -1, -1, -1};
        return {px[0], px[1], px[2], px[3]};
    }
    Pixel AtWorld(Vec2 world) {
        // Needs a main camera in the scene. With the camera from MakeCamera, world (-4, 0) becomes
        // x = 160 - 4 * 18 = 88 and y = 90.
        const Vec3 s = Camera::Main()->WorldToScreenPoint({world, 0});
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Static because SetUpTestSuite and At are static. The device outlives the single tests, while
    // world_ and square_ are made anew for each of them.
    static inline Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<World> world_;
    std::shared_ptr<Sprite> square_;
};

// ---- sorting ----

TEST_F(RenderTest, SortingLayersAndOrdersDecideWhatIsOnTop) {
    struct Layered {
        std::string layer;
        int order;
        Color color;
    };
    // The sprites are created in the listed order at the same place, so the colour in the middle
    // of the screen tells which one was drawn last.
    struct Case {
        const char* name;
        std::vector<Layered> createdInOrder;
        Color top;
    };
    // The layers rank Ground, then Default, then Topmost, and the layer is compared before the
    // order: Default at -1000 still covers Ground at 1000. Only inside one layer does the order
    // count, and only with equal orders does the place in the hierarchy decide.
    const std::vector<Case> cases = {
        {"layers beat creation order", {{"Topmost", 0, kRed}, {"Ground", 0, kGreen}, {"Default", 0, kBlue}}, kRed},
        {"layers beat creation order (reversed)", {{"Default", 0, kBlue}, {"Ground", 0, kGreen}, {"Topmost", 0, kRed}}, kRed},
        {"Default over Ground", {{"Default", 0, kBlue}, {"Ground", 0, kGreen}}, kBlue},
        {"layer beats a huge order", {{"Default", -1000, kGreen}, {"Ground", 1000, kRed}}, kGreen},
        {"order inside a layer", {{"Default", 3, kRed}, {"Default", 1, kGreen}}, kRed},
        {"equal keys: later in the hierarchy on top", {{"Default", 0, kRed}, {"Default", 0, kGreen}}, kGreen},
        {"an unknown layer draws on Default", {{"Nowhere", 1, kRed}, {"Default", 0, kGreen}, {"Ground", 5, kBlue}}, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This hides the fixture's world_. MakeCamera and MakeSprite take no world, so what they
        // create has to land in the newest one for the Step below to draw it. Each case also
        // starts without the sprites of the last.
        World world;
        MakeCamera();
        int i = 0;
        for (const Layered& s : c.createdInOrder)
            MakeSprite(("s" + std::to_string(i++)).c_str(), s.color, {0, 0}, {2, 2}, s.layer, s.order);
        world.Step(1.0f / 60.0f);
        // Each sprite is 2x2 units around the origin, 36x36 pixels, so all of them cover this
        // pixel and only the top one shows.
        EXPECT_TRUE(Near(At(160, 90), c.top));
    }
}

TEST_F(RenderTest, UnknownSortingLayerWarnsOnce) {
    // Capturing starts before the sprites exist, because the warning may come either when the
    // layer is named or when it is drawn.
    LogCapture log;
    MakeCamera();
    // Two sprites with the same unknown name and two frames give several chances to repeat the
    // warning. A count of one therefore means once per name, not once per sprite or per frame.
    MakeSprite("a", kRed, {0, 0}, {1, 1}, "Clouds");
    MakeSprite("b", kRed, {2, 0}, {1, 1}, "Clouds");
    Frame();
    Frame();
    int warnings = 0;
    // Only warnings that mention the layer count, so an unrelated message in the log cannot change
    // the result.
    for (const auto& m : log.Messages())
        if (m.level == LogLevel::Warning && m.text.find("Clouds") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, SortingGroupsSortAsOneUnitAndNest) {
    MakeCamera();
    // Group G (order 0) holds A (order 0, wide) and B (order 2); X (order 1) stands outside.
    GameObject* g = GameObject::Create("G");
    // The group keeps its default order of 0 for now, which puts it below X at 1.
    SortingGroup* group = g->AddComponent<SortingGroup>();
    // A is centred at x = -2 and 10 units wide, so it spans -7..3 and lies under both probes, the
    // one at 0 and the one at -4.
    MakeSprite("A", kRed, {-2, 0}, {10, 1}, "Default", 0, &g->transform());
    MakeSprite("B", kGreen, {0, 0}, {1, 1}, "Default", 2, &g->transform());
    MakeSprite("X", kBlue, {0, 0}, {1, 1}, "Default", 1);
    // A nested group H (order -1) inside G holds C with a huge order: it still sorts below A.
    GameObject* h = GameObject::Create("H", &g->transform());
    // H competes inside G with its own order of -1. C's order of 100 is compared only with what is
    // inside H, so it cannot lift C above A.
    h->AddComponent<SortingGroup>()->SetSortingOrder(-1);
    MakeSprite("C", kYellow, {-4, 0}, {1, 1}, "Default", 100, &h->transform());

    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kBlue)) << "X (1) goes over the whole group (0), B included";
    EXPECT_TRUE(Near(AtWorld({-4, 0}), kRed)) << "inside G the nested group H (-1) is below A (0)";

    // Now G as a whole (2) is above X (1). Had the members been sorted one by one, B at 2 would
    // also win here, so it is the first frame, with blue on top, that shows the grouping.
    group->SetSortingOrder(2);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen)) << "the group above X: B on top, X never between A and B";

    // A disabled group no longer gathers its children, so A and B are sorted by their own orders
    // along with X.
    group->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen)) << "without G: A(0) X(1) B(2)";
    EXPECT_TRUE(Near(AtWorld({-4, 0}), kRed)) << "H (-1) now sorts among the root sprites, still under A";
    // With H off as well, C's own 100 is compared directly with A's 0, and the probe at -4 turns
    // from red to yellow.
    h->GetComponent<SortingGroup>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld({-4, 0}), kYellow)) << "no groups at all: C's own order 100 wins";
}

TEST_F(RenderTest, CullingMaskHidesALayer) {
    Camera* cam = MakeCamera();
    SpriteRenderer* hidden = MakeSprite("hidden", kRed, {-3, 0}, {1, 1});
    // The layer here is the game object's, a number that selects a bit in the camera's mask. It
    // has nothing to do with the named sorting layers.
    hidden->gameObject().SetLayer(8);
    MakeSprite("shown", kGreen, {3, 0}, {1, 1});
    // The mask becomes 0xFFFFFEFF: bit 8 is cleared and the other 31 layers stay visible.
    cam->SetCullingMask(~(1u << 8));
    Frame();
    EXPECT_TRUE(Near(AtWorld({-3, 0}), kBlack));
    EXPECT_TRUE(Near(AtWorld({3, 0}), kGreen));
    // With all bits set the same sprite comes back in the next frame, so the mask takes effect at
    // drawing time and leaves the object itself unchanged.
    cam->SetCullingMask(0xFFFFFFFFu);
    Frame();
    EXPECT_TRUE(Near(AtWorld({-3, 0}), kRed));
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirTargets) {
    Camera* main = MakeCamera(kBlue);
    std::shared_ptr<Gfx::RenderTarget> target = Gfx::RenderTarget::Create(64, 32);
    ASSERT_TRUE(target);
    GameObject* second = GameObject::Create("Second");
    // 100 units to the right is far outside the main camera's half width of about 8.9 units, so
    // each camera sees only its own part of the world.
    second->transform().SetPosition({100, 0, -10});
    Camera* offscreen = second->AddComponent<Camera>();
    offscreen->SetTargetTexture(target);
    offscreen->SetBackgroundColor(kGreen);
    // The lower depth puts this camera before the main one. It must not become Camera::Main() for
    // that: the tag decides, as checked below.
    offscreen->SetDepth(-1);
    MakeSprite("far", kRed, {100, 0}, {1, 1});
    Frame();

    EXPECT_EQ(Camera::Main(), main);
    // The aspect comes from the target, 64 / 32 = 2, and not from the 320x180 screen, which would
    // give about 1.78.
    EXPECT_FLOAT_EQ(offscreen->aspect(), 2.0f);
    EXPECT_TRUE(Near(At(160, 90), kBlue)) << "the main camera does not see the far sprite";
    // At() would switch back to the window's framebuffer, so the target is bound by hand and read
    // with ReadPixels directly.
    target->Bind();
    std::vector<std::uint8_t> px;
    // The target shows 10 units over 32 pixels, 3.2 pixels a unit, so the 1x1 sprite covers only
    // about three pixels round the centre (32, 16). The later probe at (2, 2) is plain background.
    ASSERT_TRUE(Gfx::ReadPixels(32, 16, 1, 1, px));
    EXPECT_TRUE(Near({px[0], px[1], px[2], px[3]}, kRed));
    ASSERT_TRUE(Gfx::ReadPixels(2, 2, 1, 1, px));
    EXPECT_TRUE(Near({px[0], px[1], px[2], px[3]}, kGreen));
}

TEST_F(RenderTest, MaterialsAmbientAndReplacementColour) {
    struct Case {
        const char* name;
        SpriteMaterial material;
        Color ambient;
        Color replacement;
        float replacementValue;
        Color expected;
    };
    // The sprite is white, so the result is the effect itself. Lit multiplies by the ambient
    // colour. Replacement mixes towards the given colour by its value: white and black at 0.5 give
    // 0.5 in each channel.
    const Case cases[] = {
        {"unlit ignores the light", SpriteMaterial::Unlit, {0.5f, 0.5f, 0.5f, 1}, {}, 0, {1, 1, 1, 1}},
        {"lit takes the light", SpriteMaterial::Lit, {0.5f, 0.25f, 1, 1}, {}, 0, {0.5f, 0.25f, 1, 1}},
        {"replacement at 1", SpriteMaterial::Unlit, {1, 1, 1, 1}, {0, 1, 0, 1}, 1, {0, 1, 0, 1}},
        {"replacement half way", SpriteMaterial::Unlit, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        MakeCamera();
        SpriteRenderer* sr = MakeSprite("s", Color::White(), {0, 0}, {2, 2});
        sr->SetMaterial(c.material);
        sr->SetReplacementColor(c.replacement);
        sr->SetReplacementValue(c.replacementValue);
        // Set for each case, the unlit ones included, so that no case depends on the light the one
        // before it left behind.
        RenderSystem::SetAmbient(c.ambient);
        world.Step(1.0f / 60.0f);
        EXPECT_TRUE(Near(At(160, 90), c.expected, 4));
    }
}

TEST_F(RenderTest, SpriteMasksCutInsideOrOutside) {
    MakeCamera();
    GameObject* maskObject = GameObject::Create("mask");
    maskObject->transform().SetPosition({-2, 0, 0});
    // The mask is centred at x = -2 and 4 units on a side, so it covers x from -4 to 0 and y from
    // -2 to 2. Both masked sprites run from x = -4 to 4, half under the mask and half beyond it.
    maskObject->transform().SetLocalScale({4, 4, 1});
    maskObject->AddComponent<SpriteMask>()->SetSprite(square_);
    SpriteRenderer* inside = MakeSprite("inside", kRed, {0, 1}, {8, 1});
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = MakeSprite("outside", kGreen, {0, -1}, {8, 1});
    outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    MakeSprite("plain", kBlue, {0, -3}, {8, 1});
    Frame();
    EXPECT_TRUE(Near(AtWorld({-2, 1}), kRed));
    EXPECT_TRUE(Near(AtWorld({2, 1}), kBlack));
    // The mask covers this point and the green sprite is cut away here. Black therefore also shows
    // that the mask's white square is not drawn.
    EXPECT_TRUE(Near(AtWorld({-2, -1}), kBlack));
    EXPECT_TRUE(Near(AtWorld({2, -1}), kGreen));
    EXPECT_TRUE(Near(AtWorld({-2, -3}), kBlue)) << "the mask draws nothing itself";
    EXPECT_TRUE(Near(AtWorld({2, -3}), kBlue));
}

TEST_F(RenderTest, SpritesSharingATextureBatchIntoOneDrawCall) {
    MakeCamera();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 100; ++i)
        sprites.push_back(MakeSprite("s", kRed, {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5},
                                     {0.5f, 0.5f}));
    Frame();
    EXPECT_EQ(RenderSystem::Current().QuadsLastFrame(), 100);
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 1);

    // Alternating materials break every run: the count is of real batches.
    for (std::size_t i = 0; i < sprites.size(); i += 2) sprites[i]->SetMaterial(SpriteMaterial::Lit);
    Frame();
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 100);
}

TEST_F(RenderTest, SpritesOutsideTheViewAreNotSubmitted) {
    MakeCamera();
    MakeSprite("in", kRed, {0, 0}, {1, 1});
    MakeSprite("far right", kRed, {40, 0}, {1, 1});
    MakeSprite("far below", kRed, {0, -30}, {1, 1});
    // The view ends at x = 8.89 and this sprite spans 8.7 to 9.7. A test of its centre alone would
    // drop it; it has to be kept because its left edge is visible.
    MakeSprite("straddling the edge", kRed, {9.2f, 0}, {1, 1});
    Frame();
    EXPECT_EQ(RenderSystem::Current().QuadsLastFrame(), 2);
}

TEST_F(RenderTest, WorldScreenAndViewportConversions) {
    Camera* cam = MakeCamera(kBlack, {3, -2, -10});
    // Half the visible width in world units: the half height of 5 times the aspect, about 8.89.
    // The cases use it to place points exactly on the screen's side edges.
    const float halfW = 5.0f * 320.0f / 180.0f;
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // The camera is at (3, -2, -10). World (3, 3, 0) is 5 units above it, so y = 90 + 5 * 18 =
    // 180, the top edge. Screen z is the distance in front of the camera: 0 - (-10) = 10, and 15
    // for a point at z = 5.
    const Case cases[] = {
        {{3, -2, 0}, {160, 90, 10}},
        {{3, 3, 0}, {160, 180, 10}},
        {{3 - halfW, -7, 5}, {0, 0, 15}},
        {{3 + halfW, 3, 0}, {320, 180, 10}},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The way back needs the z that WorldToScreenPoint returned, since the point's depth is
        // recovered from it.
        const Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(back.z, c.world.z, 1e-4f);
        // Viewport coordinates are the screen ones divided by the size in pixels, so the edges are
        // 0 and 1 at any resolution.
        const Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.screen.x / 320.0f, 1e-5f);
        EXPECT_NEAR(v.y, c.screen.y / 180.0f, 1e-5f);
    }

    // Turned and zoomed, the round trip still holds.
    cam->transform().SetEulerAngles({0, 0, 30});
    cam->SetOrthographicSize(2.5f);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4.5f, -1.25f, 2}, Vec3{-7, 3, 0}}) {
        const Vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }

    // What the conversion says is where the pixels land.
    cam->transform().SetEulerAngles({});
    cam->SetOrthographicSize(5);
    // From the centre this is -110 pixels across and -50 down, so x = 3 - 110 / 18, about -3.11,
    // and y = -2 - 50 / 18, about -4.78. A depth of 10 from z = -10 lands on the plane z = 0.
    const Vec3 w = cam->ScreenToWorldPoint({50, 40, 10});
    MakeSprite("dot", kGreen, w.xy(), {0.3f, 0.3f});
    Frame();
    // The dot is 0.3 units, about 5 pixels wide, so probes 20 pixels above and to the right are
    // clear of it. They catch a dot that is too large, and a flipped y axis would miss the first
    // probe.
    EXPECT_TRUE(Near(At(50, 40), kGreen));
    EXPECT_TRUE(Near(At(50, 60), kBlack));
    EXPECT_TRUE(Near(At(70, 40), kBlack));
}

TEST_F(RenderTest, SpritesLoadFromTheContentFolderOnce) {
    const std::string root = std::string(FF_TEST_OUTPUT_DIR) + "/render_content";
    std::filesystem::create_directories(root + "/sprites");
    Gfx::ImageRGBA picture;
    picture.width = 8;
    picture.height = 4;
    picture.pixels.assign(8 * 4 * 4, 255);
    ASSERT_TRUE(Gfx::SavePng(picture, root + "/sprites/plank.png"));
    Assets::SetRoot(root);
    // The cache is keyed apart from the world and may hold sprites of earlier tests. It is emptied
    // after the root changes so that the first Load really reads the file.
    Sprite::ClearCache();
    LogCapture log;

    std::shared_ptr<Sprite> plank = Sprite::Load("sprites/plank.png");
    ASSERT_TRUE(plank);
    // This compares pointers, not contents: the second Load has to return the very same object.
    EXPECT_EQ(Sprite::Load("sprites/plank.png"), plank) << "one shared instance";
    EXPECT_EQ(Vec2(plank->rect.width, plank->rect.height), Vec2(8, 4));
    // 8x4 pixels at the default of 100 pixels per unit give 0.08 by 0.04 world units.
    EXPECT_EQ(plank->WorldSize(), Vec2(0.08f, 0.04f));
    // Checked before the failing loads below, which are meant to log errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(Sprite::Load("sprites/missing.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprites/missing.png"));
    // A path that climbs out of the content root gives null and a logged error that names the
    // path, just like a file that does not exist.
    EXPECT_EQ(Sprite::Load("../outside.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "../outside.png"));
    // Cache and root outlive the fixture's world, so the test puts them back itself and no later
    // test is served the plank.
    Sprite::ClearCache();
    Assets::SetRoot("");
}

// ---- UI drawing ----

TEST_F(RenderTest, OverlayCanvasDrawsAboveEverySprite) {
    MakeCamera();
    // 40 units are 720 pixels, more than the whole screen, on the top layer with a very high
    // order. If the canvas took part in sprite sorting at its default order, it would be hidden.
    MakeSprite("cover", kRed, {0, 0}, {40, 40}, "Topmost", 32000);
    Canvas* canvas = MakeOverlayCanvas();
    // At scale 1 the panel covers x 110..210 and y 65..115. The probes at 115 and 110 are just
    // inside it, the one at 105 just outside.
    MakeElement<Image>("panel", canvas->transform(), {100, 50})->SetColor(kBlue);
    Frame();
    EXPECT_TRUE(Near(At(160, 90), kBlue));
    EXPECT_TRUE(Near(At(160 - 45, 90 + 20), kBlue));
    EXPECT_TRUE(Near(At(160 - 55, 90), kRed));
    EXPECT_TRUE(Near(At(5, 5), kRed));
}

TEST_F(RenderTest, OverlayCanvasesStackBySortOrder) {
    MakeCamera();
    Canvas* high = MakeOverlayCanvas();
    // The canvas with the higher order is created first. If creation order decided, the later red
    // one would cover it.
    high->SetSortingOrder(5);
    MakeElement<Image>("high", high->transform(), {100, 100})->SetColor(kGreen);
    Canvas* low = MakeOverlayCanvas();
    // Wider than the green one, 60..260 against 110..210, so the probe at x = 80 shows that the
    // lower canvas is drawn too and not dropped.
    MakeElement<Image>("low", low->transform(), {200, 100})->SetColor(kRed);
    Frame();
    EXPECT_TRUE(Near(At(160, 90), kGreen));
    EXPECT_TRUE(Near(At(160 - 80, 90), kRed));
}

TEST_F(RenderTest, CameraCanvasSortsWithSprites) {
    Camera* cam = MakeCamera();
    MakeSprite("below", kRed, {0, 0}, {4, 4}, "Default", 0);
    MakeSprite("above", kGreen, {1, 0}, {2, 2}, "Default", 10);
    GameObject* go = GameObject::Create("World Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    // In this mode the canvas is placed in the world in front of its camera, and its sorting layer
    // and order are compared with those of the sprites.
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    // 5 lies between the two sprites' orders, 0 and 10, so one has to end up under the panel and
    // the other over it.
    canvas->SetSortingOrder(5);
    MakeElement<Image>("panel", go->transform(), {360, 18})->SetColor(kBlue);  // the full width, one unit tall
    Frame();
    EXPECT_TRUE(Near(AtWorld({-1, 0}), kBlue)) << "the canvas (5) covers the sprite at 0";
    EXPECT_TRUE(Near(AtWorld({1, 0}), kGreen)) << "the sprite at 10 covers the canvas";
    // The panel reaches only half a unit above the centre and the red sprite two, so at y = 1.5
    // the sprite shows again.
    EXPECT_TRUE(Near(AtWorld({-1, 1.5f}), kRed));
    const Vec3 placed = go->transform().position();
    // The step moves the canvas to planeDistance in front of the camera, which looks along +z from
    // z = -10.
    EXPECT_FLOAT_EQ(placed.z, cam->transform().position().z + canvas->planeDistance());

    // The order is still 5, above the red sprite's 0, but the layer is compared first and Ground
    // lies under Default.
    canvas->SetSortingLayerName("Ground");
    Frame();
    EXPECT_TRUE(Near(AtWorld({-1, 0}), kRed)) << "on Ground the canvas goes under Default sprites";
}

TEST_F(RenderTest, CanvasGroupAlphaScalesTheContribution) {
    struct Case {
        const char* name;
        std::vector<float> alphas;  // outermost group first
        bool innerIgnoresParents;
        int expected;  // grey level of a white image over black
    };
    // The groups' alphas multiply down the hierarchy: 0.5 * 0.5 = 0.25, and 0.25 * 255 rounds to
    // 64. The last case would also give 64 if the inner group did not leave out its parent's 0.25.
    const Case cases[] = {
        {"one group at half", {0.5f}, false, 128},
        {"nested halves multiply", {0.5f, 0.5f}, false, 64},
        {"opaque", {1}, false, 255},
        {"invisible", {0}, false, 0},
        {"inner group ignores its parents", {0.25f, 1}, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        MakeCamera();
        Canvas* canvas = MakeOverlayCanvas();
        Transform* parent = &canvas->transform();
        CanvasGroup* last = nullptr;
        for (float a : c.alphas) {
            GameObject* g = GameObject::Create("group", parent);
            // Anchors on opposite corners let each group follow its parent, and the image stays
            // centred on the probed pixel however deep the nesting goes.
            g->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
            last = g->AddComponent<CanvasGroup>();
            last->SetAlpha(a);
            parent = &g->transform();
        }
        // last is the innermost group at this point. It is set because each case lists at least
        // one alpha.
        if (c.innerIgnoresParents) last->SetIgnoreParentGroups(true);
        Image* image = MakeElement<Image>("img", *parent, {100, 100});
        world.Step(1.0f / 60.0f);
        EXPECT_TRUE(Near(At(160, 90), Pixel{c.expected, c.expected, c.expected, 255}, 2));
        // The same product is checked in the colour before blending, so a failure tells a wrong
        // alpha apart from a wrong blend.
        EXPECT_NEAR(image->FinalColor().a, c.expected / 255.0f, 0.01f);
    }
}

TEST_F(RenderTest, TextDrawsInsideItsRectangleOnly) {
    MakeCamera();
    Canvas* canvas = MakeOverlayCanvas();
    Text* label = MakeElement<Text>("label", canvas->transform(), {200, 60});
    label->SetText("Find the hidden fairy before the sun goes down");
    label->SetFontSize(14);
    label->SetAlignment(TextAnchor::MiddleCenter);
    Frame();

    device_->BindDefaultTarget();
    std::vector<std::uint8_t> px;
    // The read has to succeed before the loop, which indexes px for all 320 * 180 pixels.
    ASSERT_TRUE(Gfx::ReadPixels(0, 0, 320, 180, px));
    // The rectangle spans x 60..260 and y 60..120 (y up); rows read back top first.
    int inside = 0, outside = 0;
    for (int row = 0; row < 180; ++row)
        for (int x = 0; x < 320; ++x) {
            // Four bytes per pixel and 320 pixels per row; the casts keep the index arithmetic in
            // std::size_t.
            const std::uint8_t* p = &px[(static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(x)) * 4];
            // Background and the faintest glyph edges do not count as ink. One channel at 40 or
            // above is enough to count.
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) continue;
            // Row 0 is the top line, y = 179, so rows have to be flipped before they are compared
            // with the rectangle, which is given with y up.
            const int y = 179 - row;
            (x >= 60 && x < 260 && y >= 60 && y < 120 ? inside : outside)++;
        }
    // Some ink is required inside, since an empty screen would pass the check for none outside.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_LE(label->PreferredSize().x, 200.0f);
    EXPECT_GT(label->PreferredSize().y, 14.0f) << "the sentence wraps to more than one line";
}

TEST_F(RenderTest, TextIsOneGlyphQuadEachFromASharedPageAndKeepsItsLayout) {
    Canvas* canvas = MakeOverlayCanvas();
    Text* label = MakeElement<Text>("label", canvas->transform(), {300, 40});
    label->SetText("Lamp");
    auto quadsNow = [&](Text* t) {
        std::vector<Gfx::Quad> quads;
        // The batch writes into the local vector instead of drawing, so the test can inspect the
        // quads of a text without a camera or a frame.
        CanvasBatch batch({}, 1, canvas->scaleFactor(), nullptr, &quads);
        t->Populate(batch);
        return quads;
    };
    // Height from the lowest bottom corner to the highest top one: corners[0] is bottom left and
    // corners[2] top right. Needs at least one quad, as the start values are placeholders.
    auto inkHeight = [](const std::vector<Gfx::Quad>& quads) {
        float lo = 1e9f, hi = -1e9f;
        for (const Gfx::Quad& q : quads) {
            lo = std::min(lo, q.corners[0].y);
            hi = std::max(hi, q.corners[2].y);
        }
        return hi - lo;
    };
    const std::vector<Gfx::Quad> first = quadsNow(label);
    // An ASSERT, because the checks that follow index first[0] and compare later layouts with this
    // one glyph by glyph.
    ASSERT_EQ(first.size(), 4u) << "one quad a glyph";
    for (const Gfx::Quad& q : first) {
        EXPECT_EQ(q.texture, first[0].texture) << "every glyph on one page";
        EXPECT_EQ(q.material, Gfx::Material::Text());
    }
    // Quads come in reading order, each glyph starting to the right of the one before.
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_GT(first[i].corners[0].x, first[i - 1].corners[0].x);

    label->SetColor(kRed);
    const std::vector<Gfx::Quad> tinted = quadsNow(label);
    ASSERT_EQ(tinted.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(tinted[i].corners[2], first[i].corners[2]) << "a colour change is only a tint";
        EXPECT_EQ(tinted[i].color, kRed);
    }

    // Another label draws from the same page, so the two batch.
    Text* other = MakeElement<Text>("other", canvas->transform(), {300, 40});
    other->SetText("Lantern");
    const std::vector<Gfx::Quad> second = quadsNow(other);
    // Seven letters, seven quads. They use the texture of the first label's glyphs even though
    // some letters, such as t and r, do not occur there.
    ASSERT_EQ(second.size(), 7u);
    for (const Gfx::Quad& q : second) EXPECT_EQ(q.texture, first[0].texture);

    label->SetFontSize(40);
    const std::vector<Gfx::Quad> larger = quadsNow(label);
    ASSERT_EQ(larger.size(), 4u);
    // Compares the height of the same letter, L, at both sizes, so a changed layout alone cannot
    // satisfy it.
    EXPECT_GT(larger[0].corners[2].y - larger[0].corners[0].y, first[0].corners[2].y - first[0].corners[0].y);

    other->SetText("Lantern and lamp");
    const float oneLine = inkHeight(quadsNow(other));
    // The same words now get 90 units instead of 300. The ink has to grow to more than one and a
    // half times the height of the single line, which only a further line does.
    other->rectTransform()->SetSizeDelta({90, 40});
    EXPECT_GT(inkHeight(quadsNow(other)), oneLine * 1.5f) << "a narrower box wraps the words";
    label->SetText("");
    EXPECT_TRUE(quadsNow(label).empty());
}

TEST_F(RenderTest, ImageFillsAndSlices) {
    MakeCamera();
    Canvas* canvas = MakeOverlayCanvas();
    // No sprite is set, so the image draws as plain white and a probe is either white or the black
    // background.
    Image* image = MakeElement<Image>("img", canvas->transform(), {160, 160});
    image->SetType(Image::Type::Filled);
    // Image spans x 80..240, y 10..170; probes by offset from its centre (160, 90).
    struct Probe {
        int dx, dy;
        bool filled;
    };
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Probe> probes;
    };
    // Radial angles start at the origin side and grow in the fill direction. 60% from the top
    // clockwise is 216 degrees: (-20, -70) lies at about 196 and is filled, (-70, -20) at about
    // 254 and is not. From the left, three eighths is 135 degrees: (30, 60) at about 117 is in,
    // (60, 20) at about 162 is out.
    const std::vector<Case> cases = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, {{-40, 0, true}, {-40, 60, true}, {40, 0, false}}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, {{60, 0, true}, {10, 0, false}}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, {{0, 40, true}, {0, -40, false}}},
        {"radial quarter from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f,
         {{30, 60, true}, {60, 30, true}, {-30, 60, false}, {30, -60, false}}},
        {"radial eighth from the top", Image::FillMethod::Radial360, 2, true, 0.125f,
         {{20, 60, true}, {60, 20, false}, {-20, 60, false}}},
        {"radial 60% from the top", Image::FillMethod::Radial360, 2, true, 0.6f,
         {{60, 60, true}, {60, -60, true}, {-20, -70, true}, {-70, -20, false}, {-60, 60, false}}},
        {"radial quarter from the top, anticlockwise", Image::FillMethod::Radial360, 2, false, 0.25f,
         {{-30, 60, true}, {30, 60, false}}},
        {"radial three eighths from the left, clockwise", Image::FillMethod::Radial360, 3, true, 0.375f,
         {{-60, 30, true}, {30, 60, true}, {60, 20, false}, {-60, -30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One image serves all cases, so each of them sets all four fill properties and nothing
        // carries over from the last.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Frame();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(::testing::Message() << "probe " << p.dx << "," << p.dy);
            EXPECT_TRUE(Near(At(160 + p.dx, 90 + p.dy), p.filled ? Color::White() : kBlack));
        }
    }
}

TEST_F(RenderTest, SlicedImageKeepsItsCornersAtAnySize) {
    // 3x3 texture: red corners, green edges, blue centre; one-pixel borders.
    const std::uint8_t R[4] = {255, 0, 0, 255}, G[4] = {0, 255, 0, 255}, B[4] = {0, 0, 255, 255};
    // The pattern is the same read from the top or from the bottom, so the result does not depend
    // on the texture's row order.
    const std::uint8_t* layout[9] = {R, G, R, G, B, G, R, G, R};
    std::vector<std::uint8_t> rgba;
    for (const std::uint8_t* p : layout) rgba.insert(rgba.end(), p, p + 4);
    auto sprite = Sprite::FromTexture(Gfx::Texture::FromPixels(3, 3, rgba.data(), false));
    // One pixel on each side is border. That leaves a single blue pixel in the middle to stretch
    // in both directions.
    sprite->border = {1, 1, 1, 1};

    MakeCamera();
    Canvas* canvas = MakeOverlayCanvas();
    Image* image = MakeElement<Image>("panel", canvas->transform(), {200, 120});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(0.05f);  // one border pixel = 20 canvas units
    Frame();
    // The image spans x 60..260, y 30..150.
    EXPECT_TRUE(Near(At(65, 35), kRed));
    EXPECT_TRUE(Near(At(255, 145), kRed));
    // The left edge strip, x 60..80, at half height: it stretches along the side but keeps its
    // width of 20.
    EXPECT_TRUE(Near(At(65, 90), kGreen));
    EXPECT_TRUE(Near(At(160, 145), kGreen));
    EXPECT_TRUE(Near(At(160, 90), kBlue));
    // Stretched evenly, each texel would be 200 / 3, about 67 units wide, and this point would
    // still be green. Blue shows that the border kept its own size.
    EXPECT_TRUE(Near(At(85, 90), kBlue)) << "past the 20-unit border";

    // Only the middle patch is left out, so the background shows through at the centre.
    image->SetFillCenter(false);
    Frame();
    EXPECT_TRUE(Near(At(160, 90), kBlack));
}

TEST_F(RenderTest, ScaledElementsDrawWhereTheirRectanglesSay) {
    MakeCamera();
    Canvas* canvas = MakeOverlayCanvas();
    CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({640, 360});  // the screen is half of it: scale 0.5
    Image* image = MakeElement<Image>("corner", canvas->transform(), {80, 40});
    RectTransform* rt = image->rectTransform();
    // Anchors and pivot are all at the top right corner, so the element hangs from that corner of
    // the screen and the position is the gap to it.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-20, -20});
    image->SetColor(kGreen);
    // The step applies the scaler to the canvas; the scale factor and the rectangle are read only
    // after it.
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // In screen pixels all canvas units are halved: the gap of 20 becomes 10 and the size 80x40
    // becomes 40x20. The rectangle runs from x = 270 to 310 and y = 150 to 170.
    const Rect world = rt->WorldRect();
    EXPECT_NEAR(world.x, 320 - 10 - 40, 1e-3f);
    EXPECT_NEAR(world.y, 180 - 10 - 20, 1e-3f);
    EXPECT_NEAR(world.width, 40, 1e-3f);
    EXPECT_TRUE(Near(At(300, 160), kGreen));
    EXPECT_TRUE(Near(At(260, 160), kBlack));
    // Hit testing has to agree with the pixels just read: the same two points, once inside and
    // once outside.
    EXPECT_TRUE(rt->ContainsScreenPoint({300, 160}));
    EXPECT_FALSE(rt->ContainsScreenPoint({260, 160}));

    // The transform's scale (a punch, say) grows the element around its pivot.
    image->transform().SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_TRUE(Near(At(260, 150), kGreen));
    EXPECT_TRUE(rt->ContainsScreenPoint({260, 150}));
}

// ---- layout without a device ----

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a device the canvas takes its size from this fallback, so the expected numbers
        // do not depend on a window.
        Screen::SetFallbackSize(1280, 720);
        world_ = std::make_unique<World>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // The world owns the canvas and the panel; the fixture keeps plain pointers that are valid
        // as long as world_ lives.
        panel_ = GameObject::Create("Panel", &canvas_->transform())->AddComponent<RectTransform>();
        panel_->SetSizeDelta({400, 200});
    }
    RectTransform* MakeChild(Transform& parent) {
        return GameObject::Create("child", &parent)->AddComponent<RectTransform>();
    }
    std::unique_ptr<World> world_;
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    if (Gfx::GraphicsDevice::Current()) GTEST_SKIP() << "sizes assume the 1280x720 stand-in screen";
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // in the panel's space: the panel spans -200..200 x -100..100
    };
    // Size is the parent's size times the anchor span, plus sizeDelta. The pivot sits at its own
    // fraction of the anchor area, plus the position. Top-left quarter: the anchors span x -200..0
    // and y 0..100, the size is 200 x (100 - 20) = 80, the pivot is at (0 - 10, 100), so the lower
    // corner is (-210, 20).
    const Case cases[] = {
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"stretch, shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {0, 0}, {-190, -105, 400, 200}},
        {"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {-190, -90, 380, 180}},
        {"top-left quarter, pivot top-right", {0, 0.5f}, {0.5f, 1}, {1, 1}, {-10, 0}, {0, -20}, {-210, 20, 200, 80}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}, {140, 65, 50, 30}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {60, 40}, {-195, -95, 60, 40}},
        {"centre, pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {0, -50, 100, 50}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {-200, -90, 400, 30}},
        {"right column, pivot right", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {80, -20}, {120, -90, 80, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeChild(panel_->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        const Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
        // The panel sits at the centre of the 1280x720 canvas at scale 1.
        const Rect w = rt->WorldRect();
        // World coordinates count from the canvas's lower left corner, so the panel's centre is at
        // (640, 360).
        EXPECT_NEAR(w.x, c.expected.x + 640, 1e-3f);
        EXPECT_NEAR(w.y, c.expected.y + 360, 1e-3f);
        EXPECT_NEAR(w.width, c.expected.width, 1e-3f);
        // Offsets read back what the corners are, and setting them rebuilds the same rectangle.
        const Vec2 omin = rt->offsetMin(), omax = rt->offsetMax();
        RectTransform* copy = MakeChild(panel_->transform());
        // Anchors and pivot come before the offsets, because the offsets are measured from the
        // anchors.
        copy->SetAnchors(c.anchorMin, c.anchorMax);
        copy->SetPivot(c.pivot);
        copy->SetOffsetMin(omin);
        copy->SetOffsetMax(omax);
        EXPECT_NEAR(copy->rect().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(copy->rect().yMax(), c.expected.yMax(), 1e-3f);
        EXPECT_NEAR(copy->rect().width, c.expected.width, 1e-3f);
        // A size asked for along one axis is the size computed, whatever the anchors.
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 77);
        EXPECT_NEAR(rt->rect().width, 77, 1e-3f);
        EXPECT_NEAR(rt->rect().height, c.expected.height, 1e-3f);
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = MakeChild(panel_->transform());
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-10, -10});
    // The anchor is the panel's top right corner, (200, 100) from its centre; minus 10 each way
    // gives (190, 90).
    EXPECT_EQ(rt->transform().localPosition().xy(), Vec2(190, 90));
    rt->transform().SetLocalPosition({100, 50, 0});
    // Setting the transform works backwards to the anchored position: (100, 50) - (200, 100) =
    // (-100, -50).
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-100, -50));
    // The anchored position is what stays when the parent grows.
    panel_->SetSizeDelta({600, 200});
    // With a width of 600 the corner moves to (300, 100). The anchored position stays at (-100,
    // -50), so the local position becomes (200, 50).
    EXPECT_EQ(rt->transform().localPosition().xy(), Vec2(200, 50));
}

TEST_F(RectTransformTest, ParentSizeChangeRaisesSizeChangedOnce) {
    RectTransform* stretched = MakeChild(panel_->transform());
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({});
    RectTransform* fixed = MakeChild(panel_->transform());
    RectTransform* grandchild = MakeChild(stretched->transform());
    grandchild->SetAnchors({0, 0}, {0.5f, 1});
    grandchild->SetSizeDelta({});
    // Lets the first layout settle before anyone subscribes, so the counts below hold only changes
    // made by the test.
    world_->Step(0.016f);

    int stretchedCount = 0, fixedCount = 0, grandCount = 0;
    auto s1 = stretched->onSizeChanged.Subscribe([&] { ++stretchedCount; });
    auto s2 = fixed->onSizeChanged.Subscribe([&] { ++fixedCount; });
    auto s3 = grandchild->onSizeChanged.Subscribe([&] {
        ++grandCount;
        // The grandchild spans half of the stretched element, which fills the panel: 500 * 0.5 =
        // 250.
        EXPECT_NEAR(grandchild->size().x, 250, 1e-3f) << "raised after the new size is in place";
    });
    panel_->SetSizeDelta({500, 200});
    EXPECT_EQ(stretchedCount, 1) << "raised at once by the setter";
    world_->Step(0.016f);
    world_->Step(0.016f);
    // Moving the panel changes no size, so neither this nor the extra steps may raise the event
    // again.
    panel_->SetAnchoredPosition({30, 0});
    world_->Step(0.016f);
    EXPECT_EQ(stretchedCount, 1);
    EXPECT_EQ(grandCount, 1);
    // The anchors of this child meet in one point, so its size does not depend on the parent's.
    EXPECT_EQ(fixedCount, 0);

    // A canvas that changes size (a resized window) reaches the elements in the next layout.
    RectTransform* full = MakeChild(canvas_->transform());
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({});
    world_->Step(0.016f);
    EXPECT_NEAR(full->size().x, 1280, 1e-3f);
    int fullCount = 0;
    auto s4 = full->onSizeChanged.Subscribe([&] { ++fullCount; });
    Screen::SetFallbackSize(1024, 768);
    world_->Step(0.016f);
    // The fallback size is shared by all tests. It is put back before the check, so it is restored
    // whatever the outcome.
    Screen::SetFallbackSize(1280, 720);
    // With a device alive the screen has the device's size and the fallback change goes unnoticed,
    // hence zero.
    EXPECT_EQ(fullCount, Gfx::GraphicsDevice::Current() ? 0 : 1);
}

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrBothInLogSpace) {
    World world;
    CanvasScaler* scaler = GameObject::Create("c")->AddComponent<CanvasScaler>();
    struct Case {
        Vec2 pixels;
        float match;
        float expected;
    };
    // The reference size is 1920x1080. The ratios of width and height are blended as powers of
    // two: 3840x540 is twice as wide and half as high, log values 1 and -1, which at 0.5 average
    // to 0 and give scale 1. 960x1080 at 0.25 gives -1 * 0.75 = -0.75.
    const Case cases[] = {
        {{1920, 1080}, 0, 1},   {{1280, 720}, 0, 2.0f / 3.0f}, {{3840, 1080}, 0, 2},
        {{3840, 1080}, 1, 1},   {{3840, 540}, 0.5f, 1},        {{1920, 540}, 0.5f, std::sqrt(0.5f)},
        {{960, 1080}, 0.25f, std::exp2(-0.75f)},
    };
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.pixels), c.expected, 1e-5f) << c.pixels.x << "x" << c.pixels.y;
    }
    // In this mode the screen size plays no part, so an arbitrary size has to give the constant
    // back.
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({123, 456}), 1.5f);
}

TEST(RenderWithoutDeviceTest, RenderStepIsHarmlessAndCameraMainFollowsTags) {
    if (Gfx::GraphicsDevice::Current()) GTEST_SKIP();
    World world;
    GameObject* a = GameObject::Create("a");
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("b");
    Camera* tagged = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first) << "untagged: the first enabled";
    b->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // A disabled camera does not count even with the tag, so the untagged one takes over again.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    // The renderer gives the step something to visit; without a device the draw call count still
    // has to be 0.
    GameObject::Create("s")->AddComponent<SpriteRenderer>();
    world.Step(0.016f);
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 0);
    Destroy(a);
    world.Step(0.016f);
    // The destroyed camera is gone after the step and the tagged one is still disabled, so no
    // camera is left and Main() returns null.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Screen::width(), 1280);
}

// ---- application ----

class FrameCounter : public Component {
public:
    // Has to be set before the first Update, which writes through it. The counter lives in the
    // test, so it can still be read after the run has ended.
    int* updates = nullptr;
    // The count starts at 0 and only rises, so -1 is not reached and the component does not ask to
    // quit.
    int quitAt = -1;
    void Update() override {
        ++*updates;
        if (*updates == quitAt) World::Current().RequestQuit();
    }
};

TEST(ApplicationTest, RunsFramesAndSavesTheLastOne) {
    if (Gfx::GraphicsDevice::Current()) GTEST_SKIP() << "another device is alive";
    const std::string shot = std::string(FF_TEST_OUTPUT_DIR) + "/application_last_frame.png";
    // A picture from an earlier run would satisfy the checks below, so it is removed first.
    std::filesystem::remove(shot);
    AppOptions options;
    options.title = "app test";
    options.headless = true;
    // Three frames of a fixed 0.05 seconds end the run by themselves, with a game clock of 0.15
    // whatever the real time taken.
    options.maxFrames = 3;
    options.fixedDt = 0.05f;
    options.screenshotPath = shot;
    Application app(options);
    int startups = 0, updates = 0;
    double clock = 0;
    // The callback builds the scene once, before the first frame. It has to return void, as
    // ASSERT_EQ leaves the function with a plain return.
    const int rc = app.Run([&] {
        ++startups;
        ASSERT_EQ(Application::Current(), &app);
        GameObject* go = GameObject::Create("Main Camera");
        go->AddComponent<Camera>()->SetBackgroundColor(kGreen);
        go->AddComponent<FrameCounter>()->updates = &updates;
        // Time is copied at the end of each frame, so after the run clock holds the value of the
        // last one.
        World::Current().AddHook(World::Hook::EndOfFrame, [&clock] { clock = Time::timeAsDouble(); });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(startups, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_NEAR(clock, 0.15, 1e-6);
    EXPECT_EQ(Application::Current(), nullptr);
    EXPECT_EQ(Gfx::GraphicsDevice::Current(), nullptr) << "the device goes with the run";

    auto image = Gfx::LoadFile(shot);
    // The optional has to hold a picture before the lines below reach into it.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    // The middle pixel: 360 full rows of 1280, then 640 pixels along, four bytes each. With no
    // sprites in the scene it shows the camera's background.
    const std::uint8_t* mid = &image->pixels[(360u * 1280u + 640u) * 4u];
    EXPECT_TRUE(Near({mid[0], mid[1], mid[2], mid[3]}, kGreen));
}

TEST(ApplicationTest, QuitRequestEndsTheLoop) {
    if (Gfx::GraphicsDevice::Current()) GTEST_SKIP() << "another device is alive";
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.01f;
    // Only a backstop: if the quit request were ignored, the run would still end and the count of
    // 4 would fail instead of the test hanging.
    options.maxFrames = 1000;
    Application app(options);
    int updates = 0;
    EXPECT_EQ(app.Run([&] {
        auto* counter = GameObject::Create("counter")->AddComponent<FrameCounter>();
        counter->updates = &updates;
        // The request comes during the fourth Update. That frame still counts, so both the updates
        // and the application's frame count end at 4.
        counter->quitAt = 4;
    }), 0);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(app.frameCount(), 4);
}

}  // namespace
