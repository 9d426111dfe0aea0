// Flicker: the switched component is on exactly while the noise of the game time is above
// one half.
#include <gtest/gtest.h>

#include "engine/base/Noise.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FlickerBehaviour.h"
#include "foundation/sprites/FlickerSpriteRenderer.h"

using namespace Engine;
using Game::Utils::FlickerBehaviour;
using Game::Utils::FlickerSpriteRenderer;

namespace {

// Works out the expected on or off state from the world's clock and compares it, frame by frame,
// with what the flicker components did to a light and a sprite renderer. Time is multiplied by
// speed as a double and narrowed to float only afterwards. A second test runs the components with
// no target and with a target that is destroyed.
bool NoiseOn(double time, float speed) { return Noise::Perlin1D(static_cast<float>(time * speed), 0) > 0.5f; }

TEST(FlickerTest, OnExactlyWhileTheNoiseIsAboveOneHalf) {
    for (float speed : {1.0f, 3.5f, 0.25f}) {
        // Each speed gets its own world, so the clock starts afresh.
        World world;
        GameObject* go = GameObject::Create("Candle");
        auto* light = go->AddComponent<Light2D>();
        auto* glow = go->AddComponent<SpriteRenderer>();
        auto* flicker = go->AddComponent<FlickerBehaviour>();
        flicker->behaviour = light;
        flicker->noiseSpeed = speed;
        auto* spriteFlicker = go->AddComponent<FlickerSpriteRenderer>();
        spriteFlicker->behaviour = glow;
        spriteFlicker->noiseSpeed = speed;
        int on = 0, off = 0, switches = 0;
        bool previous = light->enabled();
        // 400 steps of 0.05 s make 20 s. At the slowest speed, 0.25, the noise position still
        // moves by 5, enough for several changes of state.
        for (int i = 0; i < 400; ++i) {
            world.Step(0.05f);
            // The clock is read after the step, so the expectation uses the time at which the
            // components ran in that frame.
            const bool expected = NoiseOn(world.clock().time, speed);
            ASSERT_EQ(light->enabled(), expected) << "speed " << speed << " at " << world.clock().time;
            ASSERT_EQ(glow->enabled(), expected);
            ASSERT_EQ(spriteFlicker->lastStated, expected);
            (expected ? on : off) += 1;
            if (light->enabled() != previous) ++switches;
            previous = light->enabled();
        }
        EXPECT_GT(on, 0) << "speed " << speed;
        EXPECT_GT(off, 0) << "speed " << speed;
        // Without these counts, the loop above would also pass on noise that stayed on one side of
        // one half throughout.
        EXPECT_GT(switches, 2) << "speed " << speed;
    }
}

TEST(FlickerTest, NothingToSwitchIsHarmless) {
    World world;
    GameObject* go = GameObject::Create("Empty");
    go->AddComponent<FlickerBehaviour>();
    auto* spriteFlicker = go->AddComponent<FlickerSpriteRenderer>();
    GameObject* lamp = GameObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<SpriteRenderer>();
    // A second flicker on the same object does have a target, but on another object that can go
    // away on its own.
    go->AddComponent<FlickerBehaviour>()->behaviour = renderer;
    spriteFlicker->behaviour = renderer;
    world.Step(0.1f);
    Destroy(lamp);
    // The first of these steps completes the lamp's destruction, and the others run with the
    // target gone.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    SUCCEED();
}

}  // namespace
