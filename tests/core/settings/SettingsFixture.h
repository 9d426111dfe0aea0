/*
 * Gives each settings test an emptied folder and a freshly loaded preferences store, and builds on
 * request a global object whose settings service holds three given parameters. SetUp readies the
 * store before the test body runs. A Run owns the parameters, and MakeGlobal shares them with the
 * service, so a Set made by the test reaches the objects the service listens to. The service
 * starts on the next world step, so stored values are not applied before that. The other helpers
 * read the results back from the service, the mixer and the file.
 */
#pragma once
// A "Global" with the settings service over fresh music, effects and cursor-speed settings, and
// an empty preferences folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/preferences/SerializablePreferences.h"
#include "core/saving/SaveCore.h"
#include "core/settings/FloatPreferenceParameter.h"
#include "core/settings/PlayerPreferences.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/audio/AudioSystem.h"
#include "foundation/utils/ServiceLocator.h"

struct SettingsFixture : ::testing::Test {
    using Float = Game::Settings::FloatPreferenceParameter;
    using Type = Game::Settings::FloatParameterType;

    Engine::World world;
    Engine::LogCapture log;
    std::filesystem::path root;

    // The folder is emptied before Load because the store is static and outlives a test: loading
    // with no file present keeps one test's values out of the next.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "settings" /
               (std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(root);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(root.string());
        Project::SavingSystem::SerializablePreferences::Load();
    }

    static std::shared_ptr<Float> Setting(Type type) {
        auto setting = std::make_shared<Float>();
        setting->parameter = type;
        return setting;
    }

    // One run of the game: its settings assets, then the global object copied from its template.
    struct Run {
        std::shared_ptr<Float> music = Setting(Type::MusicVolume);
        std::shared_ptr<Float> effects = Setting(Type::SfxVolume);
        std::shared_ptr<Float> cursor = Setting(Type::CursorSpeed);
    };

    // The template takes the Run by value, so its shared pointers keep the parameters alive even
    // after the test's own Run has gone.
    void MakeGlobal(const Run& run) {
        Engine::Resources::Current().Register("Global", [run](Engine::GameObject& rootObject) {
            auto* global = rootObject.AddComponent<Game::Global>();
            global->serviceLocator = rootObject.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            auto* preferences = Engine::GameObject::Create("PlayerPreferences", &rootObject.transform())
                                    ->AddComponent<Game::Settings::PlayerPreferences>();
            preferences->parameters = {run.music, run.effects, run.cursor};
        });
        Engine::InstantiateResource("Global");
    }

    // Dereferenced unchecked, so MakeGlobal must have run first.
    static Game::Settings::PlayerPreferences& Preferences() {
        return *Game::Global::Get<Game::Settings::PlayerPreferences>();
    }
    static float Decibels(const char* parameter) {
        // 99 is no level these tests expect, so a failed read also shows up in the caller's
        // comparison.
        float value = 99;
        EXPECT_TRUE(Engine::AudioSystem::Current().mixer().GetFloat(parameter, value));
        return value;
    }
    std::filesystem::path PrefsFile() const {
        return root / Project::SavingSystem::SerializablePreferences::Filename();
    }
    // Read as binary to keep the bytes as stored. A missing file gives an empty string.
    std::string PrefsText() const {
        std::ifstream in(PrefsFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
