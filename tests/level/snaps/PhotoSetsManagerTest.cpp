// The snap registry in a level scene built by the real loader, with the real snap list and its
// big preview, on a stepped clock: which snap a framed set of items completes, the refusal of a
// completed snap, the completion timeline (input held until 8.2 s, the completion at 3.5 s, the
// all-snaps check at 8 s with and without the first-level tutorial), the player's photo taken
// over into the snap, a scene left or a level rebuilt in mid-sequence, and the developer's
// shortcut.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowButton.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/wallet/Inventory.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pooling/PoolManager.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsBuilder.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "tests/level/loading/LevelLoaderFixture.h"
#include "tests/support/HeadlessDevice.h"
#include "world/entities/InstancedEntities.h"

namespace LevelTest {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Project::SavingSystem::LevelProgressTracker;
using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Game::UI::PhotoSets::PhotoSetElementView;
using Game::UI::PhotoSets::PhotoSetsListController;
using Game::UI::PhotoSets::PhotoSetsListTemplates;

constexpr const char* kMeadow = "00000000-0000-4000-8000-0000000000f1";

PhotoSetData Snap(const char* guid, std::vector<EntityData> entities, int coins = 0) {
    PhotoSetData snap;
    snap.guid = guid;
    snap.description = guid;
    snap.entities = std::move(entities);
    snap.coinsValue = coins;
    return snap;
}

// Two cups a metre apart, a tray further off; snaps over them as asked.
std::shared_ptr<LevelData> CupsLevel(std::vector<PhotoSetData> snaps) {
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kCup, "cup-a", {1, 0}), Item(kCup, "cup-b", {2, 0}), Item(kTray, "tray", {-3, 0})};
    level->photoSets = std::move(snaps);
    return level;
}
PhotoSetData TwoCups(const char* guid) { return Snap(guid, {Item(kCup, "t-cup-1", {0, 0}), Item(kCup, "t-cup-2", {1, 0})}); }
PhotoSetData OneTray(const char* guid) { return Snap(guid, {Item(kTray, "t-tray", {0, 0})}); }

class PhotoSetsManagerTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Engine::Screen::SetFallbackSize(1280, 720);
        Game::RegisterModalWindowTemplates();
        // The input service outlives the level scenes, as in the game.
        input = Engine::GameObject::Create("Input", &Game::Global::Instance()->gameObject().transform())
                    ->AddComponent<Game::InputController>();
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) { BuildLevelScene(); });
    }

    void BuildLevelScene() {
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = database;
        BuildSceneParts();
        Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
        sceneLoader = MakeLoader();
        // Each snap record becomes a live snap with its requirements and pictures, as in play.
        Game::ThumbnailCreatorUtilities::PhotoSetsBuilder::AddTo(sceneLoader.Get());
        panel = PhotoSetsListTemplates::AddTo();
        manager = PhotoSetsManager::AddTo(sceneLoader.Get());
        manager->hooks.isFirstLevelTutorialActive = [this] { return tutorialRuns; };
        manager->hooks.completeSnapsObjective = [this] { Trace("badge"); };
        manager->onUpdated.Add([this] { Trace("updated"); });
        manager->onPhotoSetCompleted.Add([this](RuntimePhotoSet* snap, Vec3) { Trace("completed " + snap->PhotoSetData()->guid); });
        manager->onCongratulationsWindowClose.Add([this] { Trace("closed"); });
        LevelProgressTracker::AddTo();
    }

    void Open(std::shared_ptr<LevelData> level) {
        if (level)
            Configuration().SetOnlineLevel(std::move(level));
        else
            Configuration().SetDesignLevel(Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow"));
        sceneLoader = nullptr;
        Scenes().ChangeScene("Game_Loader");
        for (int i = 0; i < 400 && (Scenes().IsChangingScene() || !sceneLoader || sceneLoader->IsLoading()); ++i)
            world.Step(kDt);
        ASSERT_NE(sceneLoader.Get(), nullptr);
        ASSERT_FALSE(sceneLoader->IsLoading());
        Frames(2);
        trace.clear();
    }
    void Leave() {
        Scenes().ChangeScene("MainMenu_Landscape");
        for (int i = 0; i < 400 && Scenes().IsChangingScene(); ++i) world.Step(kDt);
    }

    void Trace(const std::string& what) { trace.push_back(what); }
    // The time since the sequence started, to the tenth of a second.
    void Mark() { start = Engine::Time::timeAsDouble(); }
    void RunUntil(double secondsSinceStart) {
        while (Engine::Time::timeAsDouble() - start < secondsSinceStart - 1e-4) world.Step(kDt);
    }

    RuntimePhotoSet* SnapOf(const std::string& guid) {
        for (const auto& snap : manager->PhotoSets())
            if (snap->PhotoSetData()->guid == guid) return snap.get();
        return nullptr;
    }
    std::vector<Game::Entity*> Items(std::initializer_list<const char*> ids) {
        std::vector<Game::Entity*> items;
        for (const char* id : ids) items.push_back(Game::InstancedEntities::Get(id));
        return items;
    }
    bool Held(const char* key) const {
        const auto keys = input->StopKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    bool SequenceHeld() const { return Held(PhotoSetsManager::kSequenceInputKey); }
    PhotoSetElementView& Preview() { return *panel.list->Preview(); }
    // The preview is given back: its close button, its touches and the cards' changes.
    bool PreviewFree() {
        return Preview().CloseButtonObject()->activeSelf() && Preview().CanvasGroup()->interactable() &&
               !panel.list->BlockChangeSnap();
    }

    // A photo as the snap camera shows it: a big card below a canvas, with its own pictures.
    std::shared_ptr<RuntimePhotoSet> TakenPhoto(Engine::GameObject*& card) {
        auto* canvas = Engine::GameObject::Create("Photo Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        card = Engine::GameObject::Create("Photo", &canvas->transform());
        card->AddComponent<Engine::RectTransform>();
        PhotoSetElementView* view = PhotoSetsListTemplates::BuildBigCard(*card);
        auto photo = std::make_shared<RuntimePhotoSet>();
        photo->SetThumbnail(Engine::Gfx::Texture::Transparent(16, 16, Engine::Gfx::TextureFilter::Linear));
        photo->SetThumbnailUnmasked(Engine::Gfx::Texture::Transparent(16, 16, Engine::Gfx::TextureFilter::Linear));
        view->Init(photo.get());
        card->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
        return photo;
    }

    PhotoSetsListTemplates::Panel panel;
    PhotoSetsManager* manager = nullptr;
    Game::InputController* input = nullptr;
    bool tutorialRuns = false;
    std::vector<std::string> trace;
    double start = 0;
};

// The first uncompleted snap whose requirements hold is the match, in registration order; a
// completed snap never matches again, is refused by the completion, and is still recognised as
// reproduced.
TEST_F(PhotoSetsManagerTest, MatchesTheFirstUncompletedSnapAndRefusesACompletedOne) {
    Open(CupsLevel({OneTray("tray"), TwoCups("cups-first"), TwoCups("cups-second")}));
    ASSERT_EQ(manager->PhotoSets().size(), 3u);
    RuntimePhotoSet* first = SnapOf("cups-first");
    RuntimePhotoSet* second = SnapOf("cups-second");
    const auto cups = Items({"cup-a", "cup-b"});
    const Vec3 between{1.5f, 0, 0};

    EXPECT_EQ(manager->TryToCompletePhotoSet(cups, between), first);
    EXPECT_FALSE(manager->TryToReCompletePhotoSet(cups, between));
    EXPECT_EQ(manager->TryToCompletePhotoSet(Items({"cup-a"}), between), nullptr);  // one cup short
    EXPECT_EQ(manager->TryToCompletePhotoSet(Items({"tray"}), {-3, 0, 0}), SnapOf("tray"));

    Mark();
    ASSERT_TRUE(manager->CompleteProcess(first, nullptr));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_FALSE(manager->CompleteProcess(first, nullptr));  // a second press changes nothing
    EXPECT_EQ(manager->RunningSequences(), 1);
    EXPECT_EQ(manager->TryToCompletePhotoSet(cups, between), second);
    EXPECT_TRUE(manager->TryToReCompletePhotoSet(cups, between));

    // A snap the registry does not hold is refused too.
    auto stranger = std::make_shared<RuntimePhotoSet>();
    EXPECT_FALSE(manager->CompleteProcess(stranger.get(), nullptr));
    EXPECT_FALSE(manager->AreAllSnapsCompleted());

    RunUntil(9);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "completed cups-first"), 1);
    EXPECT_EQ(manager->RunningSequences(), 0);
}

