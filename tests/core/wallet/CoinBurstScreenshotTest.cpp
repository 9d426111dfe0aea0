// A coin and a ticket burst drawn headless halfway to their counters, written to the test
// output folder so the look can be checked by eye.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WalletFixture.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessDevice.h"

namespace {

// Uses one hidden device for the whole suite, as opening it is not part of what is tested. The
// pointer is null where none could be opened.
class CoinBurstScreenshot : public WalletFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("coin burst", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        // Skipping returns before the wallet world is built, and the test body is then not run.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        WalletFixture::SetUp();
    }
    // An effect template under an overlay canvas, flying to a counter at the top right.
    void MakeKind(Engine::GameObject& canvas, bool coins, Engine::Vec3 counterAt) {
        auto* effect = Engine::GameObject::Create(coins ? "CoinEffect" : "TicketEffect", &canvas.transform());
        auto* vortex = effect->AddComponent<Game::VortexUIParticle>();
        vortex->artPath = coins ? "art/wallet/coin.svg" : "art/wallet/ticket.svg";
        auto* emitter = Engine::GameObject::Create("Emitter", &effect->transform())->AddComponent<Engine::UIParticles>();
        // With a flight of 1 s and an emission spread of 0.6 s, arrivals fall between 1.0 s and
        // 1.6 s. The picture is timed against these numbers.
        emitter->flightTime = 1.f;
        emitter->emissionSpread = 0.6f;
        emitter->scatterRadius = 120;
        effect->AddComponent<Engine::RectTransform>();
        auto* counter = Engine::GameObject::Create("Counter", &canvas.transform());
        counter->AddComponent<Engine::RectTransform>();
        // Only remembered here; the test moves the counters into place after the canvas has been
        // stepped once.
        counters.push_back({counter, counterAt});
        if (coins) {
            counter->AddComponent<Game::CoinParticleTarget>();
            // The controller sits on an object of its own outside the canvas and is pointed to the
            // canvas through its parent field.
            auto* c = Engine::GameObject::Create("CoinParticles")->AddComponent<Game::CoinParticlesController>();
            c->effectTemplate = vortex;
            c->parent = &canvas;
        } else {
            counter->AddComponent<Game::TicketParticleTarget>();
            auto* c = Engine::GameObject::Create("TicketParticles")->AddComponent<Game::TicketParticlesController>();
            c->effectTemplate = vortex;
            c->parent = &canvas;
        }
    }

    struct Placement {
        Engine::Ref<Engine::GameObject> counter;
        Engine::Vec3 at;
    };
    std::vector<Placement> counters;
    // Static because the suite's set-up and tear-down run without a fixture object.
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(CoinBurstScreenshot, BurstsFlyTowardTheirCounters) {
    auto* canvas = Engine::GameObject::Create("HUD");
    canvas->AddComponent<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    canvas->AddComponent<Engine::Canvas>();
    auto* fill = Engine::GameObject::Create("Backdrop", &canvas->transform());
    fill->AddComponent<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    // The light blue backdrop has a red value of 150, below the 200 both colour tests ask for, so
    // it adds nothing to either count.
    fill->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(150, 205, 235));
    MakeKind(*canvas, true, {1180, 660, 0});
    MakeKind(*canvas, false, {1180, 560, 0});
    world.Step(0.05f);
    // Placed once the canvas has its screen size.
    for (auto& p : counters) p.counter->transform().SetPosition(p.at);
    world.Step(0.05f);

    // No main camera here: the world positions are taken as screen points.
    inventory->AddCoinsWithEffect(12, {300, 200, 0});
    inventory->AddTicketsWithEffect(5, {640, 150, 0});
    // Stops 0.1 s short of the first arrival, so particles are near their counters but none has
    // landed.
    Run(0.9f);
    device_->BindDefaultTarget();
    Engine::Gfx::ImageRGBA picture{1280, 720, {}};
    ASSERT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
    EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/wallet_burst.png"));
    int gold = 0, pink = 0;
    // Four bytes to a pixel, red first. The bound on i + 3 keeps the loop from reading a partial
    // last pixel.
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        const int r = picture.pixels[i], g = picture.pixels[i + 1], b = picture.pixels[i + 2];
        // Gold needs blue below 90 and pink needs it above 90, so no pixel is counted twice. A
        // pixel of 240, 190, 60 counts as gold, one of 240, 110, 150 as pink.
        if (r > 200 && g > 150 && g < 230 && b < 90) ++gold;
        if (r > 200 && g < 140 && b > 90 && b < 200) ++pink;
    }
    // The limits are small beside the 921600 pixels of the picture: they prove that the bursts
    // were drawn, not their exact shape.
    EXPECT_GT(gold, 2000) << "coins in flight";
    EXPECT_GT(pink, 500) << "tickets in flight";

    // Reaches 2.9 s in all, well after the last arrival at 1.6 s, so both rewards must be credited
    // in full.
    Run(2.f);
    EXPECT_EQ(inventory->Coins(), 12);
    EXPECT_EQ(inventory->Tickets(), 5);
}

}  // namespace
