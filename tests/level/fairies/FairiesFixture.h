#pragma once
// A play scene with the game's forest items and the fairies as the game adds them (templates,
// controller, counter on the heads-up canvas), opened through the start-up so the game is in
// level play, with the input service fed by a scripted finger, the grabber switched on, a pool
// manager and an audio manager that plays silent clips. Stepped in 32nds of a second (exact in
// binary), so no moment of the find sequence falls on a frame boundary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "core/modals/ModalWindowTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/fairies/FairiesController.h"
#include "level/fairies/FairyAmountDisplay.h"
#include "level/fairies/FairyCounterTarget.h"
#include "level/fairies/FairyInstanceController.h"
#include "level/fairies/FairyObjectVisuals.h"
#include "level/loading/LevelLoader.h"
#include "level/records/HiddenFairiesData.h"
#include "tests/core/startup/SpineFixture.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/GrabCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/Grabbable.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace FairiesTest {

using Engine::Vec2;
using Engine::Vec3;
using Game::Fairies::FairiesController;

class FairiesFixture : public SpineFixture {
protected:
    static constexpr float kStep = 1.0f / 32.0f;

    void SetUp() override {
        SpineFixture::SetUp();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::Screen::SetFallbackSize(1280, 720);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::RegisterModalWindowTemplates();
        for (const char* table : {"texts/Menu_Common.tsv", "texts/Menu_Game.tsv"})
            ASSERT_TRUE(Engine::Localization::Instance().AddTable(Engine::Assets::ReadText(table).value_or(""), table));
        database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(database);
        Game::Audio::AudioSettings showUp;
        showUp.id = "Fairy_ShowUp";
        showUp.clips = {Engine::AudioClip::Silent("Fairy_ShowUp_1", 0.6f)};
        audio->audios.push_back(showUp);
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) { BuildScene(); });
    }
    void TearDown() override {
        Engine::Assets::SetRoot("");
        SpineFixture::TearDown();
    }

    void BuildScene() {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
        Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
        Engine::GameObject* audioObject = Engine::GameObject::Create("Audio");
        audioObject->SetActive(false);
        audioObject->AddComponent<Game::Audio::AudioManager>()->configuration = audio;
        audioObject->SetActive(true);
        Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>()->entitiesDatabase = database;
        Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        Engine::GameObject* hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        auto* scaler = hud->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920, 1080});
        scaler->SetMatchWidthOrHeight(0.5f);
        // The loader comes first, as in the game's scene, so the fairies hook into its build.
        if (withLoader) loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
        FairiesController::AddTo(*hud);
    }

    // Opens the scene through the start-up and its faded change, then switches grabbing on.
    void Open(const std::string& scene) {
        StartIn("Startup", scene);
        for (int i = 0; i < 400 && (Engine::SceneManager::Current().ActiveSceneName() != scene || Scenes().IsChangingScene());
             ++i)
            Frames(1);
        ASSERT_EQ(Engine::SceneManager::Current().ActiveSceneName(), scene);
        controller = FairiesController::Instance();
        ASSERT_NE(controller, nullptr);
        Game::Grabber::Instance()->SetActive(true);
        Game::Grabber::Instance()->onMovedAndReleased.Add([this](Game::Entity& e) {
            releases.push_back(e.InstanceId());
            releaseTime = Engine::Time::time();
        });
        controller->onFairyFound.Add([this](Game::Entity& e) {
            found.push_back(e.InstanceId());
            foundTime = Engine::Time::time();
        });
    }

    // A forest item of the pack at a point, with an instance id of its own.
    Game::Entity* Place(const char* definition, Vec2 at, const std::string& instanceId) {
        auto d = Engine::Assets::Load<Game::EntityDefinition>(definition);
        EXPECT_TRUE(d) << definition;
        if (!d) return nullptr;
        Game::Entity* item = Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        if (item) item->SetInstanceId(instanceId);
        return item;
    }

    void SetupFairies(std::vector<std::string> ids, std::vector<std::string> alreadyFound = {}) {
        Project::SavingSystem::HiddenFairiesData data;
        data.instanceGuids = std::move(ids);
        Project::SavingSystem::LevelProgressData progress;
        progress.foundFairiesInstanceGuids = std::move(alreadyFound);
        controller->Setup(data, progress);
    }

    // ---- a finger ----
    Engine::ScriptedInput& script() { return Engine::InputSystem::Current().script(); }
    static Vec2 ScreenOf(Vec2 worldPoint) { return Engine::Camera::Main()->WorldToScreenPoint({worldPoint, 0}).xy(); }
    std::int64_t Now() { return world.clock().frameCount; }
    void Step() { world.Step(kStep); }
    void StepFor(float seconds) {
        const double until = Engine::Time::time() + seconds;
        while (Engine::Time::time() < until) Step();
    }
    // The middle of the item's grab shape: where a finger lands on it.
    static Vec2 Middle(Game::Entity& item) {
        const Game::GrabCollider* grab = item.Grabbable() ? item.Grabbable()->GrabCollider() : nullptr;
        const Engine::Collider2D* shape = grab ? grab->Collider() : nullptr;
        return shape ? shape->WorldBounds().center.xy() : item.transform().position().xy();
    }

    // A quick tap on the item.
    void Tap(Game::Entity& item) {
        const Vec2 at = ScreenOf(Middle(item));
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, at);
        script().Finger(Now() + 2, 0, Engine::TouchPhase::Up, at);
        for (int i = 0; i < 8; ++i) Step();
    }
    // Holds the item until it is picked up, carries it by `by` and lets go; steps until the
    // grabber reports the put-down. False when it never came.
    bool Carry(Game::Entity& item, Vec2 by) {
        const std::size_t before = releases.size();
        const Vec2 from = Middle(item);
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, ScreenOf(from));
        for (int i = 0; i < 40 && !Game::Grabber::Instance()->IsGrabbing(); ++i) Step();
        if (!Game::Grabber::Instance()->IsGrabbing()) return false;
        // Held past the drag delay, so the item follows the finger before it lifts.
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Move, ScreenOf(from + by));
        script().Finger(Now() + 12, 0, Engine::TouchPhase::Up, ScreenOf(from + by));
        for (int i = 0; i < 40 && releases.size() == before; ++i) Step();
        return releases.size() > before;
    }

    // The flying fairy out of its pool, or null.
    static Game::Fairies::FairyInstanceController* Flying() {
        return Engine::FindObjectOfType<Game::Fairies::FairyInstanceController>();
    }
    static std::string CounterText() {
        auto* display = Engine::FindObjectOfType<Game::Fairies::FairyAmountDisplay>();
        return display && display->label ? display->label->text() : std::string("<no counter>");
    }
    static int Markers() {
        return static_cast<int>(Engine::FindObjectsOfType<Game::Fairies::FairyObjectVisuals>().size());
    }

    std::shared_ptr<Game::EntitiesDatabase> database;
    std::shared_ptr<Game::Audio::AudioSettingsConfiguration> audio =
        std::make_shared<Game::Audio::AudioSettingsConfiguration>();
    FairiesController* controller = nullptr;
    bool withLoader = false;
    Game::LevelEditor::LevelLoader* loader = nullptr;
    std::vector<std::string> releases, found;
    double releaseTime = -1, foundTime = -1;
};

}  // namespace FairiesTest
