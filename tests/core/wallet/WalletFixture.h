/*
 * Builds a fresh wallet world for each test and keeps its save file in a folder of the test's own.
 * SetUp points the saving system at that folder, creates the services under one global object, and
 * adds the locator last. MakeEffects then supplies effects, counters and controllers for the tests
 * that need flying rewards, and Run moves time on in fixed steps. Data changes the live record
 * while OnDisk reads the file, so a test can tell what is held in memory from what has been saved.
 */
#pragma once
// A world with a global object holding the wallet, the save manager and the input service,
// a pool manager, and (on request) the coin and ticket effect wiring of a heads-up display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/input/InputController.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveData.h"
#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "core/wallet/CoinParticleTarget.h"
#include "core/wallet/CoinParticlesController.h"
#include "core/wallet/Inventory.h"
#include "core/wallet/TicketParticleTarget.h"
#include "core/wallet/TicketParticlesController.h"
#include "core/wallet/VortexUIParticle.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/ui/UIParticles.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/utils/ServiceLocator.h"

class WalletFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after suite and test, so tests do not read each other's save files.
        root = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "data-folders" /
               (std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what an interrupted run may have left. This and the new path come before the save
        // manager is created, so it cannot pick up an old record.
        std::filesystem::remove_all(root);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(root.string());

        // The services exist before the locator builds its table.
        auto* globalObject = Engine::GameObject::Create("Global");
        saves = Engine::GameObject::Create("Saves", &globalObject->transform())
                    ->AddComponent<Project::SavingSystem::SaveProgressManager>();
        inventory = Engine::GameObject::Create("Inventory", &globalObject->transform())->AddComponent<Game::Inventory>();
        input = Engine::GameObject::Create("Input", &globalObject->transform())->AddComponent<Game::InputController>();
        auto* global = globalObject->AddComponent<Game::Global>();
        global->serviceLocator = globalObject->AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
        Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The coin and ticket counters' targets and controllers with one effect template each.
    void MakeEffects(float flightTime, float spread) {
        // Arrivals run from flightTime to flightTime + spread: 0.5 and 5 give 0.5 s to 5.5 s, and
        // a spread of 0 lands everything together.
        auto* canvas = Engine::GameObject::Create("HUD");
        // Kept so that a test can destroy the canvas with the effects beneath it while particles
        // are flying.
        hud = canvas;
        for (int kind = 0; kind < 2; ++kind) {
            auto* effect = Engine::GameObject::Create(kind == 0 ? "CoinEffect" : "TicketEffect", &canvas->transform());
            auto* vortex = effect->AddComponent<Game::VortexUIParticle>();
            auto* emitter = Engine::GameObject::Create("Emitter", &effect->transform())->AddComponent<Engine::UIParticles>();
            emitter->flightTime = flightTime;
            emitter->emissionSpread = spread;
            auto* counter = Engine::GameObject::Create("Counter", &canvas->transform());
            counter->transform().SetPosition({900, 40, 0});
            if (kind == 0) {
                counter->AddComponent<Game::CoinParticleTarget>();
                // Created without a parent, so the controller is not destroyed along with the
                // canvas.
                auto* c = Engine::GameObject::Create("CoinParticles")->AddComponent<Game::CoinParticlesController>();
                c->effectTemplate = vortex;
                c->parent = canvas;
            } else {
                counter->AddComponent<Game::TicketParticleTarget>();
                auto* c = Engine::GameObject::Create("TicketParticles")->AddComponent<Game::TicketParticlesController>();
                c->effectTemplate = vortex;
                c->parent = canvas;
            }
        }
    }

    void Run(float seconds, float dt = 0.05f) {
        // Rounds to the nearest frame. A quotient such as 3.1 / 0.05 may fall just short of 62 in
        // floating point, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Returns a reference, so writing through it changes the record the wallet works on, without
    // events and without a save.
    Project::SavingSystem::SaveData& Data() { return saves->SaveData(); }
    // The record as written in the save file; a fresh record when none was written.
    Project::SavingSystem::SaveData OnDisk() {
        auto read = Project::SavingSystem::SaveCore::Read<Project::SavingSystem::SaveData>(
            Project::SavingSystem::SaveProgressManager::SaveFilePath());
        // Without a file the amounts read as those of a new record, so a test can check for values
        // without testing first whether a save exists.
        return read ? *read : Project::SavingSystem::SaveData{};
    }

    // Declared first and so destroyed last, after the log capture and the references to objects
    // living in it.
    Engine::World world;
    Engine::LogCapture log;
    std::filesystem::path root;
    Engine::Ref<Project::SavingSystem::SaveProgressManager> saves;
    Engine::Ref<Game::Inventory> inventory;
    Engine::Ref<Game::InputController> input;
    Engine::Ref<Engine::GameObject> hud;
};
