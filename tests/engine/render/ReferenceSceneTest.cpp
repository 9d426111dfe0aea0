// A small lit room drawn headless and compared with a checked-in picture, so that a renderer
// regression shows as a failing test and as an image next to the reference.
//
// The scene: a lit wall and floor, a shelf with a glass cabinet whose window is a sprite mask
// (items kept inside it are cut to the window, ivy climbing outside it is cut away from it, a
// vase in front of it is not masked), lit and unlit items, a warm lamp with a burst of sparkles
// and a cool window light (two point lights) over a dim ambient, and a warm colour filter over
// the whole picture.
//
// The screenshot goes to <test output>/render/reference_scene.png. To accept a changed picture
// on purpose, run the test with FF_UPDATE_REFERENCE=1: it then writes the reference
// (tests/engine/render/reference/reference_scene.png in the source tree) instead of comparing,
// and the new file is committed with the change that made it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/gfx/ColorLookup.h"
#include "engine/gfx/Image.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;
using namespace RenderFixture;

namespace {

constexpr int kWidth = 480, kHeight = 270;

// A white disc with a one-pixel soft edge (straight alpha: uploads premultiply).
std::shared_ptr<Sprite> Disc(int size, float ppu) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return Sprite::FromTexture(Gfx::Texture::FromPixels(size, size, rgba.data(), true), {0.5f, 0.5f},
                               ppu);
}

// Vertical stripes of two tones, for the wallpaper.
std::shared_ptr<Sprite> Stripes() {
    const int w = 64, h = 16;
    std::vector<std::uint8_t> rgba(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(y * w + x) * 4];
            const bool light = (x / 2) % 2 == 0;
            p[0] = light ? 214 : 190;
            p[1] = light ? 196 : 170;
            p[2] = light ? 170 : 150;
            p[3] = 255;
        }
    return Sprite::FromTexture(Gfx::Texture::FromPixels(w, h, rgba.data(), false), {0.5f, 0.5f}, 6);
}

// A warm filter: a little more red, a little less blue, shadows lifted.
std::shared_ptr<Gfx::Texture> WarmLookup() {
    std::vector<std::uint8_t> lut = Gfx::ColorLookup::IdentityPixels(16);
    for (std::size_t i = 0; i < lut.size(); i += 4) {
        auto grade = [](int v, float gain, float lift) {
            return static_cast<std::uint8_t>(std::clamp(std::lround(lift * 255 + v * gain * (1 - lift)), 0L, 255L));
        };
        lut[i] = grade(lut[i], 1.08f, 0.04f);
        lut[i + 1] = grade(lut[i + 1], 1.0f, 0.03f);
        lut[i + 2] = grade(lut[i + 2], 0.88f, 0.05f);
    }
    return Gfx::Texture::FromPixels(256, 16, lut.data(), true);
}

class ReferenceSceneTest : public SceneTest {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("reference scene", kWidth, kHeight); }

    SpriteRenderer* Item(const char* name, std::shared_ptr<Sprite> sprite, Color color, Vec2 at, Vec2 size, int order,
                         SpriteMaterial material, Transform* parent = nullptr) {
        SpriteRenderer* sr = MakeSprite(name, color, at, size, order, parent, std::move(sprite));
        sr->SetMaterial(material);
        return sr;
    }
};

