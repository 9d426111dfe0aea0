#pragma once
// A play scene for the snap cameras, opened through the start-up so the global services (input,
// fader) exist: the main camera (orthographic size 5 over a 1280 x 720 screen), the live item
// registry with the pack's forest items, a heads-up canvas, and whatever camera the case adds
// through `addCamera`. Stepped in 32nds of a second, exact in binary, so the shot's moments
// (0.1, 0.2, 0.4 s) fall between frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/startup/SpineFixture.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/colliders/PlacementAreaCollider.h"

namespace SnapCameraTest {

using Engine::Vec2;
using Engine::Vec3;

class SnapCameraFixture : public SpineFixture {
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
        world.scenes().Register("Game_Loader", [this](Engine::Scene&) { BuildScene(); });
    }
    void TearDown() override {
        Engine::Assets::SetRoot("");
        SpineFixture::TearDown();
    }

    virtual void BuildScene() {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
        Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>()->entitiesDatabase = database;
        hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        if (addCamera) addCamera(*hud);
    }

    void Open() {
        StartIn("Startup", "Game_Loader");
        for (int i = 0; i < 400 && (Engine::SceneManager::Current().ActiveSceneName() != "Game_Loader" ||
                                    Scenes().IsChangingScene());
             ++i)
            Step();
        ASSERT_EQ(Engine::SceneManager::Current().ActiveSceneName(), "Game_Loader");
    }

    // A forest item of the pack at a point on the ground.
    Game::Entity* Place(const char* definition, Vec2 at) {
        auto d = Engine::Assets::Load<Game::EntityDefinition>(definition);
        EXPECT_TRUE(d) << definition;
        return d ? Game::InstancedEntities::CreateNewEntity(d, {at, 0}) : nullptr;
    }
    // child stands in parent's first placement area, at a point local to it.
    static void PutOn(Game::Entity& child, Game::Entity& parent, Vec2 local) {
        ASSERT_FALSE(parent.PlacementAreaColliders().empty());
        Game::PlacementAreaCollider* area = parent.PlacementAreaColliders().front().Get();
        ASSERT_NE(area, nullptr);
        child.Grabbable()->SetLocation(*area);
        child.Grabbable()->SetReleased();
        child.transform().SetLocalPosition({local, 0});
    }

    void Step() { world.Step(kStep); }
    void StepFor(float seconds) {
        const double until = Engine::Time::time() + seconds;
        while (Engine::Time::time() < until - 1e-9) Step();
    }

    // The bodies of the toasts shown so far that are still up.
    static std::vector<std::string> ToastBodies() {
        std::vector<std::string> bodies;
        for (auto* toast : Engine::FindObjectsOfType<Game::ToastModalWindow>())
            if (auto* text = toast->bodyText.Get()) bodies.push_back(text->text());
        return bodies;
    }
    static std::string Term(const char* category, const char* key) {
        return Engine::Localization::Instance().Find(std::string(category) + "/" + key).value_or(key);
    }

    std::function<void(Engine::GameObject& hud)> addCamera;
    std::shared_ptr<Game::EntitiesDatabase> database;
    Engine::GameObject* hud = nullptr;
};

}  // namespace SnapCameraTest
