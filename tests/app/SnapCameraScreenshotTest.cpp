// The snap camera in the real play scene of the first story level, drawn headless for a look
// by eye: the camera opened from its heads-up button and laid over the tea tray on the picnic
// table (the level's snap, already arranged), then the shot, with the player's photo beside the
// snap in the completion sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/saving/SaveCore.h"
#include "core/saving/SaveData.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "level/snapcamera/CompleteSnapController.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "level/tutorials/TutorialsController.h"
#include "tests/app/GameSceneFixture.h"
#include "world/camera/CameraInput.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Game::PhotoSets::CompleteSnapController;
using Game::ThumbnailCreatorUtilities::PhotoSetsManager;

class SnapCameraScreenshotTest : public GameSceneFixture {
protected:
    static Game::Entity* Item(const std::string& definition) {
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (Game::Entity* e = ref.Get(); e && e->Definition() && e->Definition()->AssetName() == definition) return e;
        return nullptr;
    }
    void StepFor(float seconds) {
        const double until = Engine::Time::time() + seconds;
        while (Engine::Time::time() < until - 1e-9) Frame();
    }
};

TEST_F(SnapCameraScreenshotTest, TheCameraFramesTheTeaTrayAndItsPhotoShowsBesideTheSnap) {
    // A player who has been taught already: no welcome message or lesson over the pictures.
    Project::SavingSystem::SaveData taught;
    taught.tutorials.doneTutorialsList = {Game::Tutorials::TutorialsController::tutorialKey,
                                          Game::Tutorials::TutorialsController::welcomeMessageKey};
    const std::string file =
        Project::SavingSystem::SaveCore::GetAsPlatformPath(Project::SavingSystem::SaveProgressManager::SaveFilePath());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(Project::SavingSystem::SaveCore::Write(taught, Project::SavingSystem::SaveProgressManager::SaveFilePath()));
    ASSERT_TRUE(StartGameInLevel("Forest_01", [] {
        const PhotoSetsManager* registry = PhotoSetsManager::Instance();
        return registry && !registry->PhotoSets().empty() && registry->PhotoSets().front()->IsFinished();
    })) << "the level and its snap were not built";
    PhotoSetsManager* registry = PhotoSetsManager::Instance();
    const auto snap = registry->PhotoSets().front();
    Game::Entity* tray = Item("Forest_Tray");
    ASSERT_NE(tray, nullptr);
    auto* camera = Engine::FindObjectOfType<CompleteSnapController>(true);
    ASSERT_NE(camera, nullptr);

    // The view on the tray once the level's name has gone, then the camera from its button.
    Game::CameraInput::Instance()->LookAt(tray->transform().position(), 0.2f);
    StepFor(4.5f);
    Engine::GameObject* button = Engine::FindGameObject("Snap Camera Button");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::Button>()->Click();
    StepFor(0.6f);
    ASSERT_TRUE(camera->IsOpen());
    const auto framed = camera->LiveEntitiesInsideFrame();
    EXPECT_NE(std::find(framed.begin(), framed.end(), tray), framed.end()) << "the tray is in the frame";
    Shot("snapcamera_framing.png");

    camera->takeSnapButton.Get()->Click();
    EXPECT_EQ(camera->CompletedPhotoSet, snap);
    StepFor(3.6f);
    EXPECT_TRUE(snap->IsCompleted());
    Shot("snapcamera_photo_beside_snap.png");
    StepFor(5.5f);
    EXPECT_FALSE(camera->IsOpen());
}

}  // namespace
