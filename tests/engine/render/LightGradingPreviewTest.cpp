// 2D lights over lit sprites, the colour-lookup pass, and off-screen previews.
#include <gtest/gtest.h>

#include "engine/gfx/ColorLookup.h"
#include "engine/render/Light2D.h"
#include "engine/render/PreviewRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;
using namespace RenderFixture;

namespace {

// Builds small scenes with the shared render fixture, draws them, and compares chosen pixels with
// colours worked out by hand. The lighting tests check how ambient, light radii and falloff add up
// on lit sprites. The grading tests draw a scene with and without a lookup on the camera, and the
// preview test renders chosen objects into a separate target. Most checks follow the same order:
// change the scene, call Frame, then read pixels or counters, since both describe the last frame
// drawn.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class LightTest : public SceneTest {
protected:
    // The light is full up to the inner radius and fades to nothing at the outer one. The returned
    // pointer belongs to the light's game object, so don't use it after world_ is replaced.
    Light2D* MakeLight(LightType type, Color color, Vec2 at, float inner, float outer, float intensity = 1) {
        GameObject* go = GameObject::Create("light");
        go->transform().SetPosition({at, 0});
        Light2D* light = go->AddComponent<Light2D>();
        light->SetType(type);
        light->SetColor(color);
        light->SetRadii(inner, outer);
        light->SetIntensity(intensity);
        return light;
    }
};

// Lit sprites take ambient plus the lights that reach them; unlit ones and the UI stay as
// they are. The light buffer is its own pass in the counts.
TEST_F(LightTest, LitSpritesTakeAmbientAndLightsUnlitDoNot) {
    for (LightBufferResolution resolution : {LightBufferResolution::Full, LightBufferResolution::Half}) {
        // Each resolution starts from an empty scene. The new World is constructed before the
        // assignment destroys the old one, so for a moment both exist.
        world_ = std::make_unique<World>();
        MakeCamera();
        RenderSystem& rs = RenderSystem::Current();
        rs.SetLightBufferResolution(resolution);
        RenderSystem::SetAmbient(Color(0.2f, 0.2f, 0.2f, 1));
        MakeSprite("lit floor", kWhite, {0, -2.5f}, {18, 5})->SetMaterial(SpriteMaterial::Lit);
        MakeSprite("unlit sky", kWhite, {0, 2.5f}, {18, 5});
        MakeLight(LightType::Point, Color(1, 0.5f, 0, 1), {-4, -2.5f}, 1, 3);
        // Its reach of 3 stops short of every lit sample point, the nearest being 5 units away, so
        // blue there can come from ambient alone.
        MakeLight(LightType::Point, Color(0, 0, 1, 1), {-4, 2.5f}, 1, 3);  // over the unlit half only
        Frame();
        const char* res = resolution == LightBufferResolution::Full ? "full" : "half";
        struct Sample {
            Vec2 at;
            Color want;
        };
        // Light is added to ambient, then clipped at 1. At the orange light's centre red is 0.2 +
        // 1, shown as 1, and green 0.2 + 0.5 = 0.7. Two units out, midway between radii 1 and 3,
        // half the light is left: 0.2 + 0.5 = 0.7 red and 0.2 + 0.25 = 0.45 green.
        const Sample samples[] = {
            {{-4, -2.5f}, Color(1, 0.7f, 0.2f)},     // inside the inner radius: ambient + light
            {{-2, -2.5f}, Color(0.7f, 0.45f, 0.2f)},  // half way out: half the light
            {{5, -2.5f}, Color(0.2f, 0.2f, 0.2f)},    // out of reach: ambient
            {{-4, 2.5f}, kWhite},                     // unlit
        };
        for (const Sample& s : samples) EXPECT_TRUE(Near(AtWorld(s.at), s.want, 8)) << res << " at " << s.at.x << "," << s.at.y;
        EXPECT_EQ(rs.LightDrawCallsLastFrame(), 1) << "both lights in one draw";
        EXPECT_EQ(rs.DrawCallsLastFrame(), 2) << "lit and unlit sprites";
    }

    // A global light adds to the ambient everywhere; with no point light there is no buffer.
    world_ = std::make_unique<World>();
    MakeCamera();
    RenderSystem::SetAmbient(Color(0.2f, 0.2f, 0.2f, 1));
    MakeSprite("lit", kWhite, {0, 0}, {18, 10})->SetMaterial(SpriteMaterial::Lit);
    // Intensity scales the colour, so blue becomes 0.2 + 0.5 = 0.7. The sample at (3, 1) is away
    // from the light's position and its radii are zero, so neither limits a global light.
    Light2D* global = MakeLight(LightType::Global, Color(0, 0, 1, 1), {0, 0}, 0, 0, 0.5f);
    Frame();
    EXPECT_TRUE(Near(AtWorld({3, 1}), Color(0.2f, 0.2f, 0.7f), 4));
    EXPECT_EQ(RenderSystem::Current().LightDrawCallsLastFrame(), 0);
    global->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld({3, 1}), Color(0.2f, 0.2f, 0.2f), 4)) << "switched off";
}

