// A snap completed in the real play scene of a story level, drawn at the moment of the
// completion (3.5 s into the sequence) into the test output for a look by eye: the snap's big
// preview on the left, the player's photo on the right at full size, gameplay input held.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "tests/app/GameSceneFixture.h"
#include "world/grabbing/Grabber.h"

namespace {

using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Game::UI::PhotoSets::PhotoSetElementView;
using Game::UI::PhotoSets::PhotoSetsListTemplates;

class SnapCompletionScreenshot : public GameSceneFixture {};

TEST_F(SnapCompletionScreenshot, TheCompletedSnapStandsBesideThePhoto) {
    ASSERT_TRUE(StartGameInLevel("Forest_02", [] {
        const Game::Grabber* grabber = Game::Grabber::Instance();
        return grabber && grabber->IsGrabbingActive();
    })) << "the level scene did not open";
    PhotoSetsManager* manager = PhotoSetsManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->PhotoSets().empty());
    ASSERT_TRUE(manager->photoSetsListController);
    RuntimePhotoSet* snap = manager->PhotoSets().front().get();
    ASSERT_NE(snap->Thumbnail(), nullptr);

    // The player's photo as the snap camera leaves it: a small card on the preview's canvas
    // showing the same arrangement.
    Engine::GameObject* previewRoot =
        &manager->photoSetsListController->PhotoSetPreviewTransform()->transform().parent()->gameObject();
    Engine::GameObject* card = Engine::GameObject::Create("Photo", &previewRoot->transform());
    card->AddComponent<Engine::RectTransform>()->SetSizeDelta(PhotoSetsListTemplates::kBigCardSize);
    PhotoSetElementView* view = PhotoSetsListTemplates::BuildBigCard(*card);
    auto photo = std::make_shared<RuntimePhotoSet>();
    photo->SetThumbnail(snap->Thumbnail());
    photo->SetThumbnailUnmasked(snap->ThumbnailUnmasked());
    view->Init(photo.get());
    card->transform().SetLocalScale({0.3f, 0.3f, 0.3f});

    int completions = 0;
    auto counted = manager->onPhotoSetCompleted.Subscribe([&](RuntimePhotoSet*, Engine::Vec3) { ++completions; });
    ASSERT_TRUE(manager->CompleteProcess(snap, card));
    Frames(210);  // 3.5 s
    EXPECT_EQ(completions, 1);
    auto* input = Game::Global::Get<Game::InputController>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->IsActive());
    Shot("snap_completion_3_5s.png");

    Frames(300);  // past 8.2 s
    EXPECT_TRUE(input->IsActive());
}

}  // namespace
