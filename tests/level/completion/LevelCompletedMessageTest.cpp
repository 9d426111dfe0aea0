// The level-completed popup in a play scene over the test level "Meadow" (two hidden objects,
// one fairy; its snaps have no registry here, so they never hold the level back): shown 3 s
// after the last find, once per scene, only in play; its confirm button for a story level with
// a next level (open or locked), the last main level, an extra and an own level; its other
// button and a back press leave the player in the level; the main story's completion flag.
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/platform/Achievements.h"
#include "core/platform/IAchievementsHandler.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pooling/PoolManager.h"
#include "level/completion/LevelCompletedMessage.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/loading/LoadLevelWithGuid.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/stores/LevelSaveManagement.h"
#include "world/grabbing/Grabber.h"

namespace LevelTest {
namespace {

using Game::LevelEditor::DesignedLevelMetaData;
using Game::LevelEditor::DesignedLevelType;
using Game::LevelEditor::LevelsDatabase;
using Game::Scripts::HiddenSystem::HiddenObjectsController;
using Game::Tutorials::LevelCompletedMessage;

// These ids must match the test assets. Meadow's saved progress is looked up by the first, the
// level opened after it is compared with the second, and the third is given by ConfirmTest to the
// player's own copy of Meadow.
constexpr const char* kMeadowGuid = "00000000-0000-4000-8000-0000000000f1";
constexpr const char* kBrookGuid = "00000000-0000-4000-8000-0000000000f2";
constexpr const char* kOwnGuid = "00000000-0000-4000-8000-0000000000c1";

// The order of the names is the order of play: whichever name comes last is the level with no next
// one.
std::shared_ptr<LevelsDatabase> List(std::vector<std::string> names) {
    auto list = std::make_shared<LevelsDatabase>();
    for (auto& name : names) list->levels.emplace_back(std::move(name));
    return list;
}

// No texts are loaded in these tests, so a label shows this fallback with its key. Comparing
// against it therefore checks which key the popup chose.
std::string Missing(const char* key) { return std::string("No translation found for key: ") + key; }

class CompletionFixture : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Engine::Screen::SetFallbackSize(1280, 720);
        Game::RegisterModalWindowTemplates();
        // The objectives service below the global object.
        auto* objectivesObject = Engine::GameObject::Create("Objectives", &Game::Global::Instance()->transform());
        // Kept in a member because tests swap its level list after SetUp, before they open the
        // scene.
        objectives = objectivesObject->AddComponent<Game::LevelObjectives::LevelObjectivesController>();
        // Both play scenes get the same parts, so a test that opens the editor differs from one in
        // play by the scene alone.
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) { BuildPlayScene(); });
        // Empty scenes are enough here: the tests only check that a change arrives at the right
        // name.
        for (const char* name : {"Menu_Extras", "Video_Ending"}) world.scenes().Register(name, [](Engine::Scene&) {});
    }
    // Runs again on every change to a play scene, so registry, sceneLoader and message then point
    // at the new scene's objects. After the confirm button has opened the next level, sceneLoader
    // is already that level's loader.
    void BuildPlayScene() {
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = database;
        BuildSceneParts();
        Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
        Engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
        Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        Engine::GameObject::Create("LoadLevelWithGuid")->AddComponent<Game::LevelEditor::LoadLevelWithGuid>();
        sceneLoader = MakeLoader();
        Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(sceneLoader.Get());
        Engine::GameObject* hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        Game::Fairies::FairiesController::AddTo(*hud);
        Project::SavingSystem::LevelProgressTracker::AddTo();
        message = LevelCompletedMessage::AddTo();
        // The lists are read from the fixture while the scene is being built. A test that wants
        // another order must replace mainList before Open(); a later change would not reach this
        // message.
        message->levelsMainDatabase = mainList;
        message->levelsExtrasDatabase = extrasList;
    }

    // Opens the scene (after a first change, so that there is a scene to go back to).
    void Open(const char* scene = "Game_Loader") {
        Scenes().ChangeScene("MainMenu_Landscape");
        Settle();
        Scenes().ChangeScene(scene);
        Settle();
        Frames(1);
    }
    void Settle() {
        // Waits for the scene change and then for the level load. The loader is tested first
        // because no play scene may have been built yet. The limit of 400 steps keeps a load that
        // never ends from hanging the run; the caller's own checks then fail instead.
        for (int i = 0; i < 400 && (Scenes().IsChangingScene() || (sceneLoader && sceneLoader->IsLoading())); ++i)
            world.Step(kDt);
    }
    // Adding a half rounds to the nearest whole frame. Without it a quotient of 99.99 would be cut
    // to 99 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // The default ids are three items but two kinds of hidden object, the cup twice and the tray
    // once, which is why the saved progress later holds two records.
    void FindAllHidden(const std::vector<std::string>& ids = {"cup-1", "cup-on-table", "tray-1"}) {
        for (const auto& id : ids) {
            Game::Entity* item = Game::InstancedEntities::Get(id);
            ASSERT_NE(item, nullptr) << id;
            // Reports the find straight to the controller, with no grabbing involved. The
            // assertion above leaves this helper alone on failure, not the test that called it.
            HiddenObjectsController::Instance()->RegisterFoundEntity(*item);
        }
    }
    // The fairy found as if her item had been moved, and her flight to the counter over.
    void FindFairy() {
        Game::Fairies::FairiesController::Instance()->DEBUG_FoundNextFairy();
        Seconds(2);
    }
    // Null before the popup opens and again once it has closed, so tests use it both to wait for
    // the popup and to see it gone.
    Game::SimpleModalWindow* Popup() { return message ? message->Window() : nullptr; }
    static std::vector<std::string> Labels(const Game::SimpleModalWindow& w) {
        std::vector<std::string> out;
        for (const auto& b : w.buttons) out.push_back(b->text->text());
        return out;
    }
    void PressBack() {
        // The key goes down on the next frame and up on the one after. Four frames are then run,
        // so both events have been played when this returns.
        const auto now = world.clock().frameCount;
        Engine::InputSystem::Current().script().Key(now + 1, SDL_SCANCODE_ESCAPE, true).Key(now + 2, SDL_SCANCODE_ESCAPE,
                                                                                         false);
        Frames(4);
    }
    // Returns the loaded asset itself when its type already fits. For another type it changes a
    // copy, because the loaded asset is shared with whoever loads the same name.
    std::shared_ptr<DesignedLevelMetaData> Story(const char* name, DesignedLevelType type = DesignedLevelType::Main) {
        auto level = Engine::Assets::Load<DesignedLevelMetaData>(name);
        if (type == level->LevelType()) return level;
        auto copy = std::make_shared<DesignedLevelMetaData>(*level);
        copy->levelType = type;
        return copy;
    }

    Engine::LogCapture quiet;  // no audio or texts here: sounds and terms only log
    // Meadow has a next level by default; tests that need it to be the last one put in their own
    // list.
    std::shared_ptr<LevelsDatabase> mainList = List({"Meadow", "Brook"});
    // Meadow alone, so played as an extra it is the last extra whatever the main list says.
    std::shared_ptr<LevelsDatabase> extrasList = List({"Meadow"});
    Game::LevelObjectives::LevelObjectivesController* objectives = nullptr;
    Engine::Ref<LevelCompletedMessage> message;
};

