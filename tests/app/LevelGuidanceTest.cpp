// The level's guidance in the real play scene, on a hidden window: the first story level from
// its load to the level-name banner, the welcome message after it, and the tutorial's steps at
// their moments of play, played with a scripted finger; another story level's objective badge
// popping. Pictures of the banner, the welcome message and a badge go into the tests' output,
// at 1280 x 720 and at a phone's 844 x 390.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowButton.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/scenes/Fader.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/indicators/CompletedObjectiveUI.h"
#include "level/indicators/LevelNameIntroDisplay.h"
#include "level/loading/LevelLoader.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/tutorials/TutorialsController.h"
#include "meta/leveltutorials/FollowFirstFairy.h"
#include "core/saving/SaveProgressManager.h"
#include "tests/app/GameSceneFixture.h"
#include "world/colliders/GrabCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace {

using Engine::Vec2;
using Game::Entity;
using Game::TutorialPopUpController;
using Game::Tutorials::TutorialsController;
using Game::UI::Common::LevelNameIntroDisplay;

template <int W, int H>
class GuidanceFixture : public GameSceneFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("level guidance", W, H); }

    void Open(const char* level) {
        ASSERT_TRUE(StartGameInLevel(level, [] {
            const auto* loader = Game::LevelEditor::LevelLoader::Instance();
            return loader && loader->CurrentLevelData() && !loader->IsLoading();
        })) << "the level scene did not open";
        banner = Engine::FindObjectOfType<LevelNameIntroDisplay>(true);
        ASSERT_NE(banner, nullptr) << "in " << Engine::SceneManager::Current().ActiveSceneName();
    }
    // Steps until `done` holds; false when it did not within the seconds.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kDt) Frame();
        return done();
    }
    static TutorialPopUpController* Step(const std::string& name) {
        for (auto* step : Engine::FindObjectsOfType<TutorialPopUpController>(true))
            if (step->gameObject().GetName() == name) return step;
        return nullptr;
    }
    static float CoverAlpha() { return Game::Global::Get<Game::Fader>()->Alpha(); }

    // A finger's tap on a UI rectangle's middle.
    void TapUi(const Engine::RectTransform& rect) {
        const Engine::Rect r = rect.WorldRect();
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, centre);
        script().Finger(Now() + 3, 0, Engine::TouchPhase::Up, centre);
        Frames(8);
    }
    void TapFirstButton(const Game::SimpleModalWindow& window) {
        ASSERT_FALSE(window.buttons.empty());
        const auto* button = window.buttons.front().Get();
        ASSERT_NE(button, nullptr);
        TapUi(*button->GetComponent<Engine::RectTransform>());
    }

    static Vec2 Screen(Vec2 world) { return Engine::Camera::Main()->WorldToScreenPoint({world, 0}).xy(); }
    static Vec2 Handle(const Entity& e) { return e.Grabbable()->GrabCollider()->Collider()->WorldBounds().center.xy(); }
    static std::vector<Entity*> Items(const std::string& definition) {
        std::vector<Entity*> out;
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (Entity* e = ref.Get(); e && e->Definition() && e->Definition()->AssetName() == definition) out.push_back(e);
        return out;
    }
    // A finger holds the item, carries it by `by` and lets go.
    void Carry(Entity& item, Vec2 by) {
        const Vec2 from = Handle(item);
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, Screen(from));
        Frames(20);
        for (int i = 1; i <= 4; ++i) {
            script().Finger(Now() + 1, 0, Engine::TouchPhase::Move, Screen(from + by * (i / 4.0f)));
            Frames(3);
        }
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Up, Screen(from + by));
        Frames(6);
    }
    void TapItem(const Entity& item) {
        const Vec2 at = Screen(Handle(item));
        script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, at);
        script().Finger(Now() + 3, 0, Engine::TouchPhase::Up, at);
        Frames(8);
    }

    void ShotAt(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{W, H, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, W, H, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
    }

    LevelNameIntroDisplay* banner = nullptr;
};

