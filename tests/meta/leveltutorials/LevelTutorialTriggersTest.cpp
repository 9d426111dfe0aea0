// The level tutorial triggers over the test items: each opens its step at its moment of play,
// the once-only ones once, and the delayed ones only while their object lives and stays on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/ui/Button.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/tutorials/TutorialsController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/fairies/FairiesController.h"
#include "level/snaps/PhotoSetsManager.h"
#include "meta/leveltutorials/FairyTutorialActions.h"
#include "meta/leveltutorials/LevelSpecificTutorial.h"
#include "meta/leveltutorials/OnAllHiddenObjectsFoundWindowCloseOpenTutorial.h"
#include "meta/leveltutorials/OnMiniSnapPressedOpenTutorial.h"
#include "meta/leveltutorials/SnapTutorialCheck.h"
#include "level/snaps/PhotoSetsBuilder.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "meta/leveltutorials/MoveObjectsTutorial.h"
#include "meta/leveltutorials/OnActivationOpenTutorial.h"
#include "meta/leveltutorials/OnAmountOfHiddenObjectsFoundOpenTutorial.h"
#include "meta/leveltutorials/OnButtonPressedOpenTutorial.h"
#include "meta/leveltutorials/OnWelcomeMessageCloseOpenTutorial.h"
#include "world/entities/Entity.h"
#include "world/grabbing/Grabber.h"

namespace LevelTest {
namespace {

using Game::TutorialPopUpController;
using Game::Scripts::HiddenSystem::HiddenObjectsController;
namespace T = Game::Tutorials;

constexpr const char* kStoryGuid = "00000000-0000-4000-8000-0000000000f1";

std::shared_ptr<LevelMetaData> MetaOf(const char* guid) {
    auto meta = std::make_shared<LevelMetaData>();
    meta->guid = guid;
    return meta;
}

class LevelTutorialTriggersTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Game::RegisterModalWindowTemplates();
        Engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
        Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        loader = MakeLoader();
        Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(loader);
    }

