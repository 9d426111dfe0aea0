/*
 * Turns the loader's snap records into live snaps and passes each one on when its pictures are
 * finished. The loader reaches BuildSnap through the hook and gets back a function to poll; the
 * hand-over is a side effect of that poll.
 */
#include "level/snaps/PhotoSetsBuilder.h"

#include "engine/gfx/Material.h"
#include "engine/object/GameObject.h"
#include "level/loading/LevelLoader.h"
#include "level/snaps/RuntimePhotoSet.h"

namespace Game::ThumbnailCreatorUtilities {

void PhotoSetsBuilder::Awake() {
    // A material assigned beforehand is kept.
    if (!snapObjectsMaterial) snapObjectsMaterial = Engine::Gfx::Material::SpriteUnlit();
}

LevelEditor::LevelBuildHooks::ThumbnailReady PhotoSetsBuilder::BuildSnap(const Project::SavingSystem::PhotoSetData& record,
                                                                         bool completed) {
    auto snap = std::make_shared<RuntimePhotoSet>();
    snap->SetIsCompleted(completed);
    // The level's records stay as they were read; the snap works on its own copy.
    snap->Setup(std::make_shared<Project::SavingSystem::PhotoSetData>(record), SnapRequirements::Preprocess,
                snapObjectsMaterial, SnapPictures::RuntimeOnly, SnapRegistration::None);
    // Shared between copies of the returned function, so the snap is handed over once however
    // often and through whichever copy it is polled.
    auto handed = std::make_shared<bool>(false);
    return [snap, handed] {
        if (!snap->IsFinished()) return false;
        if (!*handed) {
            *handed = true;
            // With no registry hook set, the snap still reports ready and is not offered again.
            if (const auto& add = RuntimePhotoSet::AddToRegistry()) add(snap);
        }
        return true;
    };
}

void PhotoSetsBuilder::InstallLoaderHooks(LevelEditor::LevelLoader& loader) {
    const Engine::Ref<PhotoSetsBuilder> self(this);
    loader.hooks.buildSnap = [self](const Project::SavingSystem::PhotoSetData& record,
                                    bool completed) -> LevelEditor::LevelBuildHooks::ThumbnailReady {
        // The loader may outlive the builder; its hook then answers with an empty function.
        PhotoSetsBuilder* builder = self.Get();
        return builder ? builder->BuildSnap(record, completed) : LevelEditor::LevelBuildHooks::ThumbnailReady{};
    };
}

PhotoSetsBuilder* PhotoSetsBuilder::AddTo(LevelEditor::LevelLoader* loader) {
    auto* builder = Engine::GameObject::Create("PhotoSetsBuilder")->AddComponent<PhotoSetsBuilder>();
    if (!loader) loader = LevelEditor::LevelLoader::Instance();
    if (loader) builder->InstallLoaderHooks(*loader);
    return builder;
}

}  // namespace Game::ThumbnailCreatorUtilities