using LevelGuidanceTest = GuidanceFixture<1280, 720>;
using LevelGuidancePhoneTest = GuidanceFixture<844, 390>;

// Load, banner, welcome, then the steps at their moments: the hidden-objects list when the
// welcome closes, lifting items when that step closes (gone as soon as an item is put down),
// the snap when the hidden objects' message closes, the fairies when the snaps' message
// closes, with the camera turned to the fern and a ring round it, and the tutorial done when
// the fairy is found.
TEST_F(LevelGuidanceTest, TheFirstLevelGuidesFromTheBannerToTheFirstSteps) {
    ASSERT_NO_FATAL_FAILURE(Open("Forest_01"));
    TutorialsController* tutorials = TutorialsController::Instance();
    ASSERT_NE(tutorials, nullptr);
    EXPECT_TRUE(tutorials->IsTutorialActive());
    EXPECT_EQ(banner->label->text(), "A Picnic in the Clearing");

    ASSERT_TRUE(StepUntil([&] { return banner->canvasGroup->alpha() >= 1.0f && CoverAlpha() <= 0.0f; }, 8))
        << "the banner stands fully shown on the uncovered level";
    EXPECT_EQ(tutorials->Window(), nullptr) << "the welcome waits for the banner";
    ShotAt("level_name_banner.png");

    ASSERT_TRUE(StepUntil([&] { return tutorials->Window() != nullptr; }, 4)) << "the welcome follows the banner";
    EXPECT_GT(banner->canvasGroup->alpha(), 0.0f) << "it comes as the banner goes";
    Game::SimpleModalWindow* welcome = tutorials->Window();
    Frames(60);  // its opening animation
    ShotAt("first_level_welcome.png");
    auto* input = Game::Global::Get<Game::InputController>();
    EXPECT_EQ(input->StopKeys(), (std::vector<std::string>{TutorialsController::kWelcomeInputKey}));

    TutorialPopUpController* list = Step("FirstLevel_HiddenObjects");
    TutorialPopUpController* lifting = Step("FirstLevel_MoveObjects");
    ASSERT_TRUE(list && lifting);
    EXPECT_FALSE(list->AlreadyShown());
    TapFirstButton(*welcome);
    ASSERT_TRUE(StepUntil([&] { return list->IsActive(); }, 1)) << "the list's step opens as the welcome closes";
    Frames(60);
    ShotAt("first_level_list_step.png");

    // Its bubble's button closes it; the lifting lesson follows and leaves the level playable:
    // lifting the mushroom by the stump finds it and closes the lesson.
    ASSERT_NE(list->Window(), nullptr);
    list->ForceClose();
    ASSERT_TRUE(StepUntil([&] { return lifting->IsActive(); }, 1));
    Frames(30);
    EXPECT_TRUE(input->StopKeys().empty()) << "the lesson holds no input";
    auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance();
    std::vector<Entity*> mushrooms = Items("Forest_Mushroom");
    ASSERT_EQ(mushrooms.size(), 2u);
    Entity* left = mushrooms[0]->transform().position().x < mushrooms[1]->transform().position().x ? mushrooms[0] : mushrooms[1];
    Entity* right = left == mushrooms[0] ? mushrooms[1] : mushrooms[0];
    Carry(*left, {0.6f, -0.4f});
    EXPECT_FALSE(lifting->IsActive()) << "an item put down ends the lesson";
    EXPECT_EQ(hidden->GetAmountOfHiddenInstancesFound(), 1) << "lifting a hidden object finds it";

    // The other mushroom: the all-found message (the tutorial's, instead of the badge); closing
    // it brings the snap lesson, with the tray's snap still to take.
    ASSERT_TRUE(hidden->RegisterFoundEntity(*right));
    Frames(30);
    ASSERT_NE(hidden->Window(), nullptr);
    TapFirstButton(*hidden->Window());
    TutorialPopUpController* snaps = Step("FirstLevel_Snaps");
    ASSERT_NE(snaps, nullptr);
    ASSERT_TRUE(StepUntil([&] { return snaps->IsActive(); }, 2));
    Frames(60);
    ShotAt("first_level_snaps_step.png");
    snaps->ForceClose();
    Frames(30);

    // The snap taken (as the snap camera does): its message; closing it brings the fairies'
    // lesson, whose button turns the camera to the fern and rings it.
    auto* registry = Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
    ASSERT_NE(registry, nullptr);
    registry->DEBUG_CompleteNextSnap();
    ASSERT_TRUE(StepUntil([&] { return registry->Window() != nullptr; }, 12)) << "the all-snaps message";
    Frames(30);
    TapFirstButton(*registry->Window());
    TutorialPopUpController* fairies = Step("FirstLevel_Fairies");
    ASSERT_NE(fairies, nullptr);
    ASSERT_TRUE(StepUntil([&] { return fairies->IsActive(); }, 2));
    Frames(60);
    fairies->ForceClose();
    Frames(45);  // the camera's turn
    Entity* fern = Items("Forest_Fern").front();
    auto* ring = Engine::FindObjectOfType<Game::Tutorials::FollowFirstFairy>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->fairy.Get(), fern);
    ASSERT_TRUE(ring->ring && ring->ring->activeSelf());
    const Vec2 view = Engine::Camera::Main()->transform().position().xy();
    EXPECT_NEAR(view.x, fern->transform().position().x, 0.5f) << "the camera looks at the fern";
    ShotAt("first_level_fairy_ring.png");

    // Lifting the fern frees the fairy: the ring goes, and the level's tutorial is done.
    Carry(*fern, {0.8f, -0.6f});
    Frames(150);
    EXPECT_FALSE(ring->ring->activeSelf());
    auto* saves = Project::SavingSystem::SaveProgressManager::Instance();
    EXPECT_TRUE(saves->SaveData().tutorials.IsDone(TutorialsController::tutorialKey));
}

