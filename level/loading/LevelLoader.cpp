/*
 * Turns the level chosen in LevelConfiguration into a live scene. Start picks the source and
 * passes its records to Load, which stops a running build, clears the scene and starts the Build
 * routine; that spreads snaps, items, hidden objects and fairies over frames and ends in Finish.
 * Registries and camera take part through the hooks, so an entry has to be filled in before the
 * build reaches its step. Build and EndCover share holdsSceneChange, which records who is covering
 * the screen meanwhile.
 */
#include "level/loading/LevelLoader.h"

#include <algorithm>

#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/saving/DesignedLevelQuery.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Scheduler.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LoadLevelWithGuid.h"
#include "level/music/GameplayMusicController.h"
#include "world/daycycle/DayTimeController.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"
#include "world/entities/LevelBuildState.h"
#include "world/entities/LevelReadySignal.h"
#include "world/zones/ZoneController.h"

namespace Game::LevelEditor {

namespace {

using Project::SavingSystem::LevelProgressData;
using Project::SavingSystem::PhotoSetData;
using Project::SavingSystem::SaveProgressManager;

// A record without children has depth 1; one with a child and a grandchild has depth 3. The result
// is exact up to limit. Above it the remaining siblings are skipped, so the number may fall short
// of the true depth, but it still exceeds limit.
int Depth(const EntityData& record, int limit) {
    int deepest = 0;
    for (const EntityData& child : record.children) {
        deepest = std::max(deepest, Depth(child, limit - 1));
        if (deepest >= limit) break;  // deep enough to refuse; no need to walk further
    }
    return 1 + deepest;
}

// Counts the record itself and its descendants: an item with two children, one of which has a
// child of its own, counts 4.
int ItemCount(const EntityData& record) {
    int count = 1;
    for (const EntityData& child : record.children) count += ItemCount(child);
    return count;
}

// Null both without a global object and when no change is under way, so callers need to test one
// pointer.
SceneController* RunningSceneChange() {
    auto* scenes = Global::Instance() ? Global::Get<SceneController>() : nullptr;
    return scenes && scenes->IsChangingScene() ? scenes : nullptr;
}

}  // namespace

// The search lets other code find a loader whose Awake has not run yet, and the find is kept for
// the next call. Without a world there is nothing to search.
LevelLoader* LevelLoader::Instance() {
    if (LevelLoader* recorded = instance.Get()) return recorded;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    LevelLoader* found = Engine::FindObjectOfType<LevelLoader>();
    instance = found;
    return found;
}

void LevelLoader::Awake() {
    instance = this;
    // The level world and the save manager sit below this layer and ask through these.
    LevelBuildState::SetQuery([] {
        // Looks the loader up at call time instead of capturing this, so the answer follows
        // whichever loader is current and is false when there is none.
        const LevelLoader* loader = LevelLoader::Instance();
        return loader && loader->IsLoading();
    });
    DesignedLevelQuery::SetQuery([] {
        const LevelLoader* loader = LevelLoader::Instance();
        return loader && loader->IsDesignedLevel();
    });
}

void LevelLoader::Start() { ChooseLevel(); }

void LevelLoader::OnDestroy() {
    // A scene change must never wait for a build that will not finish.
    if (holdsSceneChange)
        if (auto* scenes = Global::Instance() ? Global::Get<SceneController>() : nullptr) scenes->SetExternalLoading(false);
    holdsSceneChange = false;
    isLoading = false;
    // A newer loader may already have put itself and its queries in place; in that case they are
    // left alone.
    if (instance.Get() == this) {
        instance.Reset();
        LevelBuildState::SetQuery({});
        DesignedLevelQuery::SetQuery({});
    }
}

void LevelLoader::ChooseLevel() {
    auto* configuration = Global::Get<LevelConfiguration>();
    if (!configuration) return;

    if (configuration->HasValidDesignedLevelData()) {
        // Set ahead of Load, because SetCurrentLevelData reads the flag to remember the last
        // played level, and the build reads it to decide whether saved progress applies.
        isDesignedLevel = true;
        currentDesigned = configuration->DesignedLevel();
        auto levelData = currentDesigned->GetLevelData();
        auto levelMetaData = currentDesigned->GetLevelMetaData();
        if (levelData && levelMetaData) {
            Load(std::move(levelData), std::move(levelMetaData));
        } else {
            Engine::Log::Error("The story level " + std::to_string(currentDesigned->Number()) + " cannot be read");
            ShowMissingLevelAndGoBack();
        }
    } else if (configuration->HasValidMetaData()) {
        isDesignedLevel = false;
        // A downloaded level counts as online too; one of the player's own leaves the flag as it
        // was.
        if (configuration->IsDownloadedLevel()) isOnlineLevel = true;
        const std::string guid = configuration->GetLevelMetaData()->guid;
        LoadLevelWithGuid* byGuid = Engine::FindObjectOfType<LoadLevelWithGuid>();
        if (!byGuid || !byGuid->TryToLoad(guid, configuration->IsDownloadedLevel())) ShowMissingLevelAndGoBack();
    } else if (configuration->HasValidOnlineData()) {
        isDesignedLevel = false;
        isOnlineLevel = true;
        // A level held in memory brings no metadata; LevelProgress answers the null with an empty
        // progress.
        Load(configuration->OnlineLevelData(), nullptr);
    } else if (configuration->HasDefaultZone()) {
        // No Build runs for a bare zone, so there is no cover and neither load signal is raised.
        // The zone is set first because the camera bounds are read from the current zone.
        if (const ZoneTag* zone = configuration->DefaultZone().Get()) LoadZone(zone->Guid());
        SetEditorCameraBounds();
    }
    // Load has taken its own shares of the level by now, so emptying the configuration does not
    // disturb the build in progress. It keeps this choice from being picked up again by the next
    // level scene.
    configuration->Clear();
}

void LevelLoader::Load(std::shared_ptr<const LevelData> levelData, std::shared_ptr<const LevelMetaData> levelMetaData) {
    // One build at a time: a restart during a build replaces it.
    build.Stop();
    Clean();
    // Passes copies, since levelData is still tested below and then moved into the routine. A null
    // level therefore ends with a cleaned scene, no current level data and an error in the log.
    SetCurrentLevelData(levelData, levelMetaData);
    if (!levelData) {
        Engine::Log::Error("The level loader was given no level to build", GetName());
        return;
    }
    build = StartRoutine(Build(std::move(levelData), std::move(levelMetaData)));
}

void LevelLoader::SetCurrentLevelData(std::shared_ptr<const LevelData> levelData,
                                      std::shared_ptr<const LevelMetaData> levelMetaData) {
    currentLevelData = std::move(levelData);
    currentLevelMetaData = std::move(levelMetaData);
    // Opening a story level in the editor, or playing a level that is not a story level, leaves
    // the remembered guid as it was.
    if (Global::GameState() == GameState::Gameplay && isDesignedLevel && currentLevelMetaData)
        if (auto* saves = SaveProgressManager::Instance()) saves->SaveData().lastPlayedLevelGuid = currentLevelMetaData->guid;
}

// Finds the entities by type in the world, so nothing has to be remembered from the previous
// build; the two hooks then let the registries clear their side.
void LevelLoader::Clean() {
    for (Entity* entity : Engine::FindObjectsOfType<Entity>()) Engine::Destroy(&entity->gameObject());
    if (hooks.cleanHiddenObjects) hooks.cleanHiddenObjects();
    if (hooks.cleanSnaps) hooks.cleanSnaps();
}

void LevelLoader::LoadZone(const std::string& zoneId) {
    if (ZoneController* zones = ZoneController::Intance()) zones->SetBackground(zoneId);
}

// A scene change that is still running is told to wait, which keeps its own cover up; otherwise,
// as on a restart in place, the fader covers the screen. The choice is stored so that EndCover
// undoes the same one without having to ask again whether a change is running.
void LevelLoader::BeginCover() {
    if (SceneController* scenes = RunningSceneChange()) {
        scenes->SetExternalLoading(true);
        holdsSceneChange = true;
    } else if (auto* fader = Global::Instance() ? Global::Get<Fader>() : nullptr) {
        fader->SetAnimationObjectEnabled(true);
        fader->FadeIn(fader->defaultColor, kCoverDuration);
    }
}

void LevelLoader::EndCover() {
    if (holdsSceneChange) {
        holdsSceneChange = false;
        if (auto* scenes = Global::Instance() ? Global::Get<SceneController>() : nullptr) scenes->SetExternalLoading(false);
    } else if (auto* fader = Global::Instance() ? Global::Get<Fader>() : nullptr) {
        fader->FadeOut(kUncoverDuration);
        // The fader may be gone when the delay ends, so it is looked up again then. Switching the
        // animation object off before kUncoverDuration has passed would cut it out in the middle
        // of the fade.
        const Engine::Ref<Fader> faderRef(fader);
        Engine::Scheduler::DelayedCall(
            kUncoverDuration,
            [faderRef] {
                if (Fader* f = faderRef.Get()) f->SetAnimationObjectEnabled(false);
            },
            &fader->gameObject());
    }
}

// Saved progress applies to story levels. Without one, or without a save manager, the caller gets
// a fresh empty record tied to no save, so the build steps need no separate path for other levels.
std::shared_ptr<LevelProgressData> LevelLoader::LevelProgress(const LevelMetaData* levelMetaData) const {
    if (isDesignedLevel && levelMetaData)
        if (auto* saves = SaveProgressManager::Instance()) return saves->SaveData().GetLevelProgress(levelMetaData->guid);
    return std::make_shared<LevelProgressData>();
}

// There are two kinds of refusal. An item nested too deep is skipped and the next one still gets
// its turn; reaching the entity limit sets placingStopped, which turns down the rest until the
// next Build resets it.
bool LevelLoader::CanPlace(const EntityData& record) {
    if (placingStopped) return false;
    if (Depth(record, kMaxItemDepth + 1) > kMaxItemDepth) {
        Engine::Log::Error("The item " + record.instanceGuid + " has items nested deeper than " +
                               std::to_string(kMaxItemDepth) + " levels; it is left out of the level",
                           GetName());
        return false;
    }
    const InstancedEntities* registry = InstancedEntities::Instance();
    const std::size_t live = registry ? registry->Count() : 0;
    const int limit = Global::Parameters().MaxAmountOfEntities();
    // The whole subtree is counted beforehand, so the limit does not strike halfway through an
    // item's children. With a limit of 500 and 498 live, an item with one child makes 500 and
    // fits; one with two children makes 501 and stops the placing. Testing for zero or less first
    // keeps a negative limit from becoming a huge number in the cast.
    if (limit <= 0 || live + static_cast<std::size_t>(ItemCount(record)) > static_cast<std::size_t>(limit)) {
        Engine::Log::Error("The level holds more than " + std::to_string(limit) +
                               " items; placing stops here and the rest are left out",
                           GetName());
        placingStopped = true;
        return false;
    }
    return true;
}

// Both pointers are taken by value and so live in the coroutine's frame: the records the loops
// refer to stay valid across the frame waits, even if the loader's current level changes
// meanwhile.
Engine::Routine LevelLoader::Build(std::shared_ptr<const LevelData> levelData,
                                   std::shared_ptr<const LevelMetaData> levelMetaData) {
    // 1: cover
    isLoading = true;
    placingStopped = false;
    onLevelLoadStarted.Invoke();
    BeginCover();
    co_await Engine::NextFrame{};

    // 2: zone
    LoadZone(levelData->zoneId);
    co_await Engine::NextFrame{};

    // Fetched once, so the snaps, the restored finds and the fairies work on the same record.
    const auto progress = LevelProgress(levelMetaData.get());

    // 3: snaps, one at a time
    bool firstSnap = true;
    for (const PhotoSetData& record : levelData->photoSets) {
        // Skipped records are passed over before the wait, so they cost no frame; the wait falls
        // between two built snaps and not ahead of the first.
        if (record.entities.empty() || !hooks.buildSnap) continue;
        if (!firstSnap) co_await Engine::NextFrame{};
        firstSnap = false;
        // A record without a guid cannot be matched with the saved list and counts as not
        // completed.
        const bool completed = isDesignedLevel && !record.guid.empty() &&
                               std::find(progress->completedSnapsGuids.begin(), progress->completedSnapsGuids.end(),
                                         record.guid) != progress->completedSnapsGuids.end();
        co_await BuildSnap(record, completed);
    }

    // 4: items, one top-level record a frame
    for (const EntityData& record : levelData->entities) {
        if (CanPlace(record)) InstancedEntities::CreateEntityFromData(record);
        co_await Engine::NextFrame{};
    }

    // 5: hidden objects, one a frame, then the saved finds of a story level
    std::vector<std::string> registered;
    for (const std::string& id : levelData->hiddenObjects.definitionsGuid) {
        if (std::find(registered.begin(), registered.end(), id) != registered.end()) {
            Engine::Log::Warning("The hidden object " + id + " is listed twice; it counts once", GetName());
        } else if (auto definition = InstancedEntities::GetDefinitionFromId(id)) {
            // Noted once the definition is known, so an unknown id listed twice is reported as
            // unknown both times. For the list A, B, A, the first two are registered and the third
            // gets the warning.
            registered.push_back(id);
            if (hooks.registerHiddenObject) hooks.registerHiddenObject(definition);
        } else {
            Engine::Log::Error("The hidden object " + id + " names no known item; it is left out", GetName());
        }
        co_await Engine::NextFrame{};
    }
    // Has to follow the placing of the items, because the saved finds are looked up among the live
    // entities.
    if (isDesignedLevel) co_await RestoreFinds(progress);

    // 6: fairies
    if (hooks.setupFairies) hooks.setupFairies(levelData->hiddenFairies, progress);
    co_await Engine::NextFrame{};

    // 7: finish
    Finish(*levelData);
}

// Passing the record by reference into a coroutine holds because Build awaits it on the spot and
// keeps the level data alive. The next snap does not start until this one's thumbnail is ready.
Engine::Routine LevelLoader::BuildSnap(const PhotoSetData& record, bool completed) {
    LevelBuildHooks::ThumbnailReady ready = hooks.buildSnap(record, completed);
    if (!ready) co_return;
    while (!ready()) co_await Engine::NextFrame{};
}

// Works in two passes because frames go by between the records: an entity collected early may be
// destroyed before the end, so the references are resolved again and the survivors go to the
// registry in one call. Saved ids with no entity in the level are skipped.
Engine::Routine LevelLoader::RestoreFinds(std::shared_ptr<LevelProgressData> progress) {
    std::vector<Engine::Ref<Entity>> found;
    for (const auto& record : progress->hiddenObjectsFoundData) {
        for (const std::string& instanceId : record.entitiesFoundInstanceGuid)
            if (Entity* entity = InstancedEntities::Get(instanceId)) found.emplace_back(entity);
        co_await Engine::NextFrame{};
    }
    if (!hooks.preregisterHiddenObjectsAsFound) co_return;
    std::vector<Entity*> live;
    for (const auto& ref : found)
        if (Entity* entity = ref.Get()) live.push_back(entity);
    hooks.preregisterHiddenObjectsAsFound(live);
}

void LevelLoader::Finish(const LevelData& levelData) {
    // In other game states the camera keeps its position and zoom; the filter and the rest below
    // still apply.
    const GameState state = Global::GameState();
    if (state == GameState::Gameplay)
        SetUpGameplayCamera();
    else if (state == GameState::LevelEditor)
        SetUpEditorCamera(levelData);

    ApplyFilter(levelData.filterName);
    if (DayTimeController* dayTime = DayTimeController::Instance()) dayTime->SetTime(levelData.daytime);
    if (hooks.refreshHelp) hooks.refreshHelp();
    if (auto* music = Engine::FindObjectOfType<Music::GameplayMusicController>()) music->InitialSetup();
    if (hooks.setupTutorial) hooks.setupTutorial();

    // Dropped ahead of the signals, so listeners that ask whether a level is loading already hear
    // no. The cover goes last: what the listeners set up happens behind it, and the name banner
    // can still see a running scene change and wait for its end.
    isLoading = false;
    onLevelLoadFinished.Invoke();
    LevelReadySignal::Raise();
    EndCover();
}

// Scales the shorter side of the level, then makes sure that size times aspect does not fall below
// that value either. For bounds of 20 by 12 the wanted size is 12 times the factor: at aspect 16:9
// it stays so, at aspect 0.5 it doubles to 24 times. An aspect of zero or less skips the division.
float LevelLoader::FramingOrthographicSize(const Engine::Bounds& bounds, float aspect) {
    const Engine::Vec3 size = bounds.Size();
    const float wanted = kViewSizePerLevelSide * std::min(size.x, size.y);
    return aspect > 0 ? std::max(wanted, wanted / aspect) : wanted;
}

void LevelLoader::SetUpGameplayCamera() {
    // Centre and half extents: a box of side 1 at the origin, used when the level has no live
    // entity to measure.
    Engine::Bounds bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    const InstancedEntities* registry = InstancedEntities::Instance();
    if (registry && registry->Count() > 0) {
        bool first = true;
        for (const auto& ref : *registry->Elements()) {
            const Entity* entity = ref.Get();
            if (!entity) continue;
            const Engine::Bounds own = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(entity->gameObject());
            // The first live entity replaces the fallback box. Encapsulating it instead would pull
            // the origin into the framing of a level built far away from it.
            if (first)
                bounds = own;
            else
                bounds.Encapsulate(own);
            first = false;
        }
    }
    if (Global::GameState() == GameState::Gameplay && hooks.setGameplayBounds) hooks.setGameplayBounds(bounds);

    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vec3 at = camera->transform().position();
    // The camera is centred in x and y; its z is kept.
    camera->transform().SetPosition({bounds.center.x, bounds.center.y, at.z});
    const float size = FramingOrthographicSize(bounds, camera->aspect());
    if (hooks.setTargetOrthographicSize)
        hooks.setTargetOrthographicSize(size);
    else
        camera->SetOrthographicSize(size);  // no level camera to zoom: frame the level directly
}

// Restores the view stored with the level. The bounds do not depend on it: they come from the
// zone.
void LevelLoader::SetUpEditorCamera(const LevelData& levelData) {
    if (hooks.setZoomValue) hooks.setZoomValue(levelData.editionData.zoomValue);
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vec3 at = camera->transform().position();
        camera->transform().SetPosition(
            {levelData.editionData.cameraPosition.x, levelData.editionData.cameraPosition.y, at.z});
    }
    SetEditorCameraBounds();
}

