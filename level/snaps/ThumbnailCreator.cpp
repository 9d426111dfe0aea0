/*
 * Rebuilds recorded items below a holder object and draws them into a texture.
 * GenerateRequiredObjectsForThumbnail makes the holder, which the caller owns and must destroy.
 * Generate then starts a routine that waits some frames and calls Draw, while GenerateImmediately
 * calls Draw directly. Failure is reported as a null texture, so a given callback is still called
 * when there is nothing to show.
 */
#include "level/snaps/ThumbnailCreator.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PreviewRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Routine.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace Game::ThumbnailCreatorUtilities {

namespace {

Engine::PreviewOptions Settings(std::int32_t width, std::int32_t height) {
    Engine::PreviewOptions options;  // the renderer's own margin
    options.width = width;
    options.height = height;
    options.background = Engine::Color(0, 0, 0, 0);
    return options;
}

std::shared_ptr<Engine::Gfx::Texture> Draw(Engine::GameObject* holder, std::int32_t width, std::int32_t height) {
    if (!holder) return nullptr;
    // Particles are left out of a still picture: they are switched off for the drawing only.
    std::vector<Engine::ParticleSystem*> switchedOff;
    // Only systems found enabled are remembered, so those already off stay off after the drawing.
    for (Engine::ParticleSystem* particles : holder->GetComponentsInChildren<Engine::ParticleSystem>(false))
        if (particles->enabled()) {
            particles->SetEnabled(false);
            switchedOff.push_back(particles);
        }
    const std::vector<const Engine::GameObject*> objects{holder};
    const std::shared_ptr<Engine::Gfx::RenderTarget> target = Engine::PreviewRenderer::Render(objects, Settings(width, height));
    for (Engine::ParticleSystem* particles : switchedOff) particles->SetEnabled(true);
    return target ? target->ColorTexture() : nullptr;
}

// The parameters are taken by value because the routine outlives the call that started it. The
// handle is resolved only after the wait, so a holder destroyed meanwhile leads to a null texture,
// not a dangling pointer.
Engine::Routine DrawLater(Engine::Ref<Engine::GameObject> holder, ThumbnailCreator::Callback callback, std::int32_t width,
                          std::int32_t height) {
    for (int i = 0; i < ThumbnailCreator::kFramesBeforeDrawing; ++i) co_await Engine::NextFrame{};
    std::shared_ptr<Engine::Gfx::Texture> texture = Draw(holder.Get(), width, height);
    if (callback) callback(std::move(texture));
}

}  // namespace

const std::string& ThumbnailCreator::ThumbnailsPath() {
    static const std::string path = (std::filesystem::path("Assets") / "_Game" / "Art" / "Thumbnails").string();
    return path;
}

Engine::Transform* ThumbnailCreator::GenerateRequiredObjectsForThumbnail(
    const std::vector<EntityData>& entitiesData, const std::shared_ptr<Engine::Gfx::Material>& material) {
    Engine::GameObject* holder = Engine::GameObject::Create(kHolderName);
    for (const EntityData& record : entitiesData)
        if (Entity* entity = InstancedEntities::CreateEntityFromData(record, EntityPresence::Preview))
            entity->transform().SetParent(&holder->transform(), true);
    // Runs after all items are attached, so renderers of nested children receive the material too.
    for (Engine::SpriteRenderer* renderer : holder->GetComponentsInChildren<Engine::SpriteRenderer>(false))
        renderer->SetSharedMaterial(material);
    return &holder->transform();
}

void ThumbnailCreator::Generate(Engine::Transform* parent, Callback callback, std::int32_t width, std::int32_t height,
                                bool) {
    // Without a runner the callback runs before Generate returns, so a caller must have its state
    // ready before calling.
    Engine::RoutineRunner* runner = Engine::RoutineRunner::CurrentOrNull();
    if (!runner) {
        Engine::Log::Error("A thumbnail needs a running world; none is drawn");
        if (callback) callback(nullptr);
        return;
    }
    runner->Start(DrawLater(Engine::Ref<Engine::GameObject>(parent ? &parent->gameObject() : nullptr), std::move(callback),
                            width, height));
}

// There is no frame wait here: items made just before the call are drawn as they stand at that
// moment.
std::shared_ptr<Engine::Gfx::Texture> ThumbnailCreator::GenerateImmediately(Engine::Transform* parent, std::int32_t width,
                                                                            std::int32_t height, bool) {
    return Draw(parent ? &parent->gameObject() : nullptr, width, height);
}

std::shared_ptr<Engine::Sprite> ThumbnailCreator::SaveTextureToFile(const std::shared_ptr<Engine::Gfx::Texture>&,
                                                                    const std::string&) {
    return nullptr;
}

std::shared_ptr<Engine::Sprite> ThumbnailCreator::SaveTextureToFile(const std::shared_ptr<Engine::Gfx::Texture>&,
                                                                    const std::string&, const std::string&) {
    return nullptr;
}

}  // namespace Game::ThumbnailCreatorUtilities
