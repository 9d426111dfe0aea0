/*
 * Sets up a world in which start-up and scene changes can run without real content, and moves its
 * clock by hand. SetUp only registers templates and empty scenes; nothing is created until StartIn
 * loads a scene whose start-up controller makes the global object. From then on Scenes and
 * TheFader find their services through that object, so they may be used only after such a load.
 * Frames steps a fixed number of times, while RunChange steps until the scene controller reports
 * no change.
 */
#pragma once
// A world with a small "Global" template (the services the start-up and scene changes use)
// and named empty scenes, stepped at a fixed delta.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/StartupController.h"
#include "engine/object/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/utils/ServiceLocator.h"
#include "tests/support/TestFader.h"

struct SpineFixture : ::testing::Test {
    Engine::World world;
    // Read when the global object is made, so a test that wants other keys has to change them
    // before StartIn. The table loaded in SetUp has a row for each of these.
    std::vector<std::string> tipKeys{"TIP_A", "TIP_B", "TIP_C"};
    std::filesystem::path dataDir;

    static constexpr float kDt = 0.1f;

    void SetUp() override {
        // The run's seed and the test's name go into the folder name to keep tests apart;
        // leftovers under the same name are deleted first.
        dataDir = std::filesystem::temp_directory_path() /
                  ("ff-spine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Set before any scene loads, because the save manager is created with the global object
        // and has to find this folder.
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        // Tab-separated, with a header row naming the term and language columns.
        Engine::Localization::Instance().LoadTable(
            "Term\ten\tes\nTips/TIP_A\tTip A\tConsejo A\nTips/TIP_B\tTip B\tConsejo B\nTips/TIP_C\tTip C\tConsejo C\n");

        auto& resources = world.resources();
        // Runs at each instantiation, not here. Capturing this is sound because the world holding
        // the template is a member of the fixture.
        resources.Register("Global", [this](Engine::GameObject& root) {
            root.AddComponent<Game::Global>();
            auto* locator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            root.GetComponent<Game::Global>()->serviceLocator = locator;
            auto* sceneObject = Engine::GameObject::Create("SceneController", &root.transform());
            // Made before the scene controller, which is handed this pointer.
            auto* tips = sceneObject->AddComponent<Game::TipsController>();
            tips->keys = tipKeys;
            sceneObject->AddComponent<Game::SceneController>()->tipsController = tips;
            Engine::GameObject::Create("Input", &root.transform())->AddComponent<Game::InputController>();
            Engine::GameObject::Create("Saves", &root.transform())
                ->AddComponent<Project::SavingSystem::SaveProgressManager>();
            TestSupport::AddTestFader(root);
        });
        // An empty object is enough for the gameplay copy, whose lifetime is what gets tested.
        resources.Register("Gameplay", [](Engine::GameObject&) {});
        for (const char* name : {"Startup", "StartupHere", "MainMenu_Landscape", "Menu_Extras", "Game_Loader",
                                 "Game_Editor", "Video_Ending", "GameStartupTest"})
            world.scenes().Register(name, [](Engine::Scene&) {});
    }

    // Runs before the fixture's members are destroyed, so the world still exists while the folder
    // is removed.
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Loads a scene holding a start-up controller (which makes the global object).
    void StartIn(const std::string& sceneName, const std::string& target = "MainMenu_Landscape",
                 bool autoLoad = true) {
        // Replaces the empty scene registered under this name in SetUp. Target and flag are
        // captured by value because the builder is kept and may run again on a later load or
        // reload.
        world.scenes().Register(sceneName, [target, autoLoad](Engine::Scene&) {
            auto* c = Engine::GameObject::Create("Startup")->AddComponent<Game::StartupController>();
            c->sceneName = target;
            c->autoLoad = autoLoad;
        });
        world.scenes().LoadScene(sceneName);
    }

    Game::SceneController& Scenes() { return *Game::Global::Get<Game::SceneController>(); }
    Game::Fader& TheFader() { return *Game::Global::Get<Game::Fader>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Steps until the running change is over; returns the seconds it took.
    float RunChange(int maxFrames = 400) {
        // Gives 0 when no change is running. At the limit, 40 s by default, it returns without
        // failing, so a test that needs the change to be over has to check that itself.
        int n = 0;
        while (Scenes().IsChangingScene() && n < maxFrames) {
            world.Step(kDt);
            ++n;
        }
        return n * kDt;
    }
};
