#pragma once
// The level editor's snap camera: a shot turns the framed items into a new snap of the level
// (its picture drawn from the rebuilt items, registered once drawn), shown on the card where
// the author writes its description or deletes it. Refused when it would duplicate a snap of
// the level or hold no item.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "level/records/PhotoSetData.h"
#include "level/snapcamera/BaseSnapCamera.h"
#include "world/entities/EntityData.h"

namespace Engine {
class InputField;
namespace Gfx {
class Material;
}
}  // namespace Engine

namespace Game {
struct EntityDefinition;
}
namespace Game::ThumbnailCreatorUtilities {
class RuntimePhotoSet;
}

namespace Game::PhotoSets {

class PhotoSetSaver : public BaseSnapCamera {
public:
    using RuntimePhotoSet = ThumbnailCreatorUtilities::RuntimePhotoSet;

    Engine::Ref<Engine::InputField> descriptionInput;
    std::shared_ptr<Engine::Gfx::Material> snapObjectsMaterial;
    bool IsSnapTextureRuntimeOnly = false;
    Project::SavingSystem::PhotoSetData LastPhotoSetData;
    std::vector<std::shared_ptr<EntityDefinition>> LastSnappedEntities;  // distinct, uncovered, in frame order
    std::shared_ptr<RuntimePhotoSet> LastRuntimePhotoSet;                // the new snap

    // Writes the description field's text into the new snap.
    void Save();
    // Removes the new snap from the registry.
    void DeletePreview();

    // The records of framed items in the editor: an item standing on a framed carrier is part
    // of the carrier's record; an item covered by others is left out.
    static std::vector<EntityData> RecordsOfFramedItems(const std::vector<Entity*>& framed);
    // Same count of top-level records and, pairwise in order, the same definition, the same
    // position (per component within the smallest positive float) and the same child count.
    static bool IsDuplicate(const Project::SavingSystem::PhotoSetData& taken,
                            const Project::SavingSystem::PhotoSetData& registered);

protected:
    void PreSnapPreparation() override;
    bool VerifyPreSnapData() override;
    void PreSnapAnimation() override;
    void OnSnapFlash() override;
};

}  // namespace Game::PhotoSets