TEST_F(LightTest, FalloffShapesTheEdge) {
    MakeCamera();
    RenderSystem::SetAmbient(Color(0, 0, 0, 1));
    MakeSprite("lit", kWhite, {0, 0}, {18, 10})->SetMaterial(SpriteMaterial::Lit);
    Light2D* light = MakeLight(LightType::Point, kWhite, {0, 0}, 0, 4);
    struct Case {
        float falloff;
        float atHalf;  // brightness half way out
    };
    // With an inner radius of 0 and an outer one of 4, the point 2 units out has half the fade
    // left, and falloff is the exponent on that: 0.5 squared is 0.25, and its square root 0.707.
    // Black ambient leaves the light as the only source.
    for (const Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{0.5f, 0.707f}}) {
        light->SetFalloff(c.falloff);
        Frame();
        EXPECT_TRUE(Near(AtWorld({2, 0}), Color(c.atHalf, c.atHalf, c.atHalf), 8)) << "falloff " << c.falloff;
        EXPECT_TRUE(Near(AtWorld({4.5f, 0}), Color(0, 0, 0), 2)) << "beyond the outer radius";
    }
}

// A picture with every level of each channel, drawn with and without the lookup.
std::vector<std::uint8_t> Gradient(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Dividing by w - 1 makes the last column exactly 255, so w and h must be at least 2.
            // At 320 wide the steps are smaller than one level, so red passes through all 256.
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            // Blue is constant within blocks of 16 by 9 pixels and jumps between them, which mixes
            // it with many reds and greens. Pixel (32, 9) gets 2 * 37 + 91 = 165.
            p[2] = static_cast<std::uint8_t>(((x / 16) * 37 + (y / 9) * 91) % 256);
            p[3] = 255;
        }
    return rgba;
}

std::vector<std::uint8_t> Screen(int w, int h) {
    std::vector<std::uint8_t> rgba;
    // ReadPixels reads the target that is bound, so the screen has to be bound first.
    Gfx::GraphicsDevice::Current()->BindDefaultTarget();
    EXPECT_TRUE(Gfx::ReadPixels(0, 0, w, h, rgba));
    return rgba;
}

class GradingTest : public SceneTest {
protected:
    void MakeGradientScene() {
        const std::vector<std::uint8_t> pixels = Gradient(320, 180);
        auto texture = Gfx::Texture::FromPixels(320, 180, pixels.data(), false);
        MakeSprite("picture", kWhite, {0, 0}, {1, 1}, 0, nullptr, Sprite::FromTexture(texture, {0.5f, 0.5f}, 18));
    }
};

TEST_F(GradingTest, IdentityLookupLeavesThePictureUnchanged) {
    Camera* cam = MakeCamera();
    MakeGradientScene();
    Frame();
    const std::vector<std::uint8_t> plain = Screen(320, 180);
    const int drawsPlain = RenderSystem::Current().DrawCallsLastFrame();
    EXPECT_EQ(RenderSystem::Current().GradingDrawCallsLastFrame(), 0) << "switched off, the pass costs nothing";

    for (int size : {16, 32}) {
        ASSERT_TRUE(cam->SetColorLookup(Gfx::ColorLookup::Identity(size)));
        Frame();
        const std::vector<std::uint8_t> graded = Screen(320, 180);
        ASSERT_EQ(graded.size(), plain.size());
        int worst = 0;
        // Alpha is left out; only colour is compared. A lookup of 16 has entries 17 levels apart,
        // so the levels between must come from blending neighbours, and one level is allowed for
        // rounding.
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int(graded[i]) - int(plain[i])));
        EXPECT_LE(worst, 1) << "lookup of " << size;
        EXPECT_EQ(RenderSystem::Current().GradingDrawCallsLastFrame(), 1);
        EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), drawsPlain) << "the world's draws are unchanged";
    }
    cam->ClearColorLookup();
    Frame();
    EXPECT_EQ(RenderSystem::Current().GradingDrawCallsLastFrame(), 0);

    // What is not a strip is refused and leaves grading off.
    const std::vector<std::uint8_t> square(16 * 16 * 4, 255);
    // A strip is as wide as its height squared, such as 256 by 16, so 16 by 16 is turned down. The
    // lookup was cleared above, so the next check shows that the refused texture was not kept.
    EXPECT_FALSE(cam->SetColorLookup(Gfx::Texture::FromPixels(16, 16, square.data(), true)));
    EXPECT_FALSE(cam->colorLookup());
}

