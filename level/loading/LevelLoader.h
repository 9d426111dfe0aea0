#pragma once
// Builds the level a level scene shows. When the scene starts it takes the level chosen in the
// level configuration (a story level, a stored level, an online level held in memory, or only
// the zone of a new empty level), clears the choice, and builds the level from its records
// over several frames behind the cover: zone, snaps one at a time, one top-level item a frame,
// one hidden object a frame, the fairies, then the camera, colour filter, time of day, help,
// music and tutorial. onLevelLoadFinished is the level-ready signal.
//
// Records from other players are held to the game's limits while building: an item nested
// deeper than kMaxItemDepth is left out, and placing stops at the item limit; the rest of the
// level still builds and plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/loading/LevelBuildHooks.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"

namespace Game::LevelEditor {

class LevelLoader : public Engine::Component {
public:
    static constexpr int kMaxItemDepth = 16;
    static constexpr float kCoverDuration = 0.001f;
    static constexpr float kUncoverDuration = 0.5f;
    // Half the level's smaller side, times 0.7: the level fills the view with a margin.
    static constexpr float kViewSizePerLevelSide = 0.35f;

    LevelBuildHooks hooks;

    Engine::Event<> onLevelLoadStarted;
    Engine::Event<> onLevelLoadFinished;

    // The recorded loader, else the first one found in the scene (then recorded).
    static LevelLoader* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The choice is read before any other level component starts.
    int StartOrder() const override { return -100; }

    bool IsLoading() const { return isLoading; }
    const std::shared_ptr<const LevelData>& CurrentLevelData() const { return currentLevelData; }
    // None for an online level held in memory and for a new empty level.
    const std::shared_ptr<const LevelMetaData>& CurrentLevelMetaData() const { return currentLevelMetaData; }
    const std::shared_ptr<DesignedLevelMetaData>& CurrentDesignedLevelMetaData() const { return currentDesigned; }
    bool IsDesignedLevel() const { return isDesignedLevel; }
    bool IsOnlineLevel() const { return isOnlineLevel; }

    // Removes what is built and builds these records (a build under way is stopped first).
    void Load(std::shared_ptr<const LevelData> levelData, std::shared_ptr<const LevelMetaData> levelMetaData);
    // Makes the records current without building; a story level in play becomes the last played.
    void SetCurrentLevelData(std::shared_ptr<const LevelData> levelData,
                             std::shared_ptr<const LevelMetaData> levelMetaData);
    // Destroys every active placed item and empties the hidden-object and snap registries.
    void Clean();
    // Builds the current records again.
    void Restart() { Load(currentLevelData, currentLevelMetaData); }
    static void LoadZone(const std::string& zoneId);

    // Tells the player the chosen level cannot be opened and goes back to the scene before.
    void ShowMissingLevelAndGoBack();

    // The target orthographic size that frames bounds on a screen of that aspect (width/height).
    static float FramingOrthographicSize(const Engine::Bounds& bounds, float aspect);

private:
    void ChooseLevel();
    Engine::Routine Build(std::shared_ptr<const LevelData> levelData, std::shared_ptr<const LevelMetaData> levelMetaData);
    Engine::Routine BuildSnap(const Project::SavingSystem::PhotoSetData& record, bool completed);
    Engine::Routine RestoreFinds(std::shared_ptr<Project::SavingSystem::LevelProgressData> progress);
    void BeginCover();
    void EndCover();
    void Finish(const LevelData& levelData);
    void SetUpGameplayCamera();
    void SetUpEditorCamera(const LevelData& levelData);
    void SetEditorCameraBounds();
    void ApplyFilter(const std::string& filterName);
    // Whether the record may be placed: nesting and the item limit.
    bool CanPlace(const EntityData& record);
    std::shared_ptr<Project::SavingSystem::LevelProgressData> LevelProgress(const LevelMetaData* levelMetaData) const;

    std::shared_ptr<const LevelData> currentLevelData;
    std::shared_ptr<const LevelMetaData> currentLevelMetaData;
    std::shared_ptr<DesignedLevelMetaData> currentDesigned;
    bool isDesignedLevel = false;
    bool isOnlineLevel = false;
    bool isLoading = false;
    bool holdsSceneChange = false;  // this build set the scene change's external-loading switch
    bool placingStopped = false;
    Engine::RoutineHandle build;
    Engine::RoutineHandle goingBack;

    static inline Engine::Ref<LevelLoader> instance;
};

}  // namespace Game::LevelEditor
