/*
 * Keeps one cloned material per sprite, carrying that sprite's texture extents. FixSpriteRenderer
 * looks up the renderer's sprite, builds the material on a miss and assigns it as the shared
 * material. The lookup belongs to the manager component, so a manager made by Instance() to
 * replace a destroyed one starts empty.
 */
#include "foundation/sprites/FixSpriteInAtlasUVManager.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace Game::Utils::FixSpriteInAtlasUV {

FixSpriteInAtlasUVManager::UVData FixSpriteInAtlasUVManager::UVData::Of(const Engine::Sprite& sprite) {
    const Engine::Rect uv = sprite.UvRect();
    const float us[2] = {uv.x, uv.x + uv.width};
    const float vs[2] = {uv.y, uv.y + uv.height};
    UVData data;
    // The range starts reversed at (1, 0), so the first coordinate within 0..1 sets both ends:
    // with x = 0.25 and width = 0.5, 0.25 gives (0.25, 0.25), then 0.75 gives (0.25, 0.75).
    for (float u : us) data.U = {std::min(data.U.first, u), std::max(data.U.second, u)};
    for (float v : vs) data.V = {std::min(data.V.first, v), std::max(data.V.second, v)};
    return data;
}

FixSpriteInAtlasUVManager* FixSpriteInAtlasUVManager::Instance() {
    FixSpriteInAtlasUVManager* recorded = instance.Get();
    // A manager whose object is already being destroyed can still be referenced, so it counts as
    // gone.
    if (recorded && !recorded->gameObject().IsDestroying()) return recorded;
    Engine::GameObject* go = Engine::GameObject::Create(objectName);
    Engine::SceneManager::DontDestroyOnLoad(go);
    recorded = go->AddComponent<FixSpriteInAtlasUVManager>();
    instance = recorded;
    return recorded;
}

void FixSpriteInAtlasUVManager::FixSpriteRenderer(Engine::SpriteRenderer* spriteRenderer) {
    if (!spriteRenderer || !spriteRenderer->sprite()) return;
    const std::shared_ptr<Engine::Sprite>& sprite = spriteRenderer->sprite();
    auto it = materialsLookup.find(sprite);
    if (it == materialsLookup.end()) {
        std::erase_if(materialsLookup, [](const auto& entry) { return entry.first.expired(); });
        const auto& source = spriteRenderer->sharedMaterial();
        // Cloned so that other renderers using the source material keep its values.
        auto material = (source ? source : Engine::Gfx::Material::SpriteUnlit())->Clone();
        const UVData uv = UVData::Of(*sprite);
        material->SetVector(uPropertyId, {uv.U.first, uv.U.second, 0, 0});
        material->SetVector(vPropertyId, {uv.V.first, uv.V.second, 0, 0});
        it = materialsLookup.emplace(sprite, std::move(material)).first;
    }
    spriteRenderer->SetSharedMaterial(it->second);
}

}  // namespace Game::Utils::FixSpriteInAtlasUV
