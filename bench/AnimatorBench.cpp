// One frame of 650 animated items (the level's cap), each swaying its sprite child: position,
// scale and colour keyed in a looping clip. Played by animators, by clip players, and with the
// animators switched off (which should cost nothing, as while an item is carried).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/object/World.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;

// Times World::Step over a world of items that all play one shared clip, with the benchmark
// argument choosing the Driver. Sway builds the clip; BM_AnimatedItemsFrame then registers the
// sprite properties, fills the world, and times one step per iteration. The tracks name their
// target "visual", which is also the name given to each item's child, so the two must stay the
// same.
constexpr int kItems = 650;
enum Driver { kAnimators, kClipPlayers, kAnimatorsOff };

std::shared_ptr<const AnimationClip> Sway() {
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = true;
    clip->AddTrack("visual", "Transform.localPosition").keys = {
        Key(0, AnimatedValue::Vector({0, 0, 0})), Key(0.5f, AnimatedValue::Vector({0, 0.1f, 0}), Ease::InOutSine),
        Key(1, AnimatedValue::Vector({0, 0, 0}), Ease::InOutSine)};
    clip->AddTrack("visual", "Transform.localScale").keys = {
        Key(0, AnimatedValue::Vector({1, 1, 1})), Key(0.5f, AnimatedValue::Vector({1.05f, 0.95f, 1}), Ease::OutQuad),
        Key(1, AnimatedValue::Vector({1, 1, 1}), Ease::InQuad)};
    clip->AddTrack("visual", "SpriteRenderer.color").keys = {
        Key(0, AnimatedValue::FromColor({1, 1, 1, 1})), Key(1, AnimatedValue::FromColor({1, 0.9f, 0.8f, 1}))};
    return clip;
}

void BM_AnimatedItemsFrame(benchmark::State& state) {
    const auto driver = static_cast<Driver>(state.range(0));
    RegisterAnimatedSpriteProperties();
    World world;
    const auto clip = Sway();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Sway", clip);
    for (int i = 0; i < kItems; ++i) {
        GameObject* item = GameObject::Create("Item");
        GameObject::Create("visual", &item->transform())->AddComponent<SpriteRenderer>();
        if (driver == kClipPlayers) {
            // The second argument grows by 0.001 per item, from 0 for the first to 0.649 for the
            // last, so no two players get the same value.
            item->AddComponent<ClipPlayer>()->Play(clip, i * 0.001f);
        } else {
            auto* animator = item->AddComponent<Animator>();
            animator->SetController(controller);
            // The controller is set in this case too, so it differs from kAnimators only in the
            // animator being disabled.
            if (driver == kAnimatorsOff) animator->SetEnabled(false);
        }
    }
    // One step runs before the loop, so first-frame work stays out of the timed steps.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AnimatedItemsFrame)
    ->ArgName("driver")
    ->Arg(kAnimators)
    ->Arg(kClipPlayers)
    ->Arg(kAnimatorsOff)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
