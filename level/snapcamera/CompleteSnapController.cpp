/*
 * Plays a shot against the level's registered snaps: records the framed items, asks the registry
 * whether they complete a snap, and hands over the match when the flash comes. PreSnapPreparation
 * fills LastPhotoSetData, VerifyPreSnapData finds the match and trims those records to it,
 * PreSnapAnimation builds the player's photo from what is left, and OnSnapFlash shows it.
 * CompletedPhotoSet carries the match from the check to the registry's completion event, where it
 * tells this camera's snap from others.
 */
#include "level/snapcamera/CompleteSnapController.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/RectTransform.h"
#include "level/snapcamera/SnapCameraTemplates.h"
#include "level/snapcamera/SnapPhotoRoutine.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"

namespace Game::PhotoSets {

using ThumbnailCreatorUtilities::PhotoSetsManager;

namespace {

// Null covers several cases alike: the item is not grabbable, has no current location, or its
// location is not a placement area.
PlacementAreaCollider* AreaUnder(const Entity& entity) {
    const Game::Grabbable* grabbable = entity.Grabbable();
    return grabbable ? dynamic_cast<PlacementAreaCollider*>(grabbable->CurrentLocation()) : nullptr;
}

bool Contains(const std::vector<Entity*>& items, const Entity* item) {
    return item && std::find(items.begin(), items.end(), item) != items.end();
}

// Only the definition is compared; position and children play no part.
bool InTemplate(const EntityData& record, const std::vector<EntityData>& templateRecords) {
    return std::any_of(templateRecords.begin(), templateRecords.end(),
                       [&](const EntityData& t) { return t.definitionGuid == record.definitionGuid; });
}

}  // namespace

CompleteSnapController* CompleteSnapController::AddTo(Engine::GameObject& hud) {
    auto* camera = SnapCameraTemplates::BuildCamera<CompleteSnapController>("SnapCamera");
    SnapCameraTemplates::BuildOpenButton(hud, *camera);
    return camera;
}

void CompleteSnapController::Awake() {
    BaseSnapCamera::Awake();
    // The registry may not exist yet at this point, so VerifyPreSnapData tries again at each shot.
    ListenToRegistry();
}

void CompleteSnapController::ListenToRegistry() {
    PhotoSetsManager* registry = PhotoSetsManager::Instance();
    // Subscribing twice to the same registry would handle one completion twice; a different
    // registry gets a subscription of its own.
    if (!registry || listenedRegistry_ == registry) return;
    listenedRegistry_ = registry;
    registry->onPhotoSetCompleted.Subscribe(*this, [this](RuntimePhotoSet* photoSet, Engine::Vec3) {
        if (photoSet) OnSnapCompleted(*photoSet);
    });
}

std::vector<EntityData> CompleteSnapController::RecordsOfFramedItems(const std::vector<Entity*>& framed) {
    std::vector<EntityData> records;
    for (Entity* entity : framed) {
        if (!entity) continue;
        PlacementAreaCollider* area = AreaUnder(*entity);
        if (!area) {
            // On the ground, or nowhere.
            records.push_back(EntityData::FromInstance(*entity));
        } else if (area->SpecialGroundTypeArea()) {
            EntityData record = EntityData::FromInstance(*entity);
            // Replaces the position that FromInstance gave, so the item is placed in the world and
            // not by the area it stands on.
            const Engine::Vec3 world = entity->transform().position();
            record.position = {world.x, world.y};
            // Contains answers false for null, so an item on an area that belongs to no entity is
            // recorded here too and not lost.
            records.push_back(std::move(record));
        } else if (!Contains(framed, area->Entity())) {
            // Its carrier is not framed: recorded on its own, placed within the carrier.
            records.push_back(EntityData::FromInstance(*entity));
        }
        // Otherwise it is part of its framed carrier's record.
    }
    return records;
}

std::vector<EntityData> CompleteSnapController::ProcessFilterInEntityAndChildren(
    const EntityData& record, const std::vector<EntityData>& templateRecords) {
    // A listed record is kept with all its children, listed or not. With only a cup in the
    // template, a table holding a cup and a book yields just the cup: the table is not listed, so
    // its children are tried in turn, and the book has nothing below it to keep. A child moved up
    // this way keeps the position it was recorded with.
    if (InTemplate(record, templateRecords)) return {record};
    std::vector<EntityData> kept;
    for (const EntityData& child : record.children) {
        std::vector<EntityData> part = ProcessFilterInEntityAndChildren(child, templateRecords);
        kept.insert(kept.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return kept;
}

std::vector<EntityData> CompleteSnapController::CleanTakenSnapToIncludeOnlyTheElementsFromTemplateSnap(
    const std::vector<EntityData>& taken, const std::vector<EntityData>& templateRecords) {
    // One taken record may yield none, one or several kept records; they stay in the order they
    // were taken.
    std::vector<EntityData> kept;
    for (const EntityData& record : taken) {
        std::vector<EntityData> part = ProcessFilterInEntityAndChildren(record, templateRecords);
        kept.insert(kept.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return kept;
}

void CompleteSnapController::PreSnapPreparation() {
    // Cleared first, so that a shot refused later does not leave the match of an earlier shot
    // behind.
    CompletedPhotoSet.reset();
    const std::vector<Entity*> framed = LiveEntitiesInsideFrame();
    LastSnappedEntities.clear();
    for (Entity* entity : framed) {
        const std::shared_ptr<EntityDefinition>& definition = entity->SharedDefinition();
        // Definitions are compared by pointer and keep the order of first appearance: two chairs
        // sharing one definition around a lamp give chair, lamp. Items carried by a framed item
        // count here as well, although they get no record of their own.
        if (definition && std::find(LastSnappedEntities.begin(), LastSnappedEntities.end(), definition) ==
                              LastSnappedEntities.end())
            LastSnappedEntities.push_back(definition);
    }
    LastPhotoSetData = Project::SavingSystem::PhotoSetData(RecordsOfFramedItems(framed));
}

bool CompleteSnapController::VerifyPreSnapData() {
    ListenToRegistry();
    PhotoSetsManager* registry = PhotoSetsManager::Instance();
    const std::vector<Entity*> framed = LiveEntitiesInsideFrame();
    Engine::Vec3 center{0, 0, 0};
    if (auto* f = frame.Get()) {
        const Engine::Vec3 p = f->transform().position();
        center = {p.x, p.y, 0};
    }
    RuntimePhotoSet* match = registry ? registry->TryToCompletePhotoSet(framed, center) : nullptr;
    const bool again = registry && registry->TryToReCompletePhotoSet(framed, center);
    // Taken before the trimming below, so the final test asks whether anything was recorded, not
    // whether anything survived the template.
    const std::size_t counted = LastPhotoSetData.entities.size();

    CompletedPhotoSet.reset();
    if (match) {
        // The registry answers with a raw pointer; finding its shared owner keeps the snap alive
        // until the flash and the completion event. A match that is not in the list leaves
        // CompletedPhotoSet empty, and the shot is refused.
        for (const auto& registered : registry->PhotoSets())
            if (registered.get() == match) CompletedPhotoSet = registered;
        if (const auto& templateData = match->PhotoSetData())
            LastPhotoSetData.entities =
                CleanTakenSnapToIncludeOnlyTheElementsFromTemplateSnap(LastPhotoSetData.entities, templateData->entities);
    }
    // A fresh match wins: the warning about a completed snap appears only when the framed items
    // complete nothing new.
    if (!match && again) {
        ShowToast("MENU_COMMON_WARNING", "MENU_WARNING_ALREADY_COMPLETED_SNAP_BODY", false);
        return false;
    }
    if (CompletedPhotoSet && counted > 0) return true;
    // Reached with a match when no item was recorded; dropping it keeps OnSnapFlash and
    // OnSnapCompleted from acting on a refused shot.
    CompletedPhotoSet.reset();
    ShowToast("MENU_COMMON_ERROR", "MENU_WARNING_UNCOMPLETED_SNAP_BODY", true);
    return false;
}

void CompleteSnapController::PreSnapAnimation() {
    LastCreatedRuntimePhotoSet = std::make_shared<RuntimePhotoSet>();
    // The photo gets its own copy of the records, so the next shot can overwrite LastPhotoSetData
    // without changing it.
    LastCreatedRuntimePhotoSet->SetPhotoSetData(std::make_shared<Project::SavingSystem::PhotoSetData>(LastPhotoSetData));
    StartRoutine(SnapPhotoRoutine::Take(Engine::Ref<BaseSnapCamera>(this), LastCreatedRuntimePhotoSet, preview));
}

void CompleteSnapController::OnSnapFlash() {
    if (!CompletedPhotoSet) return;
    if (auto* card = preview.Get()) {
        // The card receives a raw pointer, while LastCreatedRuntimePhotoSet holds the photo
        // itself.
        card->Init(LastCreatedRuntimePhotoSet.get());
        const ZoneController* zones = ZoneController::Intance();
        const ZoneTag* zone = zones ? zones->CurrentZone() : nullptr;
        // Without a graphics device, as in a run with no display, the sprite is not loaded and the
        // card keeps the background it has.
        if (zone && !zone->SnapBackground().empty() && Engine::Gfx::GraphicsDevice::Current())
            card->SetBackgroundSprite(Engine::Sprite::Load(zone->SnapBackground()));
    }
    if (PhotoSetsManager* registry = PhotoSetsManager::Instance())
        registry->CompleteProcess(CompletedPhotoSet.get(), previewObject.Get());
}

void CompleteSnapController::OnSnapCompleted(const RuntimePhotoSet& photoSet) {
    // The registry announces every completion, so one that is not this camera's last match must
    // not close it.
    if (!CompletedPhotoSet || CompletedPhotoSet.get() != &photoSet) return;
    Engine::GameObject& owner = gameObject();
    Engine::Ref<Engine::GameObject> photo = previewObject;
    // Shrinking runs from 4 s to 4.5 s, which leaves half a second before the close at 5 s. Both
    // callbacks test their reference again, since the objects may be gone by then.
    Engine::Scheduler::DelayedCall(
        kPhotoShrinkDelay,
        [photo] {
            if (Engine::GameObject* go = photo.Get()) Engine::Tween::Scale(go->transform(), {0, 0, 0}, kPhotoShrinkDuration);
        },
        &owner);
    Engine::Ref<CompleteSnapController> self(this);
    Engine::Scheduler::DelayedCall(
        kCloseDelay,
        [self] {
            if (CompleteSnapController* camera = self.Get()) camera->Close();
        },
        &owner);
}

}  // namespace Game::PhotoSets