    // A step without the guide, named as its completion key wants.
    TutorialPopUpController* Step(const std::string& name, bool individualSave = false) {
        auto* step = Engine::GameObject::Create(name)->AddComponent<TutorialPopUpController>();
        step->showTazmira = false;
        step->individualSave = individualSave;
        return step;
    }
    template <class Trigger>
    Trigger* AddTrigger(const char* name = "Trigger") {
        return Engine::GameObject::Create(name)->AddComponent<Trigger>();
    }
    // Builds the level; the hidden objects are the cups and the tables.
    void Build(std::shared_ptr<const LevelData> level, std::shared_ptr<const LevelMetaData> meta = MetaOf(kStoryGuid)) {
        loader->Load(std::move(level), std::move(meta));
        RunBuild(*loader);
    }
    static std::shared_ptr<LevelData> CupsAndTables() {
        auto level = std::make_shared<LevelData>();
        level->entities = {Item(kCup, "cup-1", {0, 3}), Item(kCup, "cup-2", {2, 3}), Item(kTable, "table-1", {-6, -3}),
                           Item(kTable, "table-2", {6, -3}), Item(kTray, "tray-1", {0, -4})};
        level->hiddenObjects.definitionsGuid = {kCup, kTray, kTable};
        return level;
    }
    static Game::Entity* Placed(const std::string& id) {
        for (Game::Entity* e : Engine::FindObjectsOfType<Game::Entity>())
            if (e->InstanceId() == id) return e;
        return nullptr;
    }
    static void Find(const std::string& id) {
        Game::Entity* item = Placed(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_TRUE(HiddenObjectsController::Instance()->RegisterFoundEntity(*item)) << id;
    }
    static void Close(TutorialPopUpController& step) {
        ASSERT_TRUE(step.IsActive());
        step.ForceClose();
        EXPECT_FALSE(step.IsActive());
    }

    LevelLoader* loader = nullptr;
};

// With amount 3 the step waits for the first completed hidden object after which 3 items in all
// are found; found items of unfinished objects do not open it. It is asked once: refused then
// (its object was off), it is not asked again.
TEST_F(LevelTutorialTriggersTest, AmountOfHiddenObjectsFoundOpensOnceAtTheFirstCompletionPastTheAmount) {
    TutorialPopUpController* step = Step("Amount");
    auto* trigger = AddTrigger<T::OnAmountOfHiddenObjectsFoundOpenTutorial>();
    trigger->amount = 3;
    trigger->popupHelper = step;
    Build(CupsAndTables());
    ASSERT_EQ(HiddenObjectsController::Instance()->HiddenEntityDefinitions().size(), 3u);

    struct FindCase {
        const char* id;
        int foundInAll;
        bool opens;
    };
    const FindCase finds[] = {
        {"cup-1", 1, false},    // cups unfinished
        {"tray-1", 2, false},   // the tray is done, but only 2 found
        {"table-1", 3, false},  // 3 found, tables unfinished: no completion
        {"cup-2", 4, true},     // cups done with 4 found
    };
    for (const FindCase& f : finds) {
        SCOPED_TRACE(f.id);
        Find(f.id);
        EXPECT_EQ(HiddenObjectsController::Instance()->GetAmountOfHiddenInstancesFound(), f.foundInAll);
        EXPECT_EQ(step->IsActive(), f.opens);
        EXPECT_EQ(trigger->Executed(), f.opens);
    }
    Close(*step);

    // A second trigger whose step is off when its moment comes: marked done all the same.
    Build(CupsAndTables());
    TutorialPopUpController* offStep = Step("AmountOff");
    offStep->gameObject().SetActive(false);
    auto* second = AddTrigger<T::OnAmountOfHiddenObjectsFoundOpenTutorial>();
    second->amount = 1;
    second->popupHelper = offStep;
    Find("tray-1");
    EXPECT_TRUE(second->Executed());
    EXPECT_FALSE(offStep->AlreadyShown()) << "refused";
    offStep->gameObject().SetActive(true);
    Find("cup-1");
    Find("cup-2");
    EXPECT_FALSE(offStep->IsActive()) << "not asked again";
}

// The lifting step opens at its amount and closes as soon as an item is put down, or by its
// button; it is shown once.
TEST_F(LevelTutorialTriggersTest, MoveObjectsClosesWhenAnItemIsPutDown) {
    TutorialPopUpController* step = Step("Move");
    auto* trigger = AddTrigger<T::MoveObjectsTutorial>();
    trigger->amountOfHiddenObjectsToShowUp = 2;
    trigger->popup = step;
    Build(CupsAndTables());
    Find("tray-1");
    EXPECT_FALSE(step->IsActive()) << "one found, two wanted";
    Find("cup-1");
    EXPECT_FALSE(step->IsActive()) << "no completion with this find";
    Find("cup-2");
    ASSERT_TRUE(step->IsActive());
    EXPECT_TRUE(trigger->Showed());

    Game::Entity* table = Placed("table-1");
    Game::Grabber::Instance()->onMovedAndReleased.Invoke(*table);
    EXPECT_FALSE(step->IsActive()) << "put down: the step has done its work";
    Game::Grabber::Instance()->onMovedAndReleased.Invoke(*table);  // nothing shown: nothing to close
    Find("table-1");
    Find("table-2");
    EXPECT_FALSE(step->IsActive()) << "shown once";

    // The button's way out.
    TutorialPopUpController* other = Step("Move2");
    auto* byButton = AddTrigger<T::MoveObjectsTutorial>();
    byButton->popup = other;
    other->Show();
    ASSERT_TRUE(other->IsActive());
    byButton->Complete();
    EXPECT_FALSE(other->IsActive());
}

TEST_F(LevelTutorialTriggersTest, WelcomeMessageAndButtonOpenTheirSteps) {
    // The welcome closing, through the first-level controller's notice.
    auto* controller = Engine::GameObject::Create("Tutorials")->AddComponent<T::TutorialsController>();
    TutorialPopUpController* afterWelcome = Step("AfterWelcome");
    auto* welcome = AddTrigger<T::OnWelcomeMessageCloseOpenTutorial>();
    welcome->popupHelper = afterWelcome;
    EXPECT_EQ(welcome->tutorialsController.Get(), controller) << "the scene's controller when none is set";
    controller->onWelcomeMessageShow.Invoke();
    EXPECT_FALSE(afterWelcome->IsActive());
    controller->onWelcomeMessageHide.Invoke();
    EXPECT_TRUE(afterWelcome->IsActive());

    // A button's click, while the trigger is on.
    TutorialPopUpController* onClick = Step("OnClick");
    auto* button = Engine::GameObject::Create("Button")->AddComponent<Engine::Button>();
    auto* pressed = AddTrigger<T::OnButtonPressedOpenTutorial>("Pressed");
    pressed->popupHelper = onClick;
    pressed->button = button;
    pressed->SetEnabled(false);
    pressed->SetEnabled(true);  // subscribes with the button set
    pressed->SetEnabled(false);
    button->Click();
    EXPECT_FALSE(onClick->AlreadyShown()) << "off: the click is not its business";
    pressed->SetEnabled(true);
    button->Click();
    EXPECT_TRUE(onClick->IsActive());
}

// At once with no delay; after the delay only when the object stayed on (and alive) that long.
TEST_F(LevelTutorialTriggersTest, ActivationOpensAfterItsDelayUnlessSwitchedOffWithinIt) {
    struct Case {
        const char* name;
        float delay;
        float offAfter;  // < 0: stays on
        bool destroy;
        float shownAt;  // < 0: never
    };
    const Case cases[] = {
        {"no delay", 0, -1, false, 0},
        {"half a second", 0.5f, -1, false, 0.5f},
        {"switched off within it", 0.5f, 0.3f, false, -1},
        {"destroyed within it", 0.5f, 0.3f, true, -1},
    };
    constexpr float kFrame = 1.0f / 32.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPopUpController* step = Step(std::string("Activation ") + c.name);
        Engine::GameObject* go = Engine::GameObject::Create(c.name);
        go->SetActive(false);
        auto* trigger = go->AddComponent<T::OnActivationOpenTutorial>();
        trigger->delay = c.delay;
        trigger->tutorialPopUpController = step;
        const double start = Engine::Time::time();
        go->SetActive(true);
        double shownAt = step->IsActive() ? 0 : -1;
        bool switched = false;
        while (Engine::Time::time() - start < 1.5) {
            world.Step(kFrame);
            const double t = Engine::Time::time() - start;
            if (!switched && c.offAfter >= 0 && t >= c.offAfter - 1e-9) {
                switched = true;
                if (c.destroy)
                    Engine::Destroy(go);
                else
                    go->SetActive(false);
            }
            if (shownAt < 0 && step->IsActive()) shownAt = t;
        }
        if (c.shownAt < 0)
            EXPECT_LT(shownAt, 0) << "asked at " << shownAt;
        else
            EXPECT_NEAR(shownAt, c.shownAt, 1e-6);
        if (!c.destroy && c.offAfter >= 0) {
            // On again: a fresh wait, and this time it runs out.
            go->SetActive(true);
            Frames(10);
            EXPECT_TRUE(step->IsActive()) << "switched on again";
        }
        if (step->IsActive()) step->ForceClose();
    }
}

