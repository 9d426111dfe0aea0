/*
 * Turns a snap record into a live snap and later tests framed items against it. Setup rebuilds the
 * template below a temporary holder, derives the requirements from it when asked, then asks for
 * one or two pictures whose callbacks end in Finish. The holder has to outlast the pictures, so it
 * is destroyed only there. The size and maxDistance measured during preprocessing are what
 * CheckIfRequirementsAreFulfilled later hands to the requirements; without preprocessing both stay
 * zero and no requirement is added.
 */
#include "level/snaps/RuntimePhotoSet.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/snaps/AmountRequirement.h"
#include "level/snaps/DistanceRequirement.h"
#include "level/snaps/ParentingSpecificChildrenRequirement.h"
#include "level/snaps/ThumbnailCreator.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/zones/CategoryTag.h"

namespace Game::ThumbnailCreatorUtilities {

// One slot shared by all snaps, created on the first call and returned by reference so that the
// scene can assign it. While it is empty, Finish skips the registration.
RuntimePhotoSet::RegistryCall& RuntimePhotoSet::AddToRegistry() {
    static RegistryCall call;
    return call;
}

RuntimePhotoSet::RegistryCall& RuntimePhotoSet::RemoveFromRegistry() {
    static RegistryCall call;
    return call;
}

void RuntimePhotoSet::Setup(std::shared_ptr<Data> record, SnapRequirements requirementsMode,
                            std::shared_ptr<Engine::Gfx::Material> snapObjectsMaterial, SnapPictures pictures,
                            SnapRegistration registration) {
    // An empty record stands in for a missing one, so the code below and the callbacks can
    // dereference data without a check.
    if (!record) {
        Engine::Log::Error("A snap was set up without a record; it shows nothing");
        record = std::make_shared<Data>();
    }
    if (record->guid.empty()) record->guid = Engine::Guid::NewText();
    data = std::move(record);

    Engine::Transform* holder = ThumbnailCreator::GenerateRequiredObjectsForThumbnail(data->entities, snapObjectsMaterial);
    // Has to precede the first Generate: without a running world Generate calls back at once, and
    // Finish then destroys the holder before Setup returns.
    if (requirementsMode == SnapRequirements::Preprocess) ProcessRequirements(*holder, *data);

    // The routine belongs to no object; the snap and the holder are held by handle.
    const std::shared_ptr<RuntimePhotoSet> self = shared_from_this();
    const Engine::Ref<Engine::GameObject> holderRef(&holder->gameObject());
    const bool runtimeOnly = pictures == SnapPictures::RuntimeOnly;
    // Resolves the handle anew at each use, since frames pass between the callbacks; a holder that
    // has gone gives null, which skips the second picture but still reaches Finish.
    const auto holderTransform = [holderRef]() -> Engine::Transform* {
        Engine::GameObject* go = holderRef.Get();
        return go ? &go->transform() : nullptr;
    };
    ThumbnailCreator::Generate(
        holder,
        [self, holderTransform, runtimeOnly, registration](std::shared_ptr<Engine::Gfx::Texture> texture) {
            self->thumbnail = std::move(texture);
            Engine::Transform* h = holderTransform();
            // The masked picture is already drawn here, so hiding sprites on the holder cannot
            // change it. When no sprite was hidden a second picture would look the same, so none
            // is drawn and thumbnailUnmasked stays null.
            if (h && PrepareThumbnailUnmasked(*h)) {
                ThumbnailCreator::Generate(
                    h,
                    [self, holderTransform, registration](std::shared_ptr<Engine::Gfx::Texture> unmasked) {
                        self->thumbnailUnmasked = std::move(unmasked);
                        self->Finish(holderTransform(), registration);
                    },
                    self->thumbnailWidth, self->thumbnailHeight, runtimeOnly);
            } else {
                self->Finish(h, registration);
            }
        },
        thumbnailWidth, thumbnailHeight, runtimeOnly);
}

void RuntimePhotoSet::Finish(Engine::Transform* holder, SnapRegistration registration) {
    // The registry receives the snap before isFinished is set, so code running inside that call
    // still reads false.
    if (registration == SnapRegistration::AddToManager)
        if (const RegistryCall& add = AddToRegistry()) add(shared_from_this());
    DestroyTemporaryHolderObject(holder);
    isFinished = true;
}

// Definitions are compared by pointer, not by content. Only the first tag counts as the category:
// an item tagged A then B is not related through B.
bool RuntimePhotoSet::IsEntityRelated(const Entity& entity) const {
    const EntityDefinition* definition = entity.Definition();
    if (!definition) return false;
    if (relatedDefinitions.count(definition) != 0) return true;
    const auto& tags = definition->TagSet().Tags();
    const CategoryTag* category = tags.empty() ? nullptr : tags.front().Get();
    return category && relatedCategories.count(category) != 0;
}

bool RuntimePhotoSet::CheckIfRequirementsAreFulfilled(std::span<Entity* const> entities, Engine::Vec3 position,
                                                      bool checkDistance) {
    // Replaced before the outcome is known, so a failed check also leaves its items here.
    currentEntities.clear();
    for (Entity* entity : entities) currentEntities.emplace_back(entity);
    for (const auto& requirement : requirements) {
        if (!checkDistance && dynamic_cast<const DistanceRequirement*>(requirement.get())) continue;
        if (!requirement->IsFulfilled(entities, position, size, maxDistance)) return false;
    }
    return true;
}

void RuntimePhotoSet::SetDescription(const std::string& descriptionInputText) {
    if (data) data->description = descriptionInputText;
}

void RuntimePhotoSet::Delete() {
    if (const RegistryCall& remove = RemoveFromRegistry()) remove(shared_from_this());
}

// Adds to the lists without clearing them, so a second call on the same snap would double its
// requirements. They are checked in the order added here: distance, amount, then parenting.
void RuntimePhotoSet::ProcessRequirements(Engine::Transform& mainParent, const Data& photoSetData) {
    std::vector<Entity*> entities = mainParent.gameObject().GetComponentsInChildren<Entity>(false);
    for (Entity* entity : entities)
        if (const auto& definition = entity->SharedDefinition()) {
            relatedDefinitions.insert(definition.get());
            heldDefinitions.push_back(definition);
        }
    ProcessDistanceRequirement(mainParent, entities);
    ProcessAmountRequirement(entities);
    ProcessParentingRequirement(photoSetData);
}

void RuntimePhotoSet::ProcessDistanceRequirement(Engine::Transform& mainParent, const std::vector<Entity*>& entities) {
    DefinitionList onGround;
    for (Entity* entity : entities) {
        const Grabbable* grabbable = entity->Grabbable();
        // Only items without a current area count towards the distance requirement.
        if (!grabbable || !grabbable->CurrentArea()) onGround.push_back(entity->SharedDefinition());
    }
    size = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(mainParent.gameObject()).Size();
    // Twice the diagonal of the template's bounds: a size of (3, 4, 0) has magnitude 5 and gives
    // 10. Both values are stored even when fewer than two items leave no distance to compare.
    maxDistance = 2 * size.Magnitude();
    if (onGround.size() >= 2) requirements.push_back(std::make_unique<DistanceRequirement>(std::move(onGround), maxDistance));
}

void RuntimePhotoSet::ProcessAmountRequirement(const std::vector<Entity*>& entities) {
    DefinitionList all;
    all.reserve(entities.size());
    // One entry per item, duplicates included: three equal items give three entries.
    for (Entity* entity : entities) all.push_back(entity->SharedDefinition());
    requirements.push_back(std::make_unique<AmountRequirement>(std::move(all)));
}

void RuntimePhotoSet::ProcessParentingRequirement(const Data& photoSetData) {
    for (const EntityData& record : photoSetData.entities) ProcessParentingRequirementForEntity(record);
}

// Works from the records, not the rebuilt items. Each requirement names direct children only, and
// the recursion covers deeper levels: A holding B holding C gives A with [B], then B with [C].
void RuntimePhotoSet::ProcessParentingRequirementForEntity(const EntityData& entityData) {
    if (!entityData.children.empty()) {
        DefinitionList children;
        children.reserve(entityData.children.size());
        for (const EntityData& child : entityData.children)
            children.push_back(InstancedEntities::GetDefinitionFromId(child.definitionGuid));
        requirements.push_back(std::make_unique<ParentingSpecificChildrenRequirement>(
            InstancedEntities::GetDefinitionFromId(entityData.definitionGuid), std::move(children)));
    }
    for (const EntityData& child : entityData.children) ProcessParentingRequirementForEntity(child);
}

// The old colours are not kept, so this suits only a holder that is about to be thrown away.
bool RuntimePhotoSet::PrepareThumbnailUnmasked(Engine::Transform& holder) {
    bool changed = false;
    for (Engine::SpriteRenderer* renderer : holder.gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (renderer->maskInteraction() == Engine::SpriteMaskInteraction::VisibleOutsideMask) {
            renderer->SetColor(Engine::Color(1, 1, 1, 0));
            changed = true;
        }
    return changed;
}

void RuntimePhotoSet::DestroyTemporaryHolderObject(Engine::Transform* holder) {
    if (holder) Engine::Destroy(&holder->gameObject());
}

}  // namespace Game::ThumbnailCreatorUtilities
