/*
 * Puts a marker on an item in the world and sizes its ring from the bounds of the item's
 * renderers. Setup picks the item, LateUpdate moves this object onto it, and ShowRing scales this
 * object while a looping tween pulses the ring child, so size and pulse multiply instead of
 * overwriting each other. Create leaves the ring inactive, which matches ringShown starting false.
 */
#include "meta/leveltutorials/FollowFirstFairy.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/fairies/FairiesController.h"
#include "world/entities/Entity.h"

namespace Game::Tutorials {

void FollowFirstFairy::Setup() {
    Fairies::FairiesController* fairies = Fairies::FairiesController::Instance();
    // A null result replaces the former item too, and the next LateUpdate then hides the ring.
    fairy = fairies ? fairies->GetNextEntityWithNotFoundFairy() : nullptr;
}

void FollowFirstFairy::LateUpdate() {
    Entity* item = fairy.Get();
    // Once its fairy is found the item has nothing left to show.
    if (const Fairies::FairiesController* fairies = Fairies::FairiesController::Instance();
        item && fairies && fairies->IsFound(item->InstanceId())) {
        fairy.Reset();
        item = nullptr;
    }
    if (!item) {
        ShowRing(false, 0);
        return;
    }
    Engine::GameObject* visuals = item->Visuals();
    const Engine::Bounds bounds =
        Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(visuals ? *visuals : item->gameObject());
    // Only x and y follow the item; z stays as it was set on this object.
    transform().SetPosition({bounds.center.x, bounds.center.y, transform().position().z});
    ShowRing(true, 2 * std::max(bounds.extents.x, bounds.extents.y));
}

void FollowFirstFairy::ShowRing(bool show, float size) {
    Engine::GameObject* go = ring.Get();
    if (!go) return;
    if (show) {
        const auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
        const auto& sprite = renderer ? renderer->sprite() : nullptr;
        const float art = sprite ? sprite->WorldSize().x : 0;
        if (art > 0) {
            // With art 1 unit wide, an item whose larger side is 2 gets scale 2 * 1.35 / 1 = 2.7.
            // Sizes under 0.5 count as 0.5, so a tiny item still gets a readable ring.
            const float scale = std::max(size, 0.5f) * kRingMargin / art;
            transform().SetLocalScale({scale, scale, 1});
        }
    }
    // LateUpdate calls this every frame; without this exit the pulse would restart each time and
    // never get going.
    if (show == ringShown) return;
    ringShown = show;
    go->SetActive(show);
    Engine::Tween::KillAll(go);
    // The killed pulse may have stopped part way, so the next one must start again from 1.
    go->transform().SetLocalScale({1, 1, 1});
    if (show)
        Engine::Tween::Scale(go->transform(), kPulseScale, kPulseDuration)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

FollowFirstFairy* FollowFirstFairy::Create() {
    Engine::GameObject* go = Engine::GameObject::Create("FollowFirstFairy");
    auto* pointer = go->AddComponent<FollowFirstFairy>();
    Engine::GameObject* ringObject = Engine::GameObject::Create("Ring", &go->transform());
    auto* renderer = ringObject->AddComponent<Engine::SpriteRenderer>();
    // Without a graphics device there is no sprite; ShowRing then reads an art width of 0 and
    // leaves the scale alone.
    if (Engine::Gfx::GraphicsDevice::Current()) renderer->SetSprite(Engine::Sprite::Load(kRingArt));
    // Over the items, below the heads-up canvas.
    renderer->SetSortingLayerName("UI");
    renderer->SetMaterial(Engine::SpriteMaterial::Unlit);
    ringObject->SetActive(false);
    pointer->ring = ringObject;
    return pointer;
}

}  // namespace Game::Tutorials
