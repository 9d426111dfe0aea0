#pragma once
// The game's scenes played for real on a hidden 1280 x 720 window: one graphics device for the
// suite, a save folder of its own for every case (so no case sees another's progress), the
// default content pack, and a fresh world. StartGameIn starts the game as the executable does
// (global services, the faded scene change) straight into a scene and steps until it is up;
// StartGameInLevel does the same with a story level chosen, as --level does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameContent.h"
#include "app/StoryLevelChoice.h"
#include "core/preferences/SerializablePreferences.h"
#include "core/saving/SaveCore.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/World.h"
#include "tests/support/HeadlessDevice.h"

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    static constexpr float kDt = 1.0f / 60.0f;
    // Frames the start may take: past the start-up cover and the scene change's minimum time.
    static constexpr int kStartFrames = 600;

    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("game scene tests", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path data = std::filesystem::path(FF_TEST_OUTPUT_DIR) /
                                           (std::string(test->test_suite_name()) + "-data") / test->name();
        std::filesystem::remove_all(data);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(data.string());
        Project::SavingSystem::SerializablePreferences::Load();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::Localization::Instance().Reset();
        world_ = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        world_.reset();
        Engine::Localization::Instance().Reset();
    }

    // The game started into sceneName, stepped until the scene change is over and `up` holds.
    bool StartGameIn(const std::string& sceneName, const std::function<bool()>& up) {
        App::StartGame(sceneName);
        return StepUntilUp(up);
    }
    // The game started into the level scene with the named story level chosen.
    bool StartGameInLevel(const std::string& levelName, const std::function<bool()>& up) {
        auto level = App::FindStoryLevel(levelName);
        EXPECT_TRUE(level) << "no story level named " << levelName;
        if (!level) return false;
        App::StartGame({}, std::move(level));
        return StepUntilUp(up);
    }
    bool StepUntilUp(const std::function<bool()>& up) {
        const auto ready = [&] {
            auto* scenes = Game::Global::IsReady() ? Game::Global::Get<Game::SceneController>() : nullptr;
            return scenes && !scenes->IsChangingScene() && up();
        };
        for (int i = 0; i < kStartFrames && !ready(); ++i) Frame();
        return ready();
    }

    void Frame(float dt = kDt) { world_->Step(dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    std::int64_t Now() const { return world_->clock().frameCount; }
    static Engine::ScriptedInput& script() { return Engine::InputSystem::Current().script(); }

    // What the window shows now, also written to the tests' output as file.
    static Engine::Gfx::ImageRGBA Shot(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<Engine::World> world_;
};
