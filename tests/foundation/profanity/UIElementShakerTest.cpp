#include <gtest/gtest.h>

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "foundation/profanity/UIElementShaker.h"

using Game::Scripts::Utils::UIElementShaker;

namespace {

TEST(UIElementShaker, ASecondShakeMidwayStillEndsOnTheOriginalPlace) {
    Engine::World world;
    Engine::Random::Seed(7);
    auto* go = Engine::GameObject::Create("BuyButton");
    go->transform().SetLocalPosition({100, 40, 0});
    auto* shaker = go->AddComponent<UIElementShaker>();
    shaker->settings.duration = 0.3f;
    const Engine::Vec3 home = shaker->originalPosition;
    ASSERT_EQ(home, (Engine::Vec3{100, 40, 0}));

    constexpr float dt = 0.01f;
    const auto stepFor = [&](float seconds) {
        float farthest = 0;
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            world.Step(dt);
            farthest = std::max(farthest, Engine::Vec3::Distance(go->transform().localPosition(), home));
        }
        return farthest;
    };

    shaker->Shake();
    EXPECT_GT(stepFor(0.05f), 1.0f);  // it does jiggle
    const Engine::Vec3 midShake = go->transform().localPosition();
    shaker->Shake();  // starts over from here
    stepFor(0.30f);   // the second shake is over: back where it started
    EXPECT_LT(Engine::Vec3::Distance(go->transform().localPosition(), midShake), 1e-3f);
    EXPECT_TRUE(shaker->tween.IsActive());  // the return to the original place

    stepFor(0.15f + 2 * dt);  // the return lasts 0.15 s (it starts on the frame after)
    EXPECT_EQ(go->transform().localPosition(), home);
    EXPECT_FALSE(shaker->tween.IsActive());
    stepFor(0.2f);
    EXPECT_EQ(go->transform().localPosition(), home);
}

}  // namespace