// A story snap is recorded and paid once, however often it is framed again.
TEST_F(PhotoSetsManagerTest, AStorySnapIsRecordedAndPaidOnce) {
    Open(nullptr);
    RuntimePhotoSet* cup = SnapOf("snap-a");
    ASSERT_NE(cup, nullptr);
    cup->PhotoSetData()->coinsValue = 30;
    const int coins = Game::Global::Get<Game::Inventory>()->Coins();
    Mark();
    ASSERT_TRUE(manager->CompleteProcess(cup, nullptr));
    RunUntil(4);
    EXPECT_FALSE(manager->CompleteProcess(cup, nullptr));
    EXPECT_EQ(manager->TryToCompletePhotoSet(Items({"cup-1"}), {6, 0, 0}), nullptr);
    RunUntil(9);
    EXPECT_EQ(Game::Global::Get<Game::Inventory>()->Coins() - coins, 30);
    const auto record = Save().GetLevelProgress(kMeadow);
    EXPECT_EQ(record->completedSnapsGuids, (std::vector<std::string>{"snap-a"}));
}

// The timeline of the last snap's completion: input and the preview held from the start to
// 8.2 s, the completion at 3.5 s, and at 8 s the badge, or during the first-level tutorial
// the all-snaps message, which holds input until closed and then completes the badge.
TEST_F(PhotoSetsManagerTest, TheLastCompletionFollowsItsTimeline) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "no tutorial");
        tutorialRuns = tutorial;
        Open(CupsLevel({OneTray("tray"), TwoCups("cups")}));
        SnapOf("tray")->SetIsCompleted(true);
        RuntimePhotoSet* cups = SnapOf("cups");
        Mark();
        ASSERT_TRUE(manager->CompleteProcess(cups, nullptr));
        EXPECT_TRUE(SequenceHeld());
        EXPECT_FALSE(PreviewFree());
        EXPECT_TRUE(panel.list->IsBigPreviewOpen());
        EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), cups);
        // Cards cannot replace the snap presented.
        panel.list->OpenPhotoSetPreviewWithData(SnapOf("tray"), {0.5f, 0.5f});
        EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), cups);

        RunUntil(3.4);
        EXPECT_TRUE(trace.empty());
        RunUntil(3.5);
        EXPECT_EQ(trace, (std::vector<std::string>{"completed cups"}));
        RunUntil(7.9);
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_TRUE(SequenceHeld());
        RunUntil(8.0);
        EXPECT_TRUE(SequenceHeld());
        EXPECT_EQ(trace.back(), tutorial ? "completed cups" : "badge");
        EXPECT_EQ(manager->Window() != nullptr, tutorial);
        RunUntil(8.3);
        EXPECT_FALSE(SequenceHeld());
        EXPECT_TRUE(PreviewFree());
        if (!tutorial) continue;

        Frames(3);
        EXPECT_TRUE(Held(PhotoSetsManager::kMessageInputKey));
        Game::SimpleModalWindow* window = manager->Window();
        ASSERT_FALSE(window->buttons.empty());
        window->buttons.front()->OnClick();
        Frames(2);
        EXPECT_EQ(manager->Window(), nullptr);
        EXPECT_FALSE(Held(PhotoSetsManager::kMessageInputKey));
        EXPECT_EQ(trace, (std::vector<std::string>{"completed cups", "closed", "badge"}));
    }
}

// The same scene drawn headless: the snaps' pictures and the player's photo are real textures.
class PhotoSetsManagerDrawnTest : public PhotoSetsManagerTest {
protected:
    static void SetUpTestSuite() { device = TestSupport::OpenHiddenDevice("snaps", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device); }
    void SetUp() override {
        if (!device) GTEST_SKIP() << "no graphics device here";
        PhotoSetsManagerTest::SetUp();
    }
    static inline Engine::Gfx::GraphicsDevice* device = nullptr;
};

// With the player's photo, the photo is placed beside the preview at full size, and from
// 3.5 s on the snap shows the photo's pictures.
TEST_F(PhotoSetsManagerDrawnTest, ThePhotoStandsBesideThePreviewAndItsPicturesGoToTheSnap) {
    Open(CupsLevel({TwoCups("cups")}));
    RuntimePhotoSet* cups = SnapOf("cups");
    const auto template0 = cups->Thumbnail();
    Engine::GameObject* card = nullptr;
    const auto photo = TakenPhoto(card);
    Mark();
    ASSERT_TRUE(manager->CompleteProcess(cups, card));
    RunUntil(0.6);
    EXPECT_EQ(card->transform().localScale(), (Vec3{1, 1, 1}));
    const Vec3 right = PhotoSetsListController::PreviewWorldPoint(PhotoSetsManager::kPhotoViewportPoint);
    const Vec3 left = PhotoSetsListController::PreviewWorldPoint(PhotoSetsManager::kPreviewViewportPoint);
    EXPECT_NEAR(card->transform().position().x, right.x, 1e-3f);
    EXPECT_NEAR(panel.list->PhotoSetPreviewTransform()->transform().position().x, left.x, 1e-3f);
    RunUntil(3.4);
    EXPECT_EQ(cups->Thumbnail(), template0);
    EXPECT_NE(cups->Thumbnail(), photo->Thumbnail());
    RunUntil(3.5);
    EXPECT_EQ(cups->Thumbnail(), photo->Thumbnail());
    EXPECT_EQ(cups->ThumbnailUnmasked(), photo->ThumbnailUnmasked());
    RunUntil(9);
}