// Uses the zone's area and not the placed items, so an empty level has room to move in as well.
// Both callers run after the zone has been loaded. Without a current zone the previous bounds
// stay.
void LevelLoader::SetEditorCameraBounds() {
    if (Global::GameState() != GameState::LevelEditor || !hooks.setGameplayBounds) return;
    const ZoneController* zones = ZoneController::Intance();
    const ZoneTag* zone = zones ? zones->CurrentZone() : nullptr;
    if (!zone) return;
    const Engine::Vec2 centre = zone->CenterOffset();
    const Engine::Vec2 size = zone->DefaultMaxSize();
    // Bounds take half sizes: a zone 40 wide and 20 high with its centre at (2, 0) gives 20 and
    // 10, so x runs from -18 to 22.
    hooks.setGameplayBounds(Engine::Bounds{{centre.x, centre.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}});
}

void LevelLoader::ApplyFilter(const std::string& filterName) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    std::shared_ptr<Engine::Gfx::Texture> lookup = hooks.filterLookup ? hooks.filterLookup(filterName) : nullptr;
    // A missing hook, a name without a lookup and a lookup the camera does not accept all end in
    // clearing, so the previous level's filter does not linger.
    if (!lookup || !camera->SetColorLookup(std::move(lookup))) camera->ClearColorLookup();
}

