/*
 * Sets up a stepped world in which level builds can be watched frame by frame. SetUp registers a
 * builder for the global object, starts the game's services and registers the play scenes. A test
 * then either calls MakeLoader in the first scene and loads directly, or changes scene and picks
 * up sceneLoader. Both kinds of loader report through hooks into one journal, which the tests read
 * back by text and frame number. Frames pass through world.Step, so the frame offsets the tests
 * expect are exact.
 */
#pragma once
// A level scene over the test items (tests/data/world): the global object with the services
// the loader uses (scene changes, fader, saves, music, level choice), an item registry, a main
// camera, the day clock and a loader whose registry hooks write down what they were handed and
// in which frame. Stepped at a fixed delta.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/MusicController.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "core/wallet/Inventory.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "level/music/GameplayMusicController.h"
#include "level/stores/LevelSaveManagement.h"
#include "level/stores/PlayFabLevelSaveManagement.h"
#include "world/ItemWorldFixture.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayTimeController.h"
#include "tests/support/TestFader.h"

namespace LevelTest {

using Game::EntityData;
using Game::LevelEditor::LevelConfiguration;
using Game::LevelEditor::LevelLoader;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::PhotoSetData;

inline constexpr const char* kTable = "00000000-0000-4000-8000-000000000001";
inline constexpr const char* kTray = "00000000-0000-4000-8000-000000000002";
inline constexpr const char* kCup = "00000000-0000-4000-8000-000000000003";

// Makes a top-level record on the default ground. A record meant to lie on another item needs its
// parent and location set afterwards, as SmallLevel does for the cup on the table.
inline EntityData Item(const char* definition, std::string instance, Engine::Vec2 position = {0, 0}) {
    EntityData record;
    record.definitionGuid = definition;
    record.instanceGuid = std::move(instance);
    record.locationInstanceGuid = "DefaultGroundLocation";
    record.position = position;
    return record;
}

class LevelLoaderFixture : public WorldTest::ItemWorldFixture {
protected:
    // Ten steps make one second, so a one-second glide takes about ten frames.
    static constexpr float kDt = 0.1f;

    // The order matters: the save path is set before the global object with its
    // SaveProgressManager is built, and the "Global" builder is registered before ManualExecute.
    // Readiness is asserted because the helpers below dereference what Global::Get returns.
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("ff-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run of the same test may have left, so each test starts without
        // saved levels.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        ItemWorldFixture::SetUp();
        world.resources().Register("Global", [this](Engine::GameObject& root) { BuildGlobal(root); });
        world.resources().Register("Gameplay", [](Engine::GameObject&) {});
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());

