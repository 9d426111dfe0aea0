/*
 * Marks an item with a twinkling glow and glint that stay on its picture. Initialize measures the
 * item once and hangs the marker under it, LateUpdate then carries the measured centre along with
 * the item, and each enabling restarts the twinkle from its first pose. The two children are found
 * by name, so the template and the animation share the same name constants.
 */
#include "level/fairies/FairyObjectVisuals.h"

#include "engine/anim/Tween.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/BoundsExtension.h"
#include "world/entities/Entity.h"

namespace Game::Fairies {

namespace {
constexpr const char* kGlowChildName = "Glow";
constexpr const char* kGlintChildName = "Glint";
constexpr float kGlintScale = 0.6f;
}  // namespace

void FairyObjectVisuals::Initialize(Entity& item) {
    target = &item;
    const Engine::GameObject* visuals = item.Visuals();
    // Measured before the marker becomes the item's child; otherwise, for an item without separate
    // visuals, the marker's own glow and glint would be counted in the bounds.
    bounds = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(visuals ? *visuals : item.gameObject());
    startPosition = item.transform().position();
    transform().SetParent(&item.transform(), true);
    transform().SetPosition(bounds.center);
}

void FairyObjectVisuals::OnEnable() { Twinkle(); }

void FairyObjectVisuals::LateUpdate() {
    const Entity* item = target.Get();
    if (!item) return;
    // The item's movement since Initialize is added to the measured centre: an item that went from
    // x 2 to x 5 with its centre at 2.5 puts the marker at 5.5. Setting the world position
    // outright also keeps the item's rotation or scaling from swinging the marker off this offset.
    transform().SetPosition(item->transform().position() - startPosition + bounds.center);
}

// The glow breathes and the glint turns slowly: a hint that something lives under the item,
// never so bright it gives the item away at a glance.
void FairyObjectVisuals::Twinkle() {
    for (const auto& child : gameObject().children()) {
        Engine::Transform& t = child->transform();
        // The loops below never end by themselves, so earlier ones are stopped before the start
        // values are set again; otherwise each enabling would stack another set on the same child.
        Engine::Tween::KillAll(child.get());
        if (child->GetName() == kGlowChildName) {
            t.SetLocalScale({1.2f, 1.2f, 1});
            // Half a period up and, through the yoyo, half a period back: 0.55 s each way for a
            // 1.1 s twinkle. The fade below uses the same timing, so size and brightness peak
            // together.
            Engine::Tween::Scale(t, {1.6f, 1.6f, 1}, kTwinklePeriod * 0.5f)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Yoyo);
            if (auto* glow = child->GetComponent<Engine::SpriteRenderer>()) {
                Engine::Color c = glow->color();
                c.a = 0.35f;
                glow->SetColor(c);
                glow->FadeTo(0.8f, kTwinklePeriod * 0.5f).SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo);
            }
        } else if (child->GetName() == kGlintChildName) {
            t.SetLocalEulerAngles({0, 0, 0});
            t.SetLocalScale({kGlintScale, kGlintScale, 1});
            // Each loop adds a further 90 degrees to where the last one ended, so the glint turns
            // on without snapping back: 2.2 s a quarter, 8.8 s a full turn.
            Engine::Tween::LocalRotate(t, {0, 0, 90}, kTwinklePeriod * 2).SetEase(Engine::Ease::Linear).SetLoops(-1,
                                                                                                           Engine::LoopType::Incremental);
        }
    }
}

void FairyObjectVisuals::BuildTemplate(Engine::GameObject& root) {
    root.AddComponent<FairyObjectVisuals>();
    const bool drawn = Engine::Gfx::GraphicsDevice::Current() != nullptr;
    for (const char* name : {kGlowChildName, kGlintChildName}) {
        Engine::GameObject* child = Engine::GameObject::Create(name, &root.transform());
        auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSortingLayerName("Default");
        // Compared as a string, since comparing the two pointers would not compare the text.
        const bool glint = std::string(name) == kGlintChildName;
        renderer->SetSortingOrder(glint ? kGlintSortingOrder : kGlowSortingOrder);
        if (glint) child->transform().SetLocalScale({kGlintScale, kGlintScale, 1});
        if (drawn)
            renderer->SetSprite(Engine::Sprite::Load(glint ? "art/fairies/marker_glint.svg" : "art/fairies/marker_glow.svg"));
    }
}

}  // namespace Game::Fairies