// Decides how the level is configured: Story and Extra go in as a designed level of the matching
// type, Own as a level saved to the player's store first.
enum class Kind { Story, Extra, Own };

struct ConfirmCase {
    const char* name;
    Kind kind;
    std::vector<std::string> mainList;
    // Objectives needed to unlock Brook: 0 leaves it open, 99 is more than Meadow can give and
    // keeps it locked.
    int brookRequires;
    std::string header;
    std::string body;
    std::string confirmLabel;
    std::string sceneAfter;
    std::string levelAfter;  // the story level configured for the next scene ("" for none)
    // Expected right after the level has opened, before anything is found.
    bool storyCompleted;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ConfirmTest : public CompletionFixture, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, PopupAndItsWayOn) {
    const ConfirmCase& c = GetParam();
    // Must come before Open(), which hands this list to the popup. The objectives service gets the
    // same list, so that both agree on which level follows.
    mainList = List(c.mainList);
    objectives->levelsDatabase = mainList;
    // Works because loading Brook again later gives this same object. Every case sets the number,
    // 0 included.
    Engine::Assets::Load<DesignedLevelMetaData>("Brook")->requireAmountOfObjectivesToUnlock = c.brookRequires;
    if (c.kind == Kind::Own) {
        // The own level is Meadow's data under another id. It has to be in the store before the
        // scene opens, since the configuration receives just its metadata.
        auto meta = std::make_shared<LevelMetaData>();
        meta->guid = kOwnGuid;
        const auto level = Story("Meadow")->GetLevelData();
        ASSERT_TRUE(Game::Global::Get<Game::LevelEditor::LevelSaveManagement>()->Save(meta, *level, true));
        Configuration().SetLevelMetaData(*meta, false);
    } else {
        Configuration().SetDesignLevel(Story("Meadow", c.kind == Kind::Extra ? DesignedLevelType::Extras
                                                                             : DesignedLevelType::Main));
    }
    Open();
    ASSERT_EQ(sceneLoader->IsDesignedLevel(), c.kind != Kind::Own);
    // Entering the last main level records the story as completed at once.
    EXPECT_EQ(Save().isBaseStoryModeCompleted, c.storyCompleted);

    FindAllHidden();
    FindFairy();
    // FindFairy() has already run 2 s for the flight, so this point is about 4.8 s after the fairy
    // was reported. That no popup is up yet shows that the delay does not count from the report.
    Seconds(LevelCompletedMessage::kPopupDelay - 0.2f);
    EXPECT_EQ(Popup(), nullptr) << "not before 3 s";
    // Moves from 0.2 s before the delay's end to 0.2 s after it, which leaves room for frame
    // rounding on both sides.
    Seconds(0.4f);
    Game::SimpleModalWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->headerText->text(), c.header);
    EXPECT_EQ(popup->bodyText->text(), c.body);
    // Button 0 stays in the level and button 1 is the confirm button. The count is asserted
    // because both are indexed below.
    ASSERT_EQ(popup->buttons.size(), 2u);
    EXPECT_EQ(popup->buttons[0]->ButtonType, Game::ModalButtonType::Danger);
    EXPECT_EQ(popup->buttons[1]->ButtonType, Game::ModalButtonType::Normal);
    EXPECT_EQ(Labels(*popup)[1], c.confirmLabel);

    Seconds(0.5f);
    popup->buttons[1]->Click();
    Settle();
    EXPECT_EQ(world.scenes().ActiveSceneName(), c.sceneAfter);
    // An own level is not stored under Meadow's id, so there would be no such record to read.
    if (c.kind != Kind::Own) {
        EXPECT_EQ(Save().GetLevelProgress(kMeadowGuid)->hiddenObjectsFoundData.size(), 2u) << "saved before leaving";
    }
    if (!c.levelAfter.empty()) {
        // When the next level opens, the scene name is Game_Loader before and after the click. The
        // level's id is what proves that the player has moved on.
        ASSERT_TRUE(sceneLoader && sceneLoader->CurrentDesignedLevelMetaData());
        EXPECT_EQ(sceneLoader->CurrentDesignedLevelMetaData()->Guid(), c.levelAfter);
    }
}

