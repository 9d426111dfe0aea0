/*
 * Builds the hidden-object part of a scene in one call: controller and finder on a new object,
 * then the found effect, the help controller, the loader hooks and the items' elements. Each call
 * makes a new controller but reuses a help controller that already exists. The hooks reach only a
 * level build that runs after this call.
 */
#include "level/hidden/HiddenObjectsSetup.h"

#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "foundation/pooling/SimplePoolObject.h"
#include "level/hidden/HelpController.h"
#include "level/hidden/HiddenElement.h"
#include "level/hidden/HiddenFinder.h"
#include "level/hidden/HiddenFoundEffect.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelLoader.h"
#include "world/entities/InstancedEntities.h"

namespace Game::Scripts::HiddenSystem {

HiddenObjectsController& HiddenObjectsSetup::AddTo(LevelEditor::LevelLoader* loader) {
    Engine::GameObject* root = Engine::GameObject::Create("HiddenObjects");
    auto* controller = root->AddComponent<HiddenObjectsController>();
    root->AddComponent<HiddenFinder>();

    auto& resources = Engine::Resources::Current();
    // The template may already be registered from an earlier call. If loading gives nothing, vfx
    // stays empty and a find plays its sound and animation without the effect.
    if (!resources.IsRegistered(HiddenFoundEffect::kResourcePath))
        resources.Register(HiddenFoundEffect::kResourcePath, HiddenFoundEffect::BuildTemplate);
    if (Engine::GameObject* effect = resources.Load(HiddenFoundEffect::kResourcePath))
        controller->vfx = effect->GetComponent<Quellis::Pooling::SimplePoolObject>();

    HelpingSystem::HelpController* help = HelpingSystem::HelpController::Instance();
    if (!help) {
        Global* global = Global::Instance();
        Engine::GameObject* parent = global ? global->GameplayGlobalObject() : nullptr;
        help = Engine::GameObject::Create("HelpController", parent ? &parent->transform() : nullptr)
                   ->AddComponent<HelpingSystem::HelpController>();
    }

    if (!loader) loader = LevelEditor::LevelLoader::Instance();
    if (loader) {
        controller->InstallLoaderHooks(*loader);
        help->InstallLoaderHooks(*loader);
    }

    // Every placed item carries its hidden element, the ones made later too.
    if (InstancedEntities* registry = InstancedEntities::Instance())
        for (const auto& ref : *registry->Elements())
            if (Entity* entity = ref.Get()) HiddenElement::For(*entity);
    // Covers items added from now on; the loop above dealt with those already present. An item met
    // by both keeps one element, because For adds one only when there is none.
    InstancedEntities::onEntityAdded().Subscribe(*controller, [](Entity& entity) { HiddenElement::For(entity); });
    return *controller;
}

}  // namespace Game::Scripts::HiddenSystem