// Leaving the scene at any moment of the sequence lets input go, and nothing of the sequence
// runs afterwards; a level rebuild mid-sequence gives back input and the preview at once.
TEST_F(PhotoSetsManagerTest, LeavingOrRebuildingMidSequenceGivesEverythingBack) {
    for (const double leaveAt : {0.0, 0.3, 2.0, 3.6, 4.9}) {
        SCOPED_TRACE(leaveAt);
        Open(CupsLevel({TwoCups("cups")}));
        Mark();
        ASSERT_TRUE(manager->CompleteProcess(SnapOf("cups"), nullptr));
        RunUntil(leaveAt);
        Leave();
        EXPECT_FALSE(SequenceHeld());
        EXPECT_TRUE(input->IsActive());
        const auto before = trace;
        Frames(100);
        EXPECT_EQ(trace, before);
        EXPECT_EQ(PhotoSetsManager::Instance(), nullptr);
    }

    for (const double rebuildAt : {0.3, 4.0}) {
        SCOPED_TRACE(rebuildAt);
        Open(CupsLevel({TwoCups("cups")}));
        Mark();
        ASSERT_TRUE(manager->CompleteProcess(SnapOf("cups"), nullptr));
        RunUntil(rebuildAt);
        trace.clear();
        manager->Clean();
        EXPECT_FALSE(SequenceHeld());
        EXPECT_TRUE(PreviewFree());
        EXPECT_EQ(manager->RunningSequences(), 0);
        EXPECT_EQ(trace, (std::vector<std::string>{"updated"}));
        Frames(100);
        EXPECT_EQ(trace, (std::vector<std::string>{"updated"}));  // no completion, no check
    }
}

// The developer's shortcut completes the next snap without a photo: the preview opens and
// punches, no pictures change, the completion is raised; with every snap completed, nothing.
TEST_F(PhotoSetsManagerTest, DebugCompletesTheNextSnapWithoutAPhoto) {
    Open(CupsLevel({OneTray("tray"), TwoCups("cups")}));
    RuntimePhotoSet* tray = SnapOf("tray");
    const auto picture = tray->Thumbnail();
    Mark();
    manager->DEBUG_CompleteNextSnap();
    EXPECT_TRUE(tray->IsCompleted());
    EXPECT_FALSE(SnapOf("cups")->IsCompleted());
    EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), tray);
    Engine::Transform& preview = panel.list->PhotoSetPreviewTransform()->transform();
    RunUntil(3.5);
    RunUntil(3.6);
    EXPECT_GT(preview.localScale().x, 1.0f);  // the punch
    EXPECT_EQ(tray->Thumbnail(), picture);
    EXPECT_EQ(trace, (std::vector<std::string>{"completed tray"}));
    RunUntil(8.3);

    manager->DEBUG_CompleteNextSnap();
    manager->DEBUG_CompleteNextSnap();
    EXPECT_EQ(manager->RunningSequences(), 1);
    RunUntil(17);
    EXPECT_TRUE(manager->AreAllSnapsCompleted());
    EXPECT_EQ(trace, (std::vector<std::string>{"completed tray", "completed cups", "badge"}));
}

// Registration: Add and Remove raise onUpdated (Remove also for a snap it does not hold), Clean
// once per snap; a level without snaps has them all completed.
TEST_F(PhotoSetsManagerTest, RegistrationRaisesOnUpdated) {
    Open(CupsLevel({}));
    EXPECT_TRUE(manager->AreAllSnapsCompleted());
    auto a = std::make_shared<RuntimePhotoSet>();
    auto b = std::make_shared<RuntimePhotoSet>();
    manager->Add(a);
    manager->Add(b);
    manager->Add(a);
    manager->Remove(b.get());
    manager->Remove(b.get());
    EXPECT_EQ(manager->PhotoSets().size(), 2u);
    EXPECT_EQ(manager->ElementsData().size(), 2u);
    EXPECT_EQ(manager->ElementsData().front(), a.get());
    manager->Clean();
    EXPECT_TRUE(manager->PhotoSets().empty());
    EXPECT_EQ(trace, std::vector<std::string>(7, "updated"));
}

}  // namespace
}  // namespace LevelTest