TEST_F(ReferenceSceneTest, LitRoomWithMaskedCabinetMatchesTheReference) {
    Camera* cam = MakeCamera(Color(0.08f, 0.08f, 0.12f, 1));
    cam->SetOrthographicSize(3);  // 10.7 x 6 units at 45 pixels each
    RenderSystem::SetAmbient(Color(0.32f, 0.30f, 0.40f, 1));
    const auto disc = Disc(64, 64);
    const auto lit = SpriteMaterial::Lit, unlit = SpriteMaterial::Unlit;

    // Room.
    SpriteRenderer* wall = Item("wall", Stripes(), Color(1, 1, 1, 1), {0, 0.5f}, {1.05f, 2}, 0, lit);
    wall->SetSortingLayerName("Ground");
    SpriteRenderer* floor = Item("floor", square_, Color(0.45f, 0.32f, 0.22f, 1), {0, -2.4f}, {11, 1.4f}, 1, lit);
    floor->SetSortingLayerName("Ground");

    // Shelf with two lit items and one unlit (a glowing jar that is not lit by the room).
    Item("shelf", square_, Color(0.55f, 0.38f, 0.25f, 1), {-2.6f, -0.6f}, {4, 0.18f}, 0, lit);
    Item("apple", disc, Color(0.85f, 0.15f, 0.12f, 1), {-3.6f, -0.1f}, {0.8f, 0.8f}, 1, lit);
    Item("plum", disc, Color(0.45f, 0.2f, 0.65f, 1), {-2.6f, -0.15f}, {0.7f, 0.7f}, 1, lit);
    Item("glow jar", disc, Color(0.5f, 1, 0.6f, 1), {-1.5f, -0.15f}, {0.7f, 0.7f}, 1, unlit);

    // Cabinet: its window is a round mask; the items in the cabinet's sorting group that ask
    // for it are cut to the window, the frame and a vase in front of it are not.
    GameObject* cabinet = GameObject::Create("cabinet");
    cabinet->AddComponent<SortingGroup>()->SetSortingOrder(5);
    Item("cabinet back", square_, Color(0.3f, 0.22f, 0.16f, 1), {2.6f, 0.2f}, {3.2f, 3.2f}, 0, lit, &cabinet->transform());
    GameObject* window = GameObject::Create("window", &cabinet->transform());
    window->transform().SetPosition({2.6f, 0.2f, 0});
    window->transform().SetLocalScale({2.6f, 2.6f, 1});
    SpriteMask* mask = window->AddComponent<SpriteMask>();
    mask->SetSprite(disc);
    mask->SetScope(SpriteMaskScope::OwnSortingGroup);
    Item("window glass", disc, Color(0.55f, 0.7f, 0.8f, 1), {2.6f, 0.2f}, {2.6f, 2.6f}, 1, lit, &cabinet->transform());
    const struct {
        Vec2 at;
        Color color;
    } inside[] = {{{1.6f, 0.9f}, {0.95f, 0.75f, 0.2f, 1}}, {{2.6f, -0.2f}, {0.2f, 0.55f, 0.9f, 1}},
                  {{3.7f, 0.6f}, {0.9f, 0.35f, 0.6f, 1}}};
    for (const auto& in : inside)
        Item("kept item", disc, in.color, in.at, {1.1f, 1.1f}, 2, lit, &cabinet->transform())
            ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Item("ivy", disc, Color(0.3f, 0.7f, 0.3f, 1), {3.9f, -0.9f}, {1.2f, 0.9f}, 2, lit, &cabinet->transform())
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Item("vase", disc, Color(0.95f, 0.95f, 0.9f, 1), {4.3f, -1.4f}, {0.9f, 1.3f}, 3, lit, &cabinet->transform());

    // Lamp: an unlit bulb with a warm point light; a cool light from the right.
    Item("lamp bulb", disc, Color(1, 0.93f, 0.6f, 1), {-3.2f, 2.2f}, {0.5f, 0.5f}, 10, unlit);
    GameObject* warm = GameObject::Create("warm light");
    warm->transform().SetPosition({-3.2f, 2.2f, 0});
    Light2D* warmLight = warm->AddComponent<Light2D>();
    warmLight->SetColor(Color(1, 0.8f, 0.55f, 1));
    warmLight->SetRadii(0.8f, 4.5f);
    warmLight->SetIntensity(1.1f);
    GameObject* cool = GameObject::Create("cool light");
    cool->transform().SetPosition({4.5f, 1.5f, 0});
    Light2D* coolLight = cool->AddComponent<Light2D>();
    coolLight->SetColor(Color(0.45f, 0.6f, 1, 1));
    coolLight->SetRadii(0.5f, 3.5f);
    coolLight->SetFalloff(1.5f);

    // Sparkles rising from the lamp: a seeded burst, unlit, in front of the room.
    GameObject* sparkles = GameObject::Create("sparkles");
    sparkles->transform().SetPosition({-3.2f, 1.9f, 0});
    ParticleSystem* ps = sparkles->AddComponent<ParticleSystem>();
    ps->randomSeed = 7;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 24}};
    ps->startLifetime = {1.5f, 2.5f};
    ps->startSpeed = {0.6f, 1.4f};
    ps->startSize = {0.08f, 0.16f};
    ps->spread = 140;
    ps->gravity = {0, -0.4f};
    ps->sprite = disc;
    ps->SetColorOverLifetime(Color(1, 0.95f, 0.6f, 1), Color(1, 0.7f, 0.3f, 0.2f));
    ps->SetSortingOrder(20);
    ps->Play();
    ps->Simulate(0.6f);

    cam->SetColorLookup(WarmLookup());
    Frame();

    Gfx::ImageRGBA shot{kWidth, kHeight, {}};
    device_->BindDefaultTarget();
    ASSERT_TRUE(Gfx::ReadPixels(0, 0, kWidth, kHeight, shot.pixels));
    const std::filesystem::path out = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "render";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(Gfx::SavePng(shot, (out / "reference_scene.png").string()));

    const std::filesystem::path reference =
        std::filesystem::path(FF_DEFAULT_ASSETS_DIR).parent_path() / "tests/engine/render/reference/reference_scene.png";
    if (const char* update = std::getenv("FF_UPDATE_REFERENCE"); update && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(Gfx::SavePng(shot, reference.string()));
        GTEST_SKIP() << "reference written to " << reference;
    }
    const auto expected = Gfx::LoadFile(reference.string());
    ASSERT_TRUE(expected) << "no reference at " << reference << " (FF_UPDATE_REFERENCE=1 writes it)";
    ASSERT_EQ(expected->width, kWidth);
    ASSERT_EQ(expected->height, kHeight);
    // Small differences (a driver's rounding) are fine; a change of the picture is not.
    int off = 0;
    long total = 0;
    for (std::size_t i = 0; i < shot.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(shot.pixels[i + c]) - int(expected->pixels[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 12) ++off;
    }
    const int pixels = kWidth * kHeight;
    EXPECT_LE(off, pixels / 500) << off << " pixels differ; see " << (out / "reference_scene.png")
                                 << " (FF_UPDATE_REFERENCE=1 accepts a deliberate change)";
    EXPECT_LE(static_cast<double>(total) / (pixels * 3.0), 1.0) << "mean difference per channel";
}

}  // namespace