// Meadow is the level played in every row. In the extra's row the main list still has Brook after
// Meadow, yet the popup must treat Meadow as the last, as the extras list does. In the own level's
// row Meadow is the last main level, yet the story must not count as completed.
INSTANTIATE_TEST_SUITE_P(
    Levels, ConfirmTest,
    ::testing::Values(
        ConfirmCase{"NextStoryLevelOpen", Kind::Story, {"Meadow", "Brook"}, 0, Missing("LEVEL_FULLY_COMPLETED_TITLE"),
                    Missing("LEVEL_FULLY_COMPLETED_BODY"), Missing("LEVEL_COMPLETED_NEXT"), "Game_Loader", kBrookGuid,
                    false},
        ConfirmCase{"NextStoryLevelLocked", Kind::Story, {"Meadow", "Brook"}, 99,
                    Missing("LEVEL_FULLY_COMPLETED_TITLE"), Missing("LEVEL_FULLY_COMPLETED_BODY"),
                    Missing("MENU_COMMON_MAIN_MENU"), "MainMenu_Landscape", "", false},
        // The main menu plays the ending first once the story is completed.
        ConfirmCase{"LastMainLevel", Kind::Story, {"Brook", "Meadow"}, 0, Missing("MENU_COMMON_CONGRATULATIONS"),
                    Missing("LEVEL_LAST_COMPLETED_BODY"), Missing("MENU_COMMON_MAIN_MENU"), "Video_Ending", "", true},
        ConfirmCase{"LastExtra", Kind::Extra, {"Meadow", "Brook"}, 0, Missing("MENU_COMMON_CONGRATULATIONS"),
                    Missing("LEVEL_LAST_COMPLETED_BODY"), Missing("MENU_COMMON_EXTRAS"), "Menu_Extras", "", false},
        ConfirmCase{"OwnLevel", Kind::Own, {"Meadow"}, 0, Missing("MENU_COMMON_CONGRATULATIONS"),
                    Missing("LEVEL_CUSTOM_COMPLETED_BODY"), Missing("MENU_COMMON_BACK"), "MainMenu_Landscape", "",
                    false}));