// For listed story levels: startDelay seconds after the build, unless its step is done; never in
// a level that is not listed (own, downloaded) or that has no metadata (online, from memory).
TEST_F(LevelTutorialTriggersTest, LevelSpecificTutorialOnlyInListedLevels) {
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kCup, "cup-1")};
    struct Case {
        const char* name;
        const char* guid;  // null: no metadata
        bool done;
        bool opens;
    };
    const Case cases[] = {
        {"the listed story level", kStoryGuid, false, true},
        {"the listed level, step done", kStoryGuid, true, false},
        {"an own or downloaded level", "00000000-0000-4000-8000-0000000000aa", false, false},
        {"an online level from memory", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save().tutorials.doneTutorialsList.clear();
        TutorialPopUpController* step = Step("LevelSpecific", true);
        if (c.done) Save().tutorials.doneTutorialsList.push_back(step->Key());
        auto* trigger = AddTrigger<T::LevelSpecificTutorial>();
        trigger->levelsMetaDataToIncludeTutorial = {Game::LevelEditor::LevelTextAsset("levels/other.lmeta"),
                                                    Game::LevelEditor::LevelTextAsset(
                                                        std::string("levels/") + kStoryGuid + ".lmeta")};
        trigger->popUpController = step;
        EXPECT_EQ(trigger->startDelay, 3.0f);
        Build(level, c.guid ? MetaOf(c.guid) : nullptr);
        EXPECT_EQ(trigger->ShouldTutorialBeActiveInThisLevel(), c.guid && std::string(c.guid) == kStoryGuid);
        const double ready = Engine::Time::time();
        double shownAt = -1;
        while (Engine::Time::time() - ready < 5) {
            world.Step(1.0f / 32.0f);
            if (shownAt < 0 && step->IsActive()) shownAt = Engine::Time::time() - ready;
        }
        if (c.opens) {
            EXPECT_NEAR(shownAt, 3.0, 1e-6);
            step->ForceClose();
        } else {
            EXPECT_LT(shownAt, 0);
        }
        Engine::Destroy(&trigger->gameObject());
        Engine::Destroy(&step->gameObject());
        Frames(1);
    }
}

