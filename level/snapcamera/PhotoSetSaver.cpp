/*
 * Turns a shot of framed items into a new snap of the level instead of matching an existing one.
 * PreSnapPreparation fills LastPhotoSetData, VerifyPreSnapData refuses it if it repeats a
 * registered snap or is empty, and PreSnapAnimation sets up LastRuntimePhotoSet from it, which
 * OnSnapFlash puts on the card. Save and DeletePreview then act on that same snap, so they do
 * nothing until a shot has been accepted.
 */
#include "level/snapcamera/PhotoSetSaver.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "foundation/utils/CompareUtil.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/grabbing/GrabbingUtils.h"

namespace Game::PhotoSets {

using ThumbnailCreatorUtilities::PhotoSetsManager;

namespace {

// Stands on an area of an item that is framed too: that item's record holds it.
bool CarriedByFramed(const Entity& entity, const std::vector<Entity*>& framed) {
    const Game::Grabbable* grabbable = entity.Grabbable();
    const auto* area = grabbable ? dynamic_cast<const PlacementAreaCollider*>(grabbable->CurrentLocation()) : nullptr;
    const Entity* carrier = area ? area->Entity() : nullptr;
    return carrier && std::find(framed.begin(), framed.end(), carrier) != framed.end();
}

}  // namespace

std::vector<EntityData> PhotoSetSaver::RecordsOfFramedItems(const std::vector<Entity*>& framed) {
    std::vector<EntityData> records;
    for (Entity* entity : framed) {
        // The records follow the order of the framed list, which matters because IsDuplicate
        // compares entry by entry.
        if (!entity || CarriedByFramed(*entity, framed)) continue;
        if (GrabbingUtils::IsEntityOccluded(*entity)) continue;
        records.push_back(EntityData::FromInstance(*entity));
    }
    return records;
}

bool PhotoSetSaver::IsDuplicate(const Project::SavingSystem::PhotoSetData& taken,
                                const Project::SavingSystem::PhotoSetData& registered) {
    if (taken.entities.size() != registered.entities.size()) return false;
    // Entries are paired by index, so lamp, chair and chair, lamp count as different snaps.
    // Children are compared by number only, and two empty lists are duplicates.
    for (std::size_t i = 0; i < taken.entities.size(); ++i) {
        const EntityData& a = taken.entities[i];
        const EntityData& b = registered.entities[i];
        if (a.definitionGuid != b.definitionGuid || !Quellis::Utils::CompareUtil::IsEqual(a.position, b.position) ||
            a.children.size() != b.children.size())
            return false;
    }
    return true;
}

void PhotoSetSaver::PreSnapPreparation() {
    const std::vector<Entity*> framed = LiveEntitiesInsideFrame();
    LastSnappedEntities.clear();
    for (Entity* entity : framed) {
        // The same occlusion test as for the records, so a hidden item adds no definition either.
        // A carried item still adds its own, though its record sits inside its carrier's.
        if (GrabbingUtils::IsEntityOccluded(*entity)) continue;
        const std::shared_ptr<EntityDefinition>& definition = entity->SharedDefinition();
        if (definition && std::find(LastSnappedEntities.begin(), LastSnappedEntities.end(), definition) ==
                              LastSnappedEntities.end())
            LastSnappedEntities.push_back(definition);
    }
    LastPhotoSetData = Project::SavingSystem::PhotoSetData(RecordsOfFramedItems(framed));
}

bool PhotoSetSaver::VerifyPreSnapData() {
    if (const PhotoSetsManager* registry = PhotoSetsManager::Instance()) {
        for (const auto& registered : registry->PhotoSets()) {
            // An empty registry entry, or a snap without data, is passed over.
            const auto& data = registered ? registered->PhotoSetData() : nullptr;
            if (data && IsDuplicate(LastPhotoSetData, *data)) {
                ShowToast("MENU_COMMON_ERROR", "MENU_WARNING_DUPLICATED_SNAP_BODY", true);
                return false;
            }
        }
    }
    // Tested after the duplicates, so an empty shot gets this message unless a registered snap is
    // empty too.
    if (LastPhotoSetData.entities.empty()) {
        ShowToast("MENU_COMMON_ERROR", "MENU_WARNING_EMPTY_SNAP_BODY", true);
        return false;
    }
    return true;
}

void PhotoSetSaver::PreSnapAnimation() {
    using namespace ThumbnailCreatorUtilities;
    LastRuntimePhotoSet = std::make_shared<RuntimePhotoSet>();
    // Setup gets a copy of the records, so the next shot can refill LastPhotoSetData without
    // touching this snap.
    LastRuntimePhotoSet->Setup(std::make_shared<Project::SavingSystem::PhotoSetData>(LastPhotoSetData),
                               SnapRequirements::Skip, snapObjectsMaterial,
                               IsSnapTextureRuntimeOnly ? SnapPictures::RuntimeOnly : SnapPictures::Kept,
                               SnapRegistration::AddToManager);
}

void PhotoSetSaver::OnSnapFlash() {
    // Clears the text typed for an earlier snap, which Save would otherwise write to this one.
    if (auto* input = descriptionInput.Get()) input->SetText("");
    // Open shrinks the photo to zero, so without this the card would be active but invisible.
    if (auto* photo = previewObject.Get()) photo->transform().SetLocalScale({1, 1, 1});
    if (auto* card = preview.Get()) card->Init(LastRuntimePhotoSet.get());
}

void PhotoSetSaver::Save() {
    if (!LastRuntimePhotoSet) return;
    // With no input field the snap is saved with an empty description.
    const auto* input = descriptionInput.Get();
    LastRuntimePhotoSet->SetDescription(input ? input->text() : std::string());
}

void PhotoSetSaver::DeletePreview() {
    if (LastRuntimePhotoSet) LastRuntimePhotoSet->Delete();
}

}  // namespace Game::PhotoSets
