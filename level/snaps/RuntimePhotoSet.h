#pragma once
// The live form of one snap while a level scene is open: its record, whether it is completed,
// the requirements a framed arrangement must meet to reproduce it, the definitions that belong
// to it and its pictures. Set up by the level build for every snap record and by the editor's
// snap camera for a new snap; once its pictures exist it is handed to the snap registry.
//
// Snaps are shared objects (std::make_shared): the registry, the snap list and the cameras
// hold them by shared_ptr, and the picture routine keeps its snap alive until it finishes.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "foundation/definitions/IElementData.h"
#include "foundation/tagging/EmptyTagSet.h"
#include "level/records/PhotoSetData.h"
#include "level/snaps/PhotoSetRequirement.h"

namespace Engine {
class GameObject;
class Transform;
namespace Gfx {
class Material;
class Texture;
}  // namespace Gfx
}  // namespace Engine

namespace Game {
struct CategoryTag;
}

namespace Game::ThumbnailCreatorUtilities {

// Whether Setup builds the requirements from the template.
enum class SnapRequirements { Skip, Preprocess };
// Whether the pictures are for this run only (the level build) or kept (the editor).
enum class SnapPictures { Kept, RuntimeOnly };
// Whether the finished snap is handed to the snap registry.
enum class SnapRegistration { None, AddToManager };

class RuntimePhotoSet : public Quellis::UI::ListView::IElementData,
                        public std::enable_shared_from_this<RuntimePhotoSet> {
public:
    using Data = Project::SavingSystem::PhotoSetData;
    // Where a finished snap goes with SnapRegistration::AddToManager, and where Delete takes
    // it out: the snap registry of the scene. Empty: nowhere.
    using RegistryCall = std::function<void(const std::shared_ptr<RuntimePhotoSet>&)>;
    static RegistryCall& AddToRegistry();
    static RegistryCall& RemoveFromRegistry();

    static constexpr std::int32_t kThumbnailSize = 256;

    bool IsCompleted() const { return isCompleted; }
    void SetIsCompleted(bool value) { isCompleted = value; }

    // Builds the snap from its record: gives the record a guid when it has none, rebuilds the
    // template below a holder, builds the requirements when asked, then draws the pictures
    // over the next frames and, when they exist, registers the snap when asked and removes the
    // holder. The record is shared with whoever made it (the guid given here is written into
    // it, so a later save of the level keeps it). Must be called on a snap made with make_shared.
    void Setup(std::shared_ptr<Data> data, SnapRequirements requirements,
               std::shared_ptr<Engine::Gfx::Material> snapObjectsMaterial, SnapPictures pictures,
               SnapRegistration registration);

    // The item's definition belongs to the snap, or its category is one of relatedCategories.
    bool IsEntityRelated(const Entity& entity) const;
    // Every requirement, in order, holds for the items around position (the distance
    // requirement only when checkDistance); true also when there is none.
    bool CheckIfRequirementsAreFulfilled(std::span<Entity* const> entities, Engine::Vec3 position,
                                         bool checkDistance);
    void SetDescription(const std::string& descriptionInputText);
    // Takes the snap out of the registry.
    void Delete();

    // --- state
    const std::shared_ptr<Data>& PhotoSetData() const { return data; }
    // A snap that is only a record and pictures, not set up (the snap camera's photo).
    void SetPhotoSetData(std::shared_ptr<Data> value) { data = std::move(value); }
    const std::unordered_set<const EntityDefinition*>& RelatedDefinitions() const { return relatedDefinitions; }
    const std::unordered_set<const CategoryTag*>& RelatedCategories() const { return relatedCategories; }
    const std::vector<std::unique_ptr<PhotoSetRequirement>>& Requirements() const { return requirements; }
    const std::shared_ptr<Engine::Gfx::Texture>& Thumbnail() const { return thumbnail; }
    void SetThumbnail(std::shared_ptr<Engine::Gfx::Texture> texture) { thumbnail = std::move(texture); }
    const std::shared_ptr<Engine::Gfx::Texture>& ThumbnailUnmasked() const { return thumbnailUnmasked; }
    void SetThumbnailUnmasked(std::shared_ptr<Engine::Gfx::Texture> texture) { thumbnailUnmasked = std::move(texture); }
    bool HasUnmaskedThumbnail() const { return thumbnailUnmasked != nullptr; }
    Engine::Vec3 Size() const { return size; }
    float MaxDistance() const { return maxDistance; }
    // The list-filter tags: always empty.
    const Quellis::Tagging::BaseTagSet& TagSet() const override { return tagSet; }
    // The items of the last requirement check.
    const std::vector<Engine::Ref<Entity>>& CurrentEntities() const { return currentEntities; }
    std::int32_t ThumbnailWidth() const { return thumbnailWidth; }
    std::int32_t ThumbnailHeight() const { return thumbnailHeight; }
    // Whether the pictures are drawn and the holder is gone (Setup's work is done).
    bool IsFinished() const { return isFinished; }

    // --- the steps of Setup, open for the editor and the tests
    void ProcessRequirements(Engine::Transform& mainParent, const Data& photoSetData);
    void ProcessDistanceRequirement(Engine::Transform& mainParent, const std::vector<Entity*>& entities);
    void ProcessAmountRequirement(const std::vector<Entity*>& entities);
    void ProcessParentingRequirement(const Data& photoSetData);
    void ProcessParentingRequirementForEntity(const EntityData& entityData);
    // Makes every sprite below the holder that shows only outside masks fully transparent;
    // whether there was one.
    static bool PrepareThumbnailUnmasked(Engine::Transform& holder);
    static void DestroyTemporaryHolderObject(Engine::Transform* holder);

private:
    void Finish(Engine::Transform* holder, SnapRegistration registration);

    bool isCompleted = false;
    std::unordered_set<const EntityDefinition*> relatedDefinitions;
    std::unordered_set<const CategoryTag*> relatedCategories;
    std::vector<std::unique_ptr<PhotoSetRequirement>> requirements;
    std::shared_ptr<Data> data;
    std::shared_ptr<Engine::Gfx::Texture> thumbnail;
    std::shared_ptr<Engine::Gfx::Texture> thumbnailUnmasked;
    Engine::Vec3 size{0, 0, 0};
    float maxDistance = 0;
    Quellis::Tagging::EmptyTagSet tagSet;
    std::vector<Engine::Ref<Entity>> currentEntities;
    std::int32_t thumbnailWidth = kThumbnailSize;
    std::int32_t thumbnailHeight = kThumbnailSize;
    bool isFinished = false;
    // The definitions the requirements name, kept alive as long as the snap.
    std::vector<std::shared_ptr<EntityDefinition>> heldDefinitions;
};

}  // namespace Game::ThumbnailCreatorUtilities
