/*
 * Carries a drawing test from scene to assertion: the Make helpers add a camera and sprites to the
 * current world, Frame steps it once, and At or AtWorld reads a pixel of the default target for
 * Near to compare. The device is opened once for a suite and outlives the worlds, which SetUp and
 * TearDown build and drop around each test. A test must have a main camera before it calls
 * AtWorld, and must step a frame before it reads, or the pixel shows an earlier picture.
 */
#pragma once
// A hidden device shared by a drawing suite, a fresh world per test, and helpers to build a
// small scene and read the screen back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessDevice.h"

namespace RenderFixture {

using Pixel = std::array<int, 4>;

inline Pixel ToPixel(Engine::Color c) {
    // Clamping comes first so that out-of-range colours stay within 0 to 255; halves round up, so
    // 0.5 becomes 128.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// rgb only unless withAlpha (the window's alpha is not ours to judge).
inline ::testing::AssertionResult Near(const Pixel& got, const Pixel& want, int tolerance = 3, bool withAlpha = false) {
    for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
        if (std::abs(got[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3]
                                                 << ") want (" << want[0] << "," << want[1] << "," << want[2] << ","
                                                 << want[3] << ")";
    return ::testing::AssertionSuccess();
}
// Alpha is left out here, whatever the wanted colour holds.
inline ::testing::AssertionResult Near(const Pixel& got, Engine::Color want, int tolerance = 3) {
    return Near(got, ToPixel(want), tolerance);
}


class SceneTest : public ::testing::Test {
protected:
    // A derived suite may hide this with its own version to get another screen size, as long as it
    // fills device_, which the shared teardown closes.
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("render scene tests", 320, 180); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs, with both pointers
        // null.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        world_ = std::make_unique<Engine::World>();
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        square_ = Engine::Sprite::FromTexture(Engine::Gfx::Texture::FromPixels(4, 4, white.data(), false),
                                              {0.5f, 0.5f}, 4);  // 1x1 unit
    }
    void TearDown() override {
        // The world goes first, so its renderers are gone before the fixture lets go of their
        // sprite.
        world_.reset();
        square_.reset();
        // Sorting layers are static state outside the world, so changes would otherwise reach the
        // next test.
        Engine::SortingLayers::Reset();
    }

    // At the origin looking at z = 0: 18 pixels per unit on the 320x180 screen.
    Engine::Camera* MakeCamera(Engine::Color background = {0, 0, 0, 1}) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        Engine::Camera* cam = go->AddComponent<Engine::Camera>();
        cam->SetBackgroundColor(background);
        return cam;
    }

    // The size is applied as a scale, so it equals world units only for a sprite one unit wide and
    // tall, like the default square.
    Engine::SpriteRenderer* MakeSprite(const char* name, Engine::Color color, Engine::Vec2 position, Engine::Vec2 size,
                                       int order = 0, Engine::Transform* parent = nullptr,
                                       std::shared_ptr<Engine::Sprite> sprite = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->transform().SetPosition({position, 0});
        go->transform().SetLocalScale({size.x, size.y, 1});
        Engine::SpriteRenderer* sr = go->AddComponent<Engine::SpriteRenderer>();
        sr->SetSprite(sprite ? sprite : square_);
        sr->SetColor(color);
        sr->SetSortingOrder(order);
        return sr;
    }

    void Frame() { world_->Step(1.0f / 60.0f); }

    // Screen pixel with y up from the bottom.
    static Pixel At(int x, int y) {
        // Drawing may have left another target bound, and the read must come from the screen.
        device_->BindDefaultTarget();
        std::vector<std::uint8_t> px;
        if (!Engine::Gfx::ReadPixels(x, y, 1, 1, px)) return {-1, -1, -1, -1};
        return {px[0], px[1], px[2], px[3]};
    }
    static Pixel AtWorld(Engine::Vec2 world) {
        const Engine::Vec3 s = Engine::Camera::Main()->WorldToScreenPoint({world, 0});
        // The cast drops the fraction. With the standard camera, world (-3, 0) is pixel (106, 90):
        // 160 - 3 x 18 across, half of 180 up.
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<Engine::World> world_;
    std::shared_ptr<Engine::Sprite> square_;
};

}  // namespace RenderFixture