// A lookup that swaps red and green grades the world; the overlay UI drawn after stays.
TEST_F(GradingTest, LookupGradesTheWorldNotTheOverlay) {
    Camera* cam = MakeCamera();
    MakeSprite("world", kRed, {-4, 0}, {4, 4});
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* imageObject = GameObject::Create("image", &canvasObject->transform());
    RectTransform* rt = imageObject->AddComponent<RectTransform>();
    rt->SetSizeDelta({60, 60});
    // This puts the square's centre at pixel 160 + 70, right of the middle, while the world sprite
    // lies left of it, so neither covers the other's sample.
    rt->SetAnchoredPosition({70, 0});
    imageObject->AddComponent<Image>()->SetColor(kRed);

    std::vector<std::uint8_t> swap = Gfx::ColorLookup::IdentityPixels(16);
    // The entry for a colour now holds it with red and green exchanged, so pure red comes out as
    // pure green. Blue and alpha keep their values.
    for (std::size_t i = 0; i < swap.size(); i += 4) std::swap(swap[i], swap[i + 1]);
    ASSERT_TRUE(cam->SetColorLookup(Gfx::Texture::FromPixels(256, 16, swap.data(), true)));
    Frame();
    EXPECT_TRUE(Near(AtWorld({-4, 0}), Color(0, 1, 0), 2)) << "graded";
    EXPECT_TRUE(Near(At(160 + 70, 90), kRed, 2)) << "overlay untouched";
    EXPECT_TRUE(Near(At(160, 170), cam->backgroundColor(), 2)) << "background graded too (black stays black)";
}

class PreviewTest : public SceneTest {};

TEST_F(PreviewTest, FitsTheObjectsOverTransparent) {
    MakeCamera();
    SpriteRenderer* red = MakeSprite("red", kRed, {0, 0}, {2, 1});
    MakeSprite("blue child", kBlue, {3, 0}, {0.5f, 1}, 0, &red->transform());  // 1x1 under the parent's scale
    MakeSprite("bystander", Color(0, 1, 0, 1), {1.5f, 0}, {0.5f, 0.5f});
    // Only the parent is listed; the blue child must come along through the hierarchy, while the
    // green bystander, standing between them, must not.
    const std::vector<const GameObject*> objects{&red->gameObject()};

    Bounds view;
    ASSERT_TRUE(PreviewRenderer::FittedView(objects, 128, 64, 0.05f, view));
    // The parent spans x from -1 to 1 and the child from 2.5 to 3.5, so together they run from -1
    // to 3.5 with the middle at 1.25. They are 4.5 wide and 1 high, so the view gains height to
    // reach the target's 2 to 1.
    EXPECT_NEAR(view.center.x, 1.25f, 1e-4f);
    EXPECT_NEAR(view.extents.x / view.extents.y, 2.0f, 1e-4f) << "the target's aspect";

    PreviewOptions options;
    options.width = 128;
    options.height = 64;
    auto target = PreviewRenderer::Render(objects, options);
    ASSERT_TRUE(target);
    target->Bind();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(Gfx::ReadPixels(0, 0, 128, 64, rgba));
    // Maps a world point to a pixel through the view, flipping y because rows start at the top. It
    // holds only if Render frames the objects just as FittedView did above with 0.05.
    auto px = [&](Vec2 world) {
        const int x = static_cast<int>((world.x - view.Min().x) / (2 * view.extents.x) * 128);
        const int yFromTop = 63 - static_cast<int>((world.y - view.Min().y) / (2 * view.extents.y) * 64);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(yFromTop) * 128 + x) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(px({0, 0}), ToPixel(kRed), 2, true));
    EXPECT_TRUE(Near(px({3, 0}), ToPixel(kBlue), 2, true));
    // This point is inside the bystander, which covers x from 1.25 to 1.75, so green here would
    // mean that the whole world was drawn.
    EXPECT_TRUE(Near(px({1.6f, 0}), {0, 0, 0, 0}, 2, true)) << "not one of the objects";
    EXPECT_TRUE(Near(px({1.25f, 0.9f}), {0, 0, 0, 0}, 2, true)) << "transparent around them";

    // The screen's frame is not disturbed by a preview taken between frames.
    Frame();
    // The preview's target was the last one bound, so this also shows that Frame goes back to the
    // screen by itself. The bystander, absent from the preview, is visible again.
    EXPECT_TRUE(Near(AtWorld({1.5f, 0}), Color(0, 1, 0, 1)));

    const std::vector<const GameObject*> nothing;
    // An empty list has nothing to fit a view around, so the result is null and not a blank
    // picture.
    EXPECT_FALSE(PreviewRenderer::Render(nothing, options));
}

}  // namespace