        // The first scene gets a camera and a day clock but no loader; tests that stay in it call
        // MakeLoader themselves.
        BuildSceneParts();
        // The play scene, reached by a scene change: the level world again and a loader.
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) {
                // The new scene gets its own item registry over the same database, and the
                // inherited pointer is moved to it.
                auto* registryObject = Engine::GameObject::Create("InstancedEntities");
                registry = registryObject->AddComponent<Game::InstancedEntities>();
                registry->entitiesDatabase = database;
                BuildSceneParts();
                Engine::GameObject::Create("Music")->AddComponent<Game::Music::GameplayMusicController>();
                sceneLoader = MakeLoader();
            });
        world.scenes().Register("MainMenu_Landscape", [](Engine::Scene&) {});
    }

    // Used for the first scene and again for the play scenes, so both start with the same view.
    // Framing a level may move the camera in x and y, but the depth of -10 has to survive it.
    void BuildSceneParts() {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
        Game::DayCycleSetup::Create();
    }

    Game::SceneController& Scenes() { return *Game::Global::Get<Game::SceneController>(); }
    Game::Fader& TheFader() { return *Game::Global::Get<Game::Fader>(); }
    float MusicVolume() { return Game::Global::Get<Game::Audio::MusicController>()->Source()->volume(); }

    // Undoes SetUp in reverse: the base fixture goes first, then the files on disk.
    void TearDown() override {
        ItemWorldFixture::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    void BuildGlobal(Engine::GameObject& root) {
        auto* global = root.AddComponent<Game::Global>();
        global->gameParameters = parameters;
        global->serviceLocator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
        auto* scenes = Engine::GameObject::Create("SceneController", &root.transform());
        // The right side of the assignment is evaluated first, so TipsController is added before
        // SceneController.
        scenes->AddComponent<Game::SceneController>()->tipsController = scenes->AddComponent<Game::TipsController>();
        Engine::GameObject::Create("Saves", &root.transform())->AddComponent<Project::SavingSystem::SaveProgressManager>();
        Engine::GameObject::Create("Wallet", &root.transform())->AddComponent<Game::Inventory>();
        Engine::GameObject::Create("LevelConfiguration", &root.transform())->AddComponent<LevelConfiguration>();
        Engine::GameObject::Create("Levels", &root.transform())->AddComponent<Game::LevelEditor::LevelSaveManagement>();
        Engine::GameObject::Create("Downloads", &root.transform())
            ->AddComponent<Game::PlayFab::PlayFabLevelSaveManagement>();
        auto* music = Engine::GameObject::Create("Music", &root.transform());
        auto* source = music->AddComponent<Engine::AudioSource>();
        // Differs from the volumes for day (1), evening (0.5) and night (0.05), so a test can tell
        // an untouched volume from one the music controller has set.
        source->SetVolume(0.3f);
        music->AddComponent<Game::Audio::MusicController>()->audioSource = source;
        TestSupport::AddTestFader(root);
    }

    // A loader in the current scene whose hooks write "<frame> <what>" into the journal.
    LevelLoader* MakeLoader() {
        auto* loader = Engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        auto& h = loader->hooks;
        // The build waits on the returned test before going on. A snap noted in frame 2 is ready
        // in frame 4, and with one frame between snaps the next is noted in frame 5.
        h.buildSnap = [this](const PhotoSetData& snap, bool completed) {
            Note("snap " + snap.description + (completed ? " completed" : ""));
            const auto readyAt = Engine::Time::frameCount() + 2;  // thumbnails take two frames
            return [readyAt] { return Engine::Time::frameCount() >= readyAt; };
        };
        h.registerHiddenObject = [this](const std::shared_ptr<Game::EntityDefinition>& d) { Note("hidden " + d->Id()); };
        h.preregisterHiddenObjectsAsFound = [this](const std::vector<Game::Entity*>& found) {
            Note("found " + std::to_string(found.size()));
        };
        // The second argument is the level's progress, left out here; a test that needs it
        // replaces this hook on its own loader.
        h.setupFairies = [this](const auto& fairies, const auto&) {
            Note("fairies " + std::to_string(fairies.instanceGuids.size()));
        };
        // Notes the name and hands back no texture, so the build has to finish without one.
        h.filterLookup = [this](const std::string& name) {
            Note("filter " + name);
            return std::shared_ptr<Engine::Gfx::Texture>();
        };
        h.refreshHelp = [this] { Note("help"); };
        h.setupTutorial = [this] { Note("tutorial"); };
        // The journal line shows only when this came; the value is kept in a member for the tests
        // to compare.
        h.setGameplayBounds = [this](const Engine::Bounds& b) {
            bounds = b;
            Note("bounds");
        };
        h.setTargetOrthographicSize = [this](float size) {
            targetSize = size;
            Note("zoom");
        };
        loader->onLevelLoadStarted.Add([this] { Note("started"); });
        // Adds " loading" if the flag is still set when the event fires. Tests look for the exact
        // line "finished", so clearing the flag too late fails them.
        loader->onLevelLoadFinished.Add([this, loader] {
            Note(std::string("finished") + (loader->IsLoading() ? " loading" : ""));
        });
        return loader;
    }

    // The frame number ends at the first space; the text after it may hold spaces of its own.
    void Note(const std::string& what) { journal.push_back(std::to_string(Engine::Time::frameCount()) + " " + what); }

    // Steps until the loader is done; the number of frames that took.
    int RunBuild(LevelLoader& loader, int maxFrames = 2000) {
        int n = 0;
        while (loader.IsLoading() && n < maxFrames) {
            world.Step(kDt);
            ++n;
        }
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    Project::SavingSystem::SaveData& Save() { return Project::SavingSystem::SaveProgressManager::Instance()->SaveData(); }
    LevelConfiguration& Configuration() { return *Game::Global::Get<LevelConfiguration>(); }

    std::filesystem::path dataDir;
    // Shared with the global object, so a test can change a limit such as maxAmountOfEntities in
    // place between builds.
    std::shared_ptr<Game::GameParameters> parameters = std::make_shared<Game::GameParameters>();
    // Grows over the whole test, across scene changes too; a test that looks at a second build
    // clears it first.
    std::vector<std::string> journal;
    // The play scene's loader: gone (null) once a scene change ends that scene.
    Engine::Ref<LevelLoader> sceneLoader;
    Engine::Bounds bounds{};
    float targetSize = 0;
};

}  // namespace LevelTest
