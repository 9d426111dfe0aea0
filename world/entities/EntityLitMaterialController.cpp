/*
 * Switches an item's sprites between the shared lit and unlit materials according to its current
 * location. RefreshBaseOnLocation compares what the location asks for with isSetAsUnlit and acts
 * on a difference. SetUnlit remembers which renderers it changed, and RevertToLit works from that
 * list.
 */
#include "world/entities/EntityLitMaterialController.h"

#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/locations/ILocation.h"

namespace Game {

void EntityLitMaterialController::Setup(Game::Entity* owner) { entity = owner; }

Game::Entity* EntityLitMaterialController::Entity() const {
    if (!entity) entity = GetComponent<Game::Entity>();
    return entity.Get();
}

ILocation* EntityLitMaterialController::Location() const {
    Game::Entity* e = Entity();
    Game::Grabbable* g = e ? e->Grabbable() : nullptr;
    return g ? g->CurrentLocation() : nullptr;
}

void EntityLitMaterialController::RefreshBaseOnLocation() {
    const ILocation* location = Location();
    const bool lit = location && location->LightChildren();
    // Acting on a change alone protects the list: a second SetUnlit in a row would clear it, find
    // the sprites already unlit and leave RevertToLit nothing to restore.
    if (lit && !isSetAsUnlit)
        SetUnlit();
    else if (!lit && isSetAsUnlit)
        RevertToLit();
}

void EntityLitMaterialController::SetUnlit() {
    isSetAsUnlit = true;
    spriteRenderers.clear();
    Game::Entity* e = Entity();
    if (!e) return;
    const Engine::SpriteMaterial unlit = Global::BaseUnlitMaterial();
    for (const auto& ref : e->SpriteRenderers()) {
        Engine::SpriteRenderer* renderer = ref.Get();
        // Sprites that were unlit beforehand are not recorded, so they stay unlit after the
        // revert.
        if (!renderer || renderer->material() == unlit) continue;
        renderer->SetMaterial(unlit);
        spriteRenderers.push_back(ref);
    }
}

void EntityLitMaterialController::RevertToLit() {
    isSetAsUnlit = false;
    const Engine::SpriteMaterial lit = Global::BaseLitMaterial();
    for (const auto& ref : spriteRenderers)
        if (Engine::SpriteRenderer* renderer = ref.Get()) renderer->SetMaterial(lit);
}

}  // namespace Game
