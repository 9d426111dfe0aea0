/*
 * Runs the closing card of the story and leaves for the main menu. BuildEndingVideo sets up the
 * camera, the localized texts and the component; the component's Start saves that the ending was
 * seen, then starts a routine that waits for the running scene change, holds the card and asks for
 * the next scene.
 */
#include "app/scenes/EndingVideoStandIn.h"

#include "app/templates/UiBuild.h"
#include "core/localization/LocalizedText.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace App {

namespace {

// Null until the global services are ready, so callers must test the result.
Game::SceneController* Scenes() { return Game::Global::IsReady() ? Game::Global::Get<Game::SceneController>() : nullptr; }

}  // namespace

void EndingVideoStandIn::Start() {
    // Recorded at once: a player who quits on this card does not see the redirect again.
    if (auto* manager = Project::SavingSystem::SaveProgressManager::Instance()) {
        manager->SaveData().isStoryModeCompletedVideoSeen = true;
        manager->Save();
    }
    // The lambda must stay without captures: it is a temporary that is gone after this statement,
    // while its coroutine runs on and would read captures that no longer exist.
    leaving = StartRoutine([]() -> Engine::Routine {
        // A change asked for while the change into this scene still runs would be dropped.
        co_await Engine::Until([] {
            const Game::SceneController* scenes = Scenes();
            // With no controller there is no change to wait for, so the wait ends.
            return !scenes || !scenes->IsChangingScene();
        });
        co_await Engine::Seconds(kCardDuration);
        // Looked up again, because the controller may have gone during the two seconds of the
        // card.
        if (Game::SceneController* scenes = Scenes()) scenes->ChangeScene(kOnCompleteSceneName);
    }());
}

void BuildEndingVideo(Engine::Scene&) {
    using Engine::Color;
    using Engine::GameObject;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetBackgroundColor(Color::Black());

    GameObject* canvas = UiBuild::OverlayCanvas("Canvas", 0);
    GameObject* title = UiBuild::Rect("Title", canvas->transform(), {0, 0.5f}, {1, 0.8f});
    // Both labels start empty; their text is to come from the table and key given to
    // LocalizedText.
    UiBuild::Label(*title, "", 110, Color(1.0f, 0.86f, 0.45f), Engine::TextAnchor::MiddleCenter, true);
    title->AddComponent<Project::Localization::LocalizedText>()->Setup("Narrative", "ENDING_TITLE");
    GameObject* body = UiBuild::Rect("Body", canvas->transform(), {0.1f, 0.2f}, {0.9f, 0.5f});
    UiBuild::Label(*body, "", 48, Color(0.96f, 0.94f, 0.86f), Engine::TextAnchor::MiddleCenter);
    body->AddComponent<Project::Localization::LocalizedText>()->Setup("Narrative", "ENDING_BODY");

    GameObject::Create("EndingVideo")->AddComponent<EndingVideoStandIn>();
}

}  // namespace App