TEST_F(CompletionFixture, EveryGoalMustBeMetAndThePopupComesOncePerScene) {
    Configuration().SetDesignLevel(Story("Meadow"));
    Open();
    FindAllHidden({"cup-1", "tray-1"});
    FindFairy();
    // Longer than the popup's delay of 3 s, so a popup started by the incomplete finds would be up
    // by now.
    Seconds(4);
    EXPECT_EQ(Popup(), nullptr) << "a cup is still hidden";
    FindAllHidden({"cup-on-table"});
    Seconds(4);
    Game::SimpleModalWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const auto input = Engine::FindObjectOfType<Game::InputController>();
    // The stay button only closes: the player is still in the level.
    popup->buttons[0]->Click();
    // Time for the window to close; after that Popup() must be null and input active again.
    Seconds(1.5f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(input->IsActive());
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Game_Loader");
    // A later completion event in the same scene shows nothing again.
    HiddenObjectsController::Instance()->onAllHiddenObjectsFound.Invoke();
    // The event was raised by hand, with all goals still met. Waiting past the delay again shows
    // that the popup is held back and not merely late.
    Seconds(4);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(CompletionFixture, ABackPressClosesThePopupAndTakesTheToken) {
    Configuration().SetDesignLevel(Story("Meadow"));
    Open();
    FindAllHidden();
    FindFairy();
    Seconds(3.5f);
    ASSERT_NE(Popup(), nullptr);
    const auto input = Engine::FindObjectOfType<Game::InputController>();
    int laterScreens = 0;
    // Stands in for a screen that also listens for back. ConsumeBack() gives the token to one
    // taker, so the counter stays 0 if the popup took it. The callback refers to locals and is
    // good only while this test body runs.
    input->onBack.Add([&] {
        if (input->ConsumeBack()) ++laterScreens;
    });
    PressBack();
    Seconds(1.5f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(laterScreens, 0);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Game_Loader");
}

TEST_F(CompletionFixture, NothingIsAnnouncedOutsidePlay) {
    Configuration().SetDesignLevel(Story("Meadow"));
    Open("Game_Editor");
    FindAllHidden();
    HiddenObjectsController::Instance()->onAllHiddenObjectsFound.Invoke();
    Seconds(4);
    EXPECT_EQ(Popup(), nullptr);
    // The popup's one showing for this scene must not be used up either.
    EXPECT_FALSE(message->AlreadyShown());
}

// Writes down every achievement reported.
class RecordingAchievements : public Game::IAchievementsHandler {
public:
    bool IsUnlocked(const std::string& id) override { return unlocked.count(id) > 0; }
    // A set, so an achievement reported again with later finds still counts once.
    void Unlock(const std::string& id) override { unlocked.insert(id); }
    void ResetAll() override { unlocked.clear(); }
    // Progress reports are dropped; the test below looks at unlocks alone.
    void DoProgress(const std::string&, int) override {}
    void DoProgress(const std::string&, float) override {}
    std::set<std::string> unlocked;
};

// The level's finds are checked against the all-levels achievements as they are recorded.
TEST_F(CompletionFixture, FindsInTheLastOpenLevelReportTheAllLevelsAchievements) {
    // The handler is shared by the whole program, so the old one is kept and put back at the end.
    // The checks in this test are EXPECTs, which do not leave it early and so do not skip that
    // last step.
    const auto recorder = std::make_shared<RecordingAchievements>();
    const auto saved = Game::Achievements::handler;
    Game::Achievements::handler = recorder;
    // With Meadow as the sole level, finishing its finds finishes those of all levels.
    objectives->levelsDatabase = List({"Meadow"});
    Configuration().SetDesignLevel(Story("Meadow"));
    Open();
    EXPECT_TRUE(recorder->unlocked.empty());
    FindAllHidden({"cup-1", "cup-on-table"});
    EXPECT_TRUE(recorder->unlocked.empty()) << "the tray is still hidden";
    FindAllHidden({"tray-1"});
    // Compares the whole set, so the fairies' achievement must not have come along with the hidden
    // objects'.
    EXPECT_EQ(recorder->unlocked, std::set<std::string>{"COMPLETE_HIDDENOBJECTS_ALL"});
    FindFairy();
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(recorder->unlocked, (std::set<std::string>{"COMPLETE_HIDDENOBJECTS_ALL", "COMPLETE_FAIRIES_ALL"}));
    Game::Achievements::handler = saved;
}

}  // namespace
}  // namespace LevelTest