// Another story level (no tutorial there): every hidden object found, the badge pops up with
// its bounce.
TEST_F(LevelGuidanceTest, AStoryLevelsBadgePopsWhenItsLastObjectIsFound) {
    ASSERT_NO_FATAL_FAILURE(Open("Forest_02"));
    ASSERT_FALSE(TutorialsController::Instance()->IsTutorialActive());
    auto* badge = Engine::FindObjectOfType<Game::UI::Common::CompletedHiddenObjectiveUI>();
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(StepUntil([&] { return CoverAlpha() <= 0.0f; }, 8));
    EXPECT_FALSE(badge->IsShown());
    auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance();
    for (int i = 0; i < 50 && !hidden->AreAllObjectsFound(); ++i) hidden->DEBUG_FindNextHiddenObject();
    ASSERT_TRUE(hidden->AreAllObjectsFound());
    EXPECT_TRUE(badge->IsShown());
    Frames(24);  // 0.4 s: nearly at its peak
    ShotAt("objective_badge_pop.png");
    Frames(30);
    EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 1e-4f);
    ShotAt("objective_badge_shown.png");
}

// The same indicators on a phone's landscape screen.
TEST_F(LevelGuidancePhoneTest, BannerAndWelcomeFitAPhone) {
    ASSERT_NO_FATAL_FAILURE(Open("Forest_01"));
    ASSERT_TRUE(StepUntil([&] { return banner->canvasGroup->alpha() >= 1.0f && CoverAlpha() <= 0.0f; }, 8));
    ShotAt("level_name_banner_phone.png");
    TutorialsController* tutorials = TutorialsController::Instance();
    ASSERT_TRUE(StepUntil([&] { return tutorials->Window() != nullptr; }, 4));
    Frames(60);
    ShotAt("first_level_welcome_phone.png");
}

}  // namespace
