/*
 * Leads the camera to placed entities of one definition. TryLocalize opens a window whose
 * confirming button calls Localize; Localize gathers the matching entities once, picks the next
 * one by lastIndex, sets the zoom and schedules the move. The gathered list is not updated in
 * between, so entities placed after the first hint are missed until Refresh empties the cache.
 */
#include "level/hidden/HelpController.h"

#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/startup/Global.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"
#include "level/loading/LevelLoader.h"
#include "world/camera/CameraInput.h"
#include "world/characters/TazmiraController.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace Game::HelpingSystem {

void HelpController::Awake() { instance = this; }

void HelpController::OnDestroy() {
    // An older controller destroyed late must not unregister the one that replaced it.
    if (instance.Get() == this) instance.Reset();
}

void HelpController::InstallLoaderHooks(LevelEditor::LevelLoader& loader) {
    const Engine::Ref<HelpController> self(this);
    loader.hooks.refreshHelp = [self] {
        // Prefers the controller that installed the hook and falls back to the registered one if
        // that has gone, so the hook may outlive its installer.
        if (HelpController* help = self.Get() ? self.Get() : Instance()) help->Refresh();
    };
}

// This drops each lastIndex as well, so the turns start again from the first item.
void HelpController::Refresh() { instanceLookup.clear(); }

const HelpController::HelpCacheData* HelpController::CacheOf(const EntityDefinition* definition) const {
    const auto it = instanceLookup.find(definition);
    return it == instanceLookup.end() ? nullptr : &it->second;
}

void HelpController::TryLocalize(const std::shared_ptr<EntityDefinition>& definition) {
    using Project::Localization::VennickLocalization;
    SimpleModalWindow* window = SimpleModalWindow::Create(false);
    if (!window) return;
    const Engine::Ref<HelpController> self(this);
    window->SetHeader(VennickLocalization::GetTranslation("Menu_Game", "MENU_NOTIFICATION_ARE_YOU_SURE_QUESTION_TITLE", true))
        .SetBody(VennickLocalization::GetTranslation("Narrative", "HELP_CONFIRMATION_BODY", true))
        .AddButton("",
                   [self, definition] {
                       // The window may outlast this controller, hence the check at the press. The
                       // captured shared pointer keeps the definition alive until then.
                       if (HelpController* help = self.Get()) help->Localize(definition);
                   },
                   ModalButtonType::Normal)
        .AddButton("", {}, ModalButtonType::Danger);
    if (TazmiraController* guide = TazmiraController::Instance()) guide->Jump();
    window->Show();
}

Entity* HelpController::Localize(const std::shared_ptr<EntityDefinition>& definition) {
    if (!definition) return nullptr;
    // The entry is made even when nothing matches, so a definition without items is not searched
    // for again until Refresh.
    auto [it, added] = instanceLookup.try_emplace(definition.get());
    HelpCacheData& cache = it->second;
    if (added)
        if (InstancedEntities* registry = InstancedEntities::Instance())
            for (const auto& ref : *registry->Elements())
                if (Entity* entity = ref.Get(); entity && entity->Definition() == definition.get())
                    cache.instances.emplace_back(entity);

    if (cache.instances.empty()) return nullptr;
    // With three items the index runs 0, 1, 2; the fourth hint finds 3 here and returns to the
    // first item. Wrapping before the access keeps the index in range.
    if (cache.lastIndex >= static_cast<int>(cache.instances.size())) cache.lastIndex = 0;
    const Engine::Ref<Entity> target = cache.instances[static_cast<std::size_t>(cache.lastIndex)];
    ++cache.lastIndex;
    Entity* entity = target.Get();
    // An item removed since the cache was filled takes its turn without moving the camera.
    if (!entity) return nullptr;

    CameraInput* camera = CameraInput::Instance();
    if (camera) camera->SetTargetOrthographicSize(zoomLevel, false);
    // A zoom of 3 allows an offset of up to 2.5, less than the half height of 3, so the item is
    // still in view vertically when the camera centres on the shifted point.
    maxDistance = zoomLevel - 0.5f;
    const Engine::Vec2 offset = Engine::Random::InsideUnitCircle() * maxDistance;
    // The position is taken now and not read again after the delay, so an item that moves in
    // between is not followed.
    Engine::Vec3 point = entity->transform().position();
    point.x += offset.x;
    point.y += offset.y;
    // Not bound to this object: the move happens unless the item itself is gone.
    Engine::Scheduler::DelayedCall(kLookAtDelay, [target, point] {
        if (!target) return;
        if (CameraInput* cam = CameraInput::Instance()) cam->LookAt(point, kLookAtDuration);
    });
    // Returned before the delayed move has run, and also when there is no camera to move.
    return entity;
}

}  // namespace Game::HelpingSystem
