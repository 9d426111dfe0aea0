#pragma once
// The play scene's snap camera: a shot of framed items that reproduce one of the level's snaps
// photographs the frame and hands the match to the snap registry's completion sequence, the
// photo shown beside the snap; the camera closes 5 s after the registry announces the
// completion. Reframing a completed snap warns; framing none refuses.
//
// A snap is completed once: the registry answers only snaps not yet completed, and the shutter
// stays locked from the accepted press until the camera closes.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Math.h"
#include "level/records/PhotoSetData.h"
#include "level/snapcamera/BaseSnapCamera.h"
#include "world/entities/EntityData.h"

namespace Engine {
class GameObject;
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

class CompleteSnapController : public BaseSnapCamera {
public:
    using RuntimePhotoSet = ThumbnailCreatorUtilities::RuntimePhotoSet;

    std::shared_ptr<Engine::Gfx::Material> snapObjectsMaterial;
    bool IsSnapTextureRuntimeOnly = false;
    Project::SavingSystem::PhotoSetData LastPhotoSetData;          // the taken snap
    std::vector<std::shared_ptr<EntityDefinition>> LastSnappedEntities;  // distinct, in frame order
    std::shared_ptr<RuntimePhotoSet> LastCreatedRuntimePhotoSet;  // the player's photo as a snap
    std::shared_ptr<RuntimePhotoSet> CompletedPhotoSet;           // the snap the last shot matched

    // After a completion the photo shrinks 4 s on, over 0.5 s; the camera closes 5 s on.
    static constexpr float kPhotoShrinkDelay = 4, kPhotoShrinkDuration = 0.5f, kCloseDelay = 5;

    // Builds the play camera on its own canvas and the heads-up button that opens it.
    static CompleteSnapController* AddTo(Engine::GameObject& hud);

    // The records of framed items in play: an item on a special ground area is recorded by
    // its world position even with its carrier framed; an item on another area is left to its
    // carrier's record when the carrier is framed, else recorded by its place in the carrier.
    static std::vector<EntityData> RecordsOfFramedItems(const std::vector<Entity*>& framed);
    // The taken records cut down to the template's items: a record whose definition is among
    // the template's top-level records stays whole; any other is dropped and its children take
    // its place under the same rule.
    static std::vector<EntityData> CleanTakenSnapToIncludeOnlyTheElementsFromTemplateSnap(
        const std::vector<EntityData>& taken, const std::vector<EntityData>& templateRecords);
    static std::vector<EntityData> ProcessFilterInEntityAndChildren(const EntityData& record,
                                                                   const std::vector<EntityData>& templateRecords);

    void Awake() override;

protected:
    void PreSnapPreparation() override;
    bool VerifyPreSnapData() override;
    void PreSnapAnimation() override;
    void OnSnapFlash() override;

private:
    // Hears the scene's registry announce completions (once per registry).
    void ListenToRegistry();
    void OnSnapCompleted(const RuntimePhotoSet& photoSet);

    Engine::Ref<Engine::Component> listenedRegistry_;
};

}  // namespace Game::PhotoSets
