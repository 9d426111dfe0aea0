#include "level/fairies/FairyInstanceController.h"

#include "engine/anim/Tween.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Fairies {

namespace {

constexpr const char* kGlowChildName = "Glow";
constexpr const char* kBodyChildName = "Body";
// Drawn a little larger than the items' art, so she reads at a glance on a phone.
constexpr float kPixelsPerUnit = 64;
// The wings close to this share of their width at the bottom of a beat.
constexpr float kWingsClosed = 0.55f;

Engine::SpriteRenderer* Part(Engine::GameObject& root, const char* name, const char* art, int order, Engine::Vec3 at) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &root.transform());
    child->transform().SetLocalPosition(at);
    auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Default");
    renderer->SetSortingOrder(order);
    if (Engine::Gfx::GraphicsDevice::Current())
        renderer->SetSprite(Engine::Sprite::LoadWithPivot(art, {0.5f, 0.5f}, kPixelsPerUnit));
    return renderer;
}

}  // namespace

void FairyInstanceController::OnEnable() { BeatWings(); }

// The wings beat from the moment the fairy is out of the pool; the beat dies with the wings'
// object or is started over on the next spawn.
void FairyInstanceController::BeatWings() {
    for (const auto& child : gameObject().children()) {
        if (child->GetName() != kWingsChildName) continue;
        Engine::Transform& wings = child->transform();
        Engine::Tween::KillAll(child.get());
        wings.SetLocalScale({1, 1, 1});
        Engine::Tween::Scale(wings, {kWingsClosed, 1, 1}, kWingBeat * 0.5f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void FairyInstanceController::BuildTemplate(Engine::GameObject& root) {
    root.AddComponent<FairyInstanceController>();
    // Behind the fairy, a soft light; then the wings; the fairy in front.
    Engine::SpriteRenderer* glow = Part(root, kGlowChildName, "art/fairies/marker_glow.svg", kSortingOrder, {0, 0, 0});
    glow->SetColor(Engine::Color(1, 0.95f, 0.7f, 0.85f));
    glow->transform().SetLocalScale({1.5f, 1.5f, 1});
    Part(root, kWingsChildName, "art/fairies/fairy_wings.svg", kSortingOrder + 1, {0, 0.06f, 0});
    Part(root, kBodyChildName, "art/fairies/fairy_body.svg", kSortingOrder + 2, {0, 0, 0});

    // Sparkles left behind as she flies.
    Engine::GameObject* trailObject = Engine::GameObject::Create(kTrailChildName, &root.transform());
    auto* trail = trailObject->AddComponent<Engine::ParticleSystem>();
    trail->playOnEnable = true;
    trail->looping = true;
    trail->duration = 1;
    trail->rateOverTime = 22;
    trail->maxParticles = 48;
    trail->startLifetime = {0.35f, 0.7f};
    trail->startSpeed = {0.1f, 0.45f};
    trail->startSize = {0.08f, 0.2f};
    trail->startRotation = {0, 90};
    trail->direction = -90;
    trail->spread = 140;
    trail->gravity = {0, -0.6f};
    trail->simulationSpace = Engine::ParticleSpace::World;
    trail->SetColorOverLifetime(Engine::Color(1, 0.98f, 0.8f, 1), Engine::Color(1, 0.75f, 0.9f, 0));
    trail->sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    trail->SetSortingLayerName("Default");
    trail->SetSortingOrder(kSortingOrder - 1);
    if (Engine::Gfx::GraphicsDevice::Current()) trail->sprite = Engine::Sprite::Load("art/effects/sparkle.svg");
}

}  // namespace Game::Fairies
