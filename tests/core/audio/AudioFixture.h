#pragma once
// A world with a pool manager and an audio manager whose configuration is built in memory from
// short silent clips, stepped in eighths of a second (exact in binary, so ends fall on frames).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "foundation/pooling/PoolManager.h"

struct AudioFixture : ::testing::Test {
    static constexpr float kDt = 0.125f;

    Engine::World world;
    Engine::LogCapture log;
    std::shared_ptr<Game::Audio::AudioSettingsConfiguration> configuration =
        std::make_shared<Game::Audio::AudioSettingsConfiguration>();

    void SetUp() override {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);  // the AudioId assets of the game
        Engine::Random::Seed(1234);
        Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
    }

    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
        return Engine::AudioClip::Silent(name, seconds);
    }

    Game::Audio::AudioSettings& Add(const std::string& id, std::vector<std::shared_ptr<Engine::AudioClip>> clips,
                                    Game::Audio::AudioClipPlayOrder order = Game::Audio::AudioClipPlayOrder::Random) {
        Game::Audio::AudioSettings settings;
        settings.id = id;
        settings.clips = std::move(clips);
        settings.playOrder = order;
        configuration->audios.push_back(std::move(settings));
        return configuration->audios.back();
    }

    // Made after the configuration is filled: the manager builds its id map when created.
    Game::Audio::AudioManager* MakeManager(const std::string& name = "Audio") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        auto* manager = object->AddComponent<Game::Audio::AudioManager>();
        manager->configuration = configuration;
        object->SetActive(true);
        return manager;
    }

    const Quellis::Pooling::ObjectPool* Pool() const {
        auto* pools = Quellis::Pooling::PoolManager::Instance();
        return pools ? pools->FindPool("AudioPlayer") : nullptr;
    }
    std::size_t IdlePlayers() const { return Pool() ? Pool()->Objects().size() : 0; }

    Engine::AudioSystem& Audio() { return Engine::AudioSystem::Current(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
};
