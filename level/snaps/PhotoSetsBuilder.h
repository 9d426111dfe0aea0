#pragma once
// Builds the snaps of the level the scene's loader builds: one live snap per snap record,
// marked completed from the saved progress, with its requirements and run-time pictures, and
// handed to the snap registry once its pictures exist. Fills the loader's buildSnap entry.
//
// The hand-over happens in the loader's own wait for the pictures: a snap whose build was
// abandoned (the level rebuilt, the scene left) never reaches the registry of the next build.
#include <memory>

#include "engine/object/Component.h"
#include "level/loading/LevelBuildHooks.h"

namespace Engine::Gfx {
class Material;
}

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::ThumbnailCreatorUtilities {

class RuntimePhotoSet;

class PhotoSetsBuilder : public Engine::Component {
public:
    // The one material every thumbnail copy is painted with: unlit, so a picture looks the
    // same at any time of day.
    std::shared_ptr<Engine::Gfx::Material> snapObjectsMaterial;

    void Awake() override;

    // One snap of the build; the answer tells when it has been handed to the registry.
    LevelEditor::LevelBuildHooks::ThumbnailReady BuildSnap(const Project::SavingSystem::PhotoSetData& record,
                                                           bool completed);
    void InstallLoaderHooks(LevelEditor::LevelLoader& loader);

    // Adds the builder to the scene on its own object and fills the loader's entry (the
    // scene's loader when none is given; nothing to fill without one).
    static PhotoSetsBuilder* AddTo(LevelEditor::LevelLoader* loader = nullptr);
};

}  // namespace Game::ThumbnailCreatorUtilities
