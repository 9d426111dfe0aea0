// The main character, the guide and the mentor over a meadow with a few forest items, first
// at rest, then beside an open window, drawn headless into the test output for a look by eye.
// The pixels also check that each figure is drawn where its marker is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/modals/SimpleModalWindow.h"
#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/world/CharacterFixture.h"

namespace {

using Engine::Vec2;

class CharactersScreenshot : public CharacterFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("characters", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        CharacterFixture::SetUp();
        camera->SetBackgroundColor(Engine::Color::FromBytes(142, 200, 104));
        auto* meadow = Engine::GameObject::Create("Meadow");
        auto* renderer = meadow->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSortingLayerName("Ground");
        if (auto shared = Engine::Sprite::Load("art/loader/meadow.svg")) {
            auto sprite = std::make_shared<Engine::Sprite>(*shared);
            sprite->pixelsPerUnit = sprite->rect.height / 12.5f;
            renderer->SetSprite(sprite);
        }
        Item("art/items/forest/stump.svg", {-1.5f, -1.6f}, 110);
        Item("art/items/forest/mushroom.svg", {0.9f, -1.9f}, 140);
        Item("art/items/forest/fern.svg", {2.6f, -1.2f}, 120);
    }
    void Item(const char* file, Vec2 at, float pixelsPerUnit) {
        auto* go = Engine::GameObject::Create(file);
        go->transform().SetPosition({at, 0});
        if (auto shared = Engine::Sprite::Load(file)) {
            auto sprite = std::make_shared<Engine::Sprite>(*shared);
            sprite->pivot = {0.5f, 0};
            sprite->pixelsPerUnit = pixelsPerUnit;
            go->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        }
    }
    Engine::Gfx::ImageRGBA Shoot(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{1280, 720, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }
    // Whether the pixel at a screen point (y up) differs from the grass and the meadow.
    static bool Drawn(const Engine::Gfx::ImageRGBA& p, Vec2 screen) {
        const int x = static_cast<int>(screen.x), y = 719 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
        const int r = p.pixels[i], g = p.pixels[i + 1], b = p.pixels[i + 2];
        return !(g > r + 30 && g > b + 30);  // not a green of the meadow
    }

    Engine::LogCapture quiet;  // no audio manager here
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(CharactersScreenshot, AtRestAndBesideAnOpenWindow) {
    PlaceCharacters();
    Frames(8);
    const auto rest = Shoot("characters_at_rest.png");
    // Each figure is drawn above its marker.
    const Vec2 mainAt = OnScreen(Main()->transform().position());
    const Vec2 guideAt = OnScreen(Guide()->transform().position());
    EXPECT_TRUE(Drawn(rest, mainAt + Vec2{0, 100}));
    EXPECT_TRUE(Drawn(rest, guideAt + Vec2{0, 45}));

    Game::SimpleModalWindow::Create(true)
        ->SetHeader("Well done!")
        .SetBody("You found every hidden object in this glade.")
        .SetMentor()
        .Show();
    Frames(12);
    const auto open = Shoot("characters_beside_window.png");
    const Vec2 mentorAt = OnScreen(Mentor()->transform().position());
    EXPECT_TRUE(Drawn(open, mentorAt + Vec2{0, 100}));
}

}  // namespace
