/*
 * Keeps the hidden definitions with their found items, and turns a find into feedback, events and
 * finally level completion. The loader hooks fill the lists, and saved finds stick only to
 * definitions registered before them. During play RegisterFoundEntity records the item, plays the
 * feedback and raises the item's event, then the definition's and the level's once their counts
 * are met. Listeners may change the lists or destroy the controller in between, so both are
 * checked again after an event.
 */
#include "level/hidden/HiddenObjectsController.h"

#include <algorithm>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "foundation/pooling/PoolDelayExtension.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/loading/LevelLoader.h"
#include "world/characters/MainCharacterAnimations.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingUtils.h"
#include "world/grabbing/HiddenObjectsQuery.h"

namespace Game::Scripts::HiddenSystem {

namespace {

// The live items of the definition, in registry order.
std::vector<Entity*> PlacedItemsOf(const EntityDefinition* definition) {
    // The result is a separate list, so callers can walk it while the registry changes, but its
    // plain pointers are good only as long as the items live.
    std::vector<Entity*> items;
    InstancedEntities* registry = InstancedEntities::Instance();
    if (!registry || !definition) return items;
    const auto snapshot = registry->Elements();
    for (const auto& ref : *snapshot)
        if (Entity* entity = ref.Get(); entity && entity->Definition() == definition) items.push_back(entity);
    return items;
}

// The service of the global object, else one standing in the scene.
InputController* Input() {
    InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
    return service ? service : Engine::FindObjectOfType<InputController>();
}

}  // namespace

void HiddenObjectsController::Awake() {
    instance = this;
    const Engine::Ref<HiddenObjectsController> self(this);
    // The grabber's editor rule reads the hidden definitions from here.
    HiddenObjectsQuery::SetQuery([self] {
        std::vector<const EntityDefinition*> list;
        if (HiddenObjectsController* controller = self.Get())
            for (const auto& definition : controller->hiddenEntityDefinitions) list.push_back(definition.get());
        return list;
    });
}

void HiddenObjectsController::OnDestroy() {
    // A newer controller may have taken the slot in its Awake; clearing then would remove that
    // one's instance and query.
    if (instance.Get() == this) {
        instance.Reset();
        HiddenObjectsQuery::SetQuery({});
    }
}

void HiddenObjectsController::InstallLoaderHooks(LevelEditor::LevelLoader& loader) {
    const Engine::Ref<HiddenObjectsController> self(this);
    loader.hooks.cleanHiddenObjects = [self] {
        if (HiddenObjectsController* controller = self.Get()) controller->Clean();
    };
    loader.hooks.registerHiddenObject = [self](const std::shared_ptr<EntityDefinition>& definition) {
        HiddenObjectsController* controller = self.Get();
        if (!controller || !definition) return;
        // Both this check and the count in RegisterHiddenObject look at the items placed right
        // now, so the level's items must be in place before this hook is called.
        if (PlacedItemsOf(definition.get()).empty()) {
            Engine::Log::Warning("The hidden object " + definition->Id() + " is carried by no placed item; it is left out",
                                 controller->GetName());
            return;
        }
        controller->RegisterHiddenObject(definition);
    };
    loader.hooks.preregisterHiddenObjectsAsFound = [self](const std::vector<Entity*>& found) {
        if (HiddenObjectsController* controller = self.Get()) controller->PreregisterHiddenObjectsAsFound(found);
    };
}

void HiddenObjectsController::RegisterHiddenObject(const std::shared_ptr<EntityDefinition>& entityDefinition) {
    if (!entityDefinition) return;
    if (IsHiddenObject(entityDefinition.get())) {
        Engine::Log::Warning("The hidden object " + entityDefinition->Id() + " is already listed; it counts once",
                             GetName());
        return;
    }
    HiddenObjectTrackData data;
    data.entityDefinition = entityDefinition;
    // With five placed items of which two are covered, the count is 3. Items placed or uncovered
    // afterwards do not change it, and a definition whose items are all covered gets 0 and counts
    // as complete from the start.
    for (Entity* entity : PlacedItemsOf(entityDefinition.get()))
        if (!GrabbingUtils::IsEntityOccluded(*entity)) ++data.amountOfInstancedToFound;
    // The vector keeps the order and the map finds an entry by address. Both share ownership, so
    // the address of a listed definition cannot be reused as another's key. Change them together
    // and before the event, so that listeners see them in step.
    hiddenEntityDefinitions.push_back(entityDefinition);
    hiddenObjectsTrackLookup.emplace(entityDefinition.get(), std::move(data));
    onListUpdated.Invoke();
}

void HiddenObjectsController::UnregisterHiddenObject(const EntityDefinition* entityDefinition) {
    if (!entityDefinition) return;
    std::erase_if(hiddenEntityDefinitions, [entityDefinition](const std::shared_ptr<EntityDefinition>& definition) {
        return definition.get() == entityDefinition;
    });
    // The finds go with the entry: registering the definition again starts with none found and a
    // fresh count.
    hiddenObjectsTrackLookup.erase(entityDefinition);
    onListUpdated.Invoke();
}

bool HiddenObjectsController::IsHiddenObject(const EntityDefinition* entityDefinition) const {
    return entityDefinition && hiddenObjectsTrackLookup.count(entityDefinition) != 0;
}

HiddenObjectTrackData* HiddenObjectsController::GetTrackData(const EntityDefinition* entityDefinition) {
    const auto it = hiddenObjectsTrackLookup.find(entityDefinition);
    return it == hiddenObjectsTrackLookup.end() ? nullptr : &it->second;
}

bool HiddenObjectsController::RegisterFoundEntity(Entity& entity) {
    HiddenObjectTrackData* data = GetTrackData(entity.Definition());
    // The find is recorded before feedback and events, so a listener that reports the same item
    // again gets false and starts no second round.
    if (!data || !data->Add(entity)) return false;

    PlayFoundFeedback(entity);
    // The track data may move while listeners change the registry: keep what is needed.
    const std::shared_ptr<EntityDefinition> definition = data->entityDefinition;
    const Engine::Ref<HiddenObjectsController> self(this);
    onFoundEntityInstance.Invoke(
        HiddenObjectFind{entity, definition, entity.InstanceId(), entity.transform().position()});
    // A listener may have destroyed the controller, and its members must not be touched then. The
    // find was recorded, so the answer is still true.
    if (!self) return true;

    data = GetTrackData(definition.get());
    // With a count of 3, the first and second finds stop here and the third goes on to onFound. If
    // a listener unregistered the definition, its entry is gone and the find ends here too.
    if (!data || data->CurrentFoundAmount() < data->amountOfInstancedToFound) return true;
    onFound.Invoke(definition);
    if (self && AreAllObjectsFound()) AllFound();
    return true;
}

void HiddenObjectsController::PlayFoundFeedback(Entity& entity) {
    Audio::Audios::Play(Audio::Audios::Hidden_Found);
    if (MainCharacterAnimations* character = MainCharacterAnimations::Instance())
        character->TriggerObjectFoundAnimation();

    Quellis::Pooling::SimplePoolObject* source = vfx.Get();
    if (!source) return;
    Engine::GameObject* visuals = entity.Visuals();
    const Engine::Bounds bounds = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(
        visuals ? *visuals : entity.gameObject());
    // An item that draws nothing has no box: the effect stands on the item itself.
    const bool drawn = bounds.extents.x > 0 || bounds.extents.y > 0;
    const Engine::Vec3 at = drawn ? bounds.center : entity.transform().position();
    if (auto* effect = Quellis::Pooling::PoolManager::Spawn(source, at))
        Quellis::Pooling::PoolDelayExtension::ReturnToPoolDelayed(effect, kVfxLifetime);
}

void HiddenObjectsController::PreregisterHiddenObjectsAsFound(const std::vector<Entity*>& entities) {
    // Items whose definition is not registered are passed over. Completion is not announced even
    // when the saved finds complete everything; the badge asks AreAllObjectsFound itself once the
    // level is loaded.
    for (Entity* entity : entities)
        if (entity)
            if (HiddenObjectTrackData* data = GetTrackData(entity->Definition())) data->Add(*entity);
    onListUpdated.Invoke();
}

void HiddenObjectsController::Clean() {
    hiddenEntityDefinitions.clear();
    hiddenObjectsTrackLookup.clear();
    onListUpdated.Invoke();
}

bool HiddenObjectsController::AreAllObjectsFound() const {
    // True for an empty list, so a level without hidden objects counts as met.
    return std::all_of(hiddenObjectsTrackLookup.begin(), hiddenObjectsTrackLookup.end(),
                       [](const auto& entry) { return entry.second.AreAllFound(); });
}

int HiddenObjectsController::GetAmountOfHiddenInstancesFound() const {
    int sum = 0;
    // Finds of covered items are included, so the sum can exceed the number to find: 4 found
    // against a count of 3 adds 4.
    for (const auto& entry : hiddenObjectsTrackLookup) sum += entry.second.CurrentFoundAmount();
    return sum;
}

void HiddenObjectsController::DEBUG_FindNextHiddenObject() {
    for (const auto& definition : hiddenEntityDefinitions) {
        const HiddenObjectTrackData* data = GetTrackData(definition.get());
        if (!data || data->AreAllFound()) continue;
        // An item already found gives false and the next one is tried. A new find returns at once,
        // so the outer loop does not go on over a list that listeners may have changed.
        for (Entity* entity : PlacedItemsOf(definition.get()))
            if (RegisterFoundEntity(*entity)) return;
        return;
    }
    Engine::Log::Warning("You found all entities already.", GetName());
}

SimpleModalWindow* HiddenObjectsController::Window() const { return window.Get(); }

void HiddenObjectsController::AllFound() {
    if (isFirstLevelTutorialActive && isFirstLevelTutorialActive())
        ShowCompletedMessage();
    else
        CompleteObjective();
    // This does not wait for the message to be closed: with a window on screen, the objective is
    // completed only later, when that window hides.
    onAllHiddenObjectsFound.Invoke();
}

void HiddenObjectsController::CompleteObjective() {
    if (completeHiddenObjectsObjective) completeHiddenObjectsObjective();
}

void HiddenObjectsController::ShowCompletedMessage() {
    if (window) return;
    using Project::Localization::VennickLocalization;
    SimpleModalWindow* created = SimpleModalWindow::Create(false);
    if (!created) {
        // No window to show: the level is still completed.
        CompleteObjective();
        onCongratulationsWindowClose.Invoke();
        return;
    }
    window = created;
    created->SetHeader(VennickLocalization::GetTranslation("Menu_Game", "MENU_FOUND_ALL_HIDDEN_OBJECTS_TITLE", true))
        .SetBody(VennickLocalization::GetTranslation("Menu_Game", "MENU_FOUND_ALL_HIDDEN_OBJECTS_BODY", true))
        .AddButton("Ok", {}, ModalButtonType::Normal)
        .SetMentor();
    const Engine::Ref<HiddenObjectsController> self(this);
    const Engine::Ref<SimpleModalWindow> shown(created);
    // Bound to the window: a window that dies while shown cannot leave input suspended.
    const auto showId = created->onShow.Add([shown] {
        if (InputController* input = Input())
            if (SimpleModalWindow* w = shown.Get()) input->Stop(kInputStopKey, *w);
    });
    // The handler has to remove itself, but its id is known only after Add returns; through the
    // shared number it reads the id written afterwards.
    auto hideId = std::make_shared<std::uint64_t>(0);
    *hideId = created->onHide.Add([self, shown, showId, hideId] {
        if (SimpleModalWindow* w = shown.Get()) {
            w->onShow.Remove(showId);
            w->onHide.Remove(*hideId);
        }
        // Input resumes before the controller is checked, so it comes back even when the
        // controller was destroyed while the message was open.
        if (InputController* input = Input()) input->Resume(kInputStopKey);
        HiddenObjectsController* controller = self.Get();
        if (!controller) return;
        controller->window.Reset();
        CompleteObjective();
        controller->onCongratulationsWindowClose.Invoke();
    });
    created->Show();
}

}  // namespace Game::Scripts::HiddenSystem