void LevelLoader::ShowMissingLevelAndGoBack() {
    using Project::Localization::VennickLocalization;
    const auto goBack = [] {
        if (auto* scenes = Global::Instance() ? Global::Get<SceneController>() : nullptr) scenes->ChangeToPreviousScene();
    };
    // The scene change that opened this scene is still uncovering it: go back once it is done.
    const auto goBackWhenFree = [this, goBack] {
        // Ends an earlier wait, so that asking twice does not go back two scenes.
        goingBack.Stop();
        // The callback is handed over as a parameter because parameters are copied into the
        // coroutine's frame. A capture would live in the lambda object, a temporary that is gone
        // by the time the wait resumes.
        goingBack = StartRoutine([](auto back) -> Engine::Routine {
            co_await Engine::Until([] { return RunningSceneChange() == nullptr; });
            back();
        }(goBack));
    };
    if (SimpleModalWindow* window = SimpleModalWindow::Create(false)) {
        // The window may outlive the loader, and goBackWhenFree uses this, so the button checks
        // the reference before calling it.
        const Engine::Ref<LevelLoader> self(this);
        window->SetHeader(VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_ERROR", true))
            .SetBody(VennickLocalization::GetTranslation("Menu_Game", "MENU_GAME_LEVEL_NOT_FOUND", true))
            .AddButton(VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_BACK", true),
                       [self, goBackWhenFree] {
                           if (self) goBackWhenFree();
                       })
            .Show();
        return;
    }
    // No window to show it in: the log has the reason.
    goBackWhenFree();
}

}  // namespace Game::LevelEditor
