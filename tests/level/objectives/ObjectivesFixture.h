#pragma once
// The story levels of tests/data/objectives (Glade, Pond and Hill in the story list, Grotto an
// extra) with the global services the objectives, the markers and the level popup use: saves
// in a fresh data folder, scene changes, the level choice, the input service and the
// objectives service over the story list. Progress is written straight into the save data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/input/InputController.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/database/LevelsDatabase.h"
#include "level/loading/LevelConfiguration.h"
#include "level/objectives/LevelObjectivesController.h"
#include "tests/support/TestFader.h"

namespace ObjectivesTest {

using Game::LevelEditor::DesignedLevelMetaData;
using Game::LevelObjectives::LevelObjectivesController;
using Project::SavingSystem::LevelProgressData;
using Project::SavingSystem::LevelProgressHiddenObjectsFoundData;
using Project::SavingSystem::SaveData;

inline constexpr const char* kGlade = "00000000-0000-4000-8000-0000000000a1";   // 2 snaps, 2 hidden, 1 fairy; needs 0
inline constexpr const char* kPond = "00000000-0000-4000-8000-0000000000a2";    // 0 snaps, 1 hidden, 0 fairies; needs 2
inline constexpr const char* kHill = "00000000-0000-4000-8000-0000000000a3";    // 1 snap, 1 hidden, 2 fairies; needs 4
inline constexpr const char* kStray = "00000000-0000-4000-8000-0000000000ff";   // in no list

// What a record holds, in counts.
struct Progress {
    int snaps = 0;
    int hiddenAllFound = 0;  // hidden definitions with every instance found
    int hiddenOpen = 0;      // hidden definitions with finds still missing
    int fairies = 0;
};

// Flags of an archived record.
struct Archive {
    bool snaps = false;
    bool hidden = false;
    bool fairies = false;
};

class ObjectivesFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 16.0f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataDir = std::filesystem::temp_directory_path() / ("ff-objectives-" + name);
        std::filesystem::remove_all(dataDir);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        Engine::Assets::SetRoot(ContentRoot());
        Engine::Screen::SetFallbackSize(1280, 720);
        world.resources().Register("Global", [this](Engine::GameObject& root) { BuildGlobal(root, StoryListName()); });
        world.resources().Register("Gameplay", [](Engine::GameObject&) {});
        for (const char* scene : {"MainMenu_Landscape", "Game_Loader", "Menu_Extras", "Video_Ending"})
            world.scenes().Register(scene, [](Engine::Scene&) {});
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
    }
    void TearDown() override {
        Engine::Assets::SetRoot("");
        std::filesystem::remove_all(dataDir);
    }

    // The content the levels come from, and the list the objectives count.
    virtual std::string ContentRoot() const {
        return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "objectives")
            .string();
    }
    virtual std::string StoryListName() const { return "Story"; }

    static void BuildGlobal(Engine::GameObject& root, const std::string& storyList) {
        auto* global = root.AddComponent<Game::Global>();
        global->serviceLocator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
        Engine::GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        auto* scenes = Engine::GameObject::Create("SceneController", &root.transform());
        scenes->AddComponent<Game::SceneController>()->tipsController = scenes->AddComponent<Game::TipsController>();
        Engine::GameObject::Create("Saves", &root.transform())->AddComponent<Project::SavingSystem::SaveProgressManager>();
        Engine::GameObject::Create("LevelConfiguration", &root.transform())
            ->AddComponent<Game::LevelEditor::LevelConfiguration>();
        auto* objectives = Engine::GameObject::Create("Objectives", &root.transform())
                               ->AddComponent<LevelObjectivesController>();
        objectives->levelsDatabase = Engine::Assets::Load<Game::LevelEditor::LevelsDatabase>(storyList);
        TestSupport::AddTestFader(root);
    }

    LevelObjectivesController& Objectives() { return *LevelObjectivesController::Find(); }
    Game::SceneController& Scenes() { return *Game::Global::Get<Game::SceneController>(); }
    Game::InputController& Input() { return *Game::Global::Get<Game::InputController>(); }
    SaveData& Save() { return Project::SavingSystem::SaveProgressManager::Instance()->SaveData(); }
    static std::shared_ptr<DesignedLevelMetaData> Level(const char* name) {
        return Engine::Assets::Load<DesignedLevelMetaData>(name);
    }

    // Puts a current record for the level into the save data.
    std::shared_ptr<LevelProgressData> SetCurrent(const std::string& guid, const Progress& progress) {
        auto record = Save().GetLevelProgress(guid);
        record->levelGuid = guid;
        record->completedSnapsGuids.clear();
        record->hiddenObjectsFoundData.clear();
        record->foundFairiesInstanceGuids.clear();
        for (int i = 0; i < progress.snaps; ++i) record->completedSnapsGuids.push_back("snap-" + std::to_string(i));
        for (int i = 0; i < progress.hiddenAllFound + progress.hiddenOpen; ++i) {
            LevelProgressHiddenObjectsFoundData entry;
            entry.entityDefinitionGuid = "definition-" + std::to_string(i);
            entry.entitiesFoundInstanceGuid = {"item-" + std::to_string(i)};
            entry.allFound = i < progress.hiddenAllFound;
            record->hiddenObjectsFoundData.push_back(entry);
        }
        for (int i = 0; i < progress.fairies; ++i) record->foundFairiesInstanceGuids.push_back("fairy-" + std::to_string(i));
        bool listed = false;
        for (const auto& level : Save().levels) listed = listed || level == record;
        if (!listed) Save().levels.push_back(record);
        return record;
    }
    std::shared_ptr<LevelProgressData> SetArchive(const std::string& guid, const Archive& flags) {
        auto record = Save().GetLevelArchivedProgress(guid);
        record->completedAllSnaps = flags.snaps;
        record->foundAllHiddenObjects = flags.hidden;
        record->foundAllFairies = flags.fairies;
        return record;
    }
    // A fully completed Glade: both snaps, both hidden objects, the fairy.
    std::shared_ptr<LevelProgressData> CompleteGlade() { return SetCurrent(kGlade, {2, 2, 0, 1}); }

    void Frame() { world.Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // A back press as the keyboard gives it; it reaches the screens a frame later.
    void PressBack() {
        const auto now = world.clock().frameCount;
        Engine::InputSystem::Current().script().Key(now + 1, SDL_SCANCODE_ESCAPE, true).Key(now + 2, SDL_SCANCODE_ESCAPE,
                                                                                         false);
        Frames(4);
    }

    Engine::World world;
    Engine::LogCapture quiet;  // no audio or localisation tables here: clicks and terms only log
    std::filesystem::path dataDir;
};

}  // namespace ObjectivesTest
