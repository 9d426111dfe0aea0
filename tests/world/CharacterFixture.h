#pragma once
// The screen characters of the content pack in a level-like scene: the input service, a main
// camera of orthographic size 5 at the origin over a 1280x720 screen, a heads-up canvas with
// the two markers, the main character, the guide and the mentor built from their templates,
// and the window templates. Frames are 1/16 s unless a case steps its own.
#include <gtest/gtest.h>

#include "core/modals/ModalWindowCharacters.h"
#include "core/modals/ModalWindowTemplates.h"
#include "engine/anim/AnimationAssetKinds.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/input/InputControllerFixture.h"
#include "world/characters/CharacterTemplates.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MainCharacterTargetPoint.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraCharacterTargetPoint.h"
#include "world/characters/TazmiraController.h"

struct CharacterFixture : InputControllerFixture {
    Engine::Camera* camera = nullptr;
    Engine::GameObject* hud = nullptr;

    void SetUp() override {
        InputControllerFixture::SetUp();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::RegisterAnimationAssetKinds();
        Engine::RegisterAnimatedSpriteProperties();
        Game::RegisterCharacterAssetKinds();
        Game::CharacterTemplates::RegisterAll();
        Game::RegisterModalWindowTemplates();

        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5);

        hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>();
        auto* scaler = hud->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920, 1080});
        scaler->SetMatchWidthOrHeight(0.5f);
    }
    void TearDown() override {
        Game::ModalWindowCharacters::ClearAll();
        Engine::Assets::SetRoot("");
    }

    // The characters placed on the canvas, laid out, through their first frame.
    void PlaceCharacters(bool autoUpdate = true) {
        Game::CharacterTemplates::PlaceInScene(*hud, autoUpdate);
        Engine::Canvas::ForceUpdateCanvases();
        Frame();
    }
    Game::MainCharacterController* Main() const { return Game::MainCharacterController::Instance(); }
    Game::TazmiraController* Guide() const { return Game::TazmiraController::Instance(); }
    Game::MentorController* Mentor() const { return Game::MentorController::Instance(); }

    Engine::Vec2 OnScreen(Engine::Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
    // World units to pixels at the current zoom.
    float PixelsPerUnit() const { return 720.0f / (2 * camera->orthographicSize()); }
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) world.Step(dt);
    }
};