// The hidden objects' message closing in a level without snaps (all of them completed): no snap
// lesson; the fairies' lesson when a fairy is left, and only then.
TEST_F(LevelTutorialTriggersTest, CongratulationWithoutSnapsOpensTheFairyStep) {
    Engine::GameObject* hud = Engine::GameObject::Create("HUD");
    hud->AddComponent<Engine::RectTransform>();
    hud->AddComponent<Engine::Canvas>();
    Game::Fairies::FairiesController::AddTo(*hud);
    Game::ThumbnailCreatorUtilities::PhotoSetsManager::AddTo(loader);
    struct Case {
        const char* name;
        std::vector<std::string> fairies;
        bool fairyStep;
    };
    // The fairies' registry keeps what an earlier build in the same scene gave it: the level
    // without a fairy comes first.
    const Case cases[] = {{"no fairy", {}, false}, {"a fairy left", {"table-1"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPopUpController* snapsStep = Step(std::string("Snaps ") + c.name);
        TutorialPopUpController* fairyStep = Step(std::string("Fairies ") + c.name);
        auto* snaps = AddTrigger<T::OnAllHiddenObjectsFoundWindowCloseOpenTutorial>();
        snaps->popupHelper = snapsStep;
        auto* fairies = AddTrigger<T::FairyTutorialActions>();
        fairies->popupHelper = fairyStep;
        auto level = std::make_shared<LevelData>();
        level->entities = {Item(kCup, "cup-1", {0, 3}), Item(kTable, "table-1", {-4, -2})};
        level->hiddenObjects.definitionsGuid = {kCup};
        level->hiddenFairies.instanceGuids = c.fairies;
        Build(level);
        auto* hidden = HiddenObjectsController::Instance();
        ASSERT_TRUE(Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance()->AreAllSnapsCompleted());

        hidden->onCongratulationsWindowClose.Invoke();
        EXPECT_FALSE(fairyStep->AlreadyShown()) << "a hidden object is still to find";
        Find("cup-1");
        hidden->onCongratulationsWindowClose.Invoke();
        EXPECT_FALSE(snapsStep->AlreadyShown()) << "no snap to teach";
        EXPECT_EQ(fairyStep->IsActive(), c.fairyStep);
        if (fairyStep->IsActive()) fairyStep->ForceClose();
        Engine::Destroy(&snaps->gameObject());
        Engine::Destroy(&fairies->gameObject());
        Frames(1);
    }
}

// An item put down so that it completes a snap still to be taken opens the step; one that
// completes nothing does not.
TEST_F(LevelTutorialTriggersTest, SnapCheckOpensWhenAPutDownCompletesASnap) {
    Game::ThumbnailCreatorUtilities::PhotoSetsBuilder::AddTo(loader);
    Game::ThumbnailCreatorUtilities::PhotoSetsManager::AddTo(loader);
    TutorialPopUpController* step = Step("SnapCheck");
    auto* trigger = AddTrigger<T::SnapTutorialCheck>();
    trigger->popupHelper = step;
    PhotoSetData snap;
    snap.guid = "two-cups";
    snap.entities = {Item(kCup, "t-cup-1", {0, 0}), Item(kCup, "t-cup-2", {1, 0})};
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kCup, "cup-a", {1, 0}), Item(kCup, "cup-b", {2, 0}), Item(kTray, "tray", {-3, 0})};
    level->photoSets = {snap};
    Build(level);
    ASSERT_EQ(Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance()->PhotoSets().size(), 1u);
    Game::Grabber::Instance()->onMovedAndReleased.Invoke(*Placed("tray"));
    EXPECT_FALSE(step->AlreadyShown()) << "the tray is in no snap";
    Game::Grabber::Instance()->onMovedAndReleased.Invoke(*Placed("cup-b"));
    EXPECT_TRUE(step->IsActive()) << "the two cups stand as the snap shows them";
}

// A snap card pressed: the scene's first snap list is the one listened to when none is set.
TEST_F(LevelTutorialTriggersTest, MiniSnapPressedOpensItsStep) {
    auto* list = Engine::GameObject::Create("Snap List")->AddComponent<Game::UI::PhotoSets::PhotoSetsListController>();
    TutorialPopUpController* step = Step("OnCard");
    auto* trigger = AddTrigger<T::OnMiniSnapPressedOpenTutorial>();
    trigger->popupHelper = step;
    Frames(1);
    EXPECT_EQ(trigger->photoSetsListController.Get(), list);
    EXPECT_FALSE(step->AlreadyShown());
    list->onMiniSnapPressed.Invoke();
    EXPECT_TRUE(step->IsActive());
}

}  // namespace
}  // namespace LevelTest
