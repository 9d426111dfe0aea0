// The story map's markers and the level popup: lock badge, click target and completed mark
// from the save data, opening the popup, its counts and marks, Play, Reset progress (the met
// objectives stay met through the archive) and a back press.
#include <optional>
#include <ostream>
#include <string>

#include "core/clickers/WorldClickable.h"
#include "core/saving/SaveCore.h"
#include "level/objectives/CompletedLevelImage.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelSelectedView.h"
#include "level/objectives/LockImageObjectWithLabel.h"
#include "tests/level/objectives/ObjectivesFixture.h"

namespace ObjectivesTest {
namespace {

using Game::UI::LevelSelector::LevelButton;
using Game::UI::LevelSelector::LevelSelectedView;

// Each test gets a popup and a fresh save. Progress is written straight into the save data, which
// tells no marker about it, so a test either writes it before making the marker or calls Refresh
// (or switches the marker off and on) afterwards. Animations move only when the test steps frames.
class LevelSelectionTest : public ObjectivesFixture {
protected:
    void SetUp() override {
        // The base comes first: it starts the global services and the save folder that the popup
        // and the markers work with.
        ObjectivesFixture::SetUp();
        map = Engine::GameObject::Create("StoryMap");
        view = LevelSelectedView::Create(map->transform());
        logoObject = Engine::GameObject::Create("Logo");
        view->logo = logoObject->AddComponent<Engine::CanvasGroup>();
        view->charactersPivot = Engine::GameObject::Create("Characters");
        camera = Engine::GameObject::Create("MarkerCamera");
        // Starts switched off, so finding it active after a click shows that opening the popup
        // turned it on.
        camera->SetActive(false);
        // Pictures of their own, so the marks can be told apart without a graphics device.
        view->completedSprite = std::make_shared<Engine::Sprite>();
        view->uncompletedSprite = std::make_shared<Engine::Sprite>();
    }
    // The name is an asset name such as "Glade", while the save records are keyed by guid, such as
    // kGlade. Markers made here share one camera.
    LevelButton* Marker(const char* level) {
        LevelButton* marker = LevelButton::Create(map->transform(), Level(level), {0, 0, 0});
        marker->vCam = camera;
        return marker;
    }
    static bool BadgeShown(const LevelButton& m) { return m.lockImageObjectWithLabel->gameObject().activeSelf(); }
    static std::string BadgeText(const LevelButton& m) { return m.lockImageObjectWithLabel->label->text(); }
    static bool MarkShown(const LevelButton& m) { return m.completedLevelImage->gameObject().activeSelf(); }
    // The alpha is read whether or not the mark is shown, so it only means something together with
    // MarkShown.
    static float MarkAlpha(const LevelButton& m) {
        return m.completedLevelImage->gameObject().GetComponent<Engine::SpriteRenderer>()->color().a;
    }
    // A popup mark: whether it shows the completed sprite, and its alpha.
    std::pair<bool, float> PopupMark(const Engine::Ref<Engine::Image>& image) const {
        // Compares which sprite object is set, not its picture, so false says only that it is not
        // the completed one.
        return {image->sprite() == view->completedSprite, image->color().a};
    }
    // Reads from disk rather than from memory, so it sees only what was really saved; the result
    // is empty when nothing could be read.
    std::optional<SaveData> SaveFile() {
        return Project::SavingSystem::SaveCore::Read<SaveData>(
            Project::SavingSystem::SaveProgressManager::SaveFilePath());
    }

    Engine::GameObject* map = nullptr;
    LevelSelectedView* view = nullptr;
    Engine::GameObject* logoObject = nullptr;
    Engine::GameObject* camera = nullptr;
};

TEST_F(LevelSelectionTest, ALockedMarkerShowsWhatItAsksForAndTakesNoClick) {
    LevelButton* hill = Marker("Hill");
    EXPECT_FALSE(hill->IsUnlocked());
    EXPECT_TRUE(BadgeShown(*hill));
    EXPECT_EQ(BadgeText(*hill), "4");
    EXPECT_FALSE(hill->clickable->IsActive());
    // Select goes past the click target, so the marker itself must refuse while it is locked.
    hill->Select();
    EXPECT_FALSE(LevelSelectedView::IsActive());

    // Four met objectives later the marker opens when it is shown again.
    SetCurrent(kGlade, {2, 2, 0, 1});
    // Glade gives three (all snaps, all hidden objects, all fairies) and Hill's only snap gives
    // the fourth, which meets Hill's need of 4.
    SetCurrent(kHill, {1, 0, 0, 0});
    // No Refresh here: becoming active again is what must make the marker look at the progress
    // anew.
    hill->gameObject().SetActive(false);
    hill->gameObject().SetActive(true);
    EXPECT_TRUE(hill->IsUnlocked());
    EXPECT_FALSE(BadgeShown(*hill));
    EXPECT_TRUE(hill->clickable->IsActive());
}

TEST_F(LevelSelectionTest, AClickOpensThePopupOnceForItsLevel) {
    LevelButton* glade = Marker("Glade");
    LevelButton* pond = Marker("Pond");
    SetCurrent(kGlade, {2, 2, 0, 1});
    // Pond was made before the progress was written, so it has to be told to look again.
    pond->Refresh();
    // Were Pond still locked, its click below would be refused for that reason and prove nothing
    // about the open popup.
    ASSERT_TRUE(pond->IsUnlocked());

    glade->clickable->Click();
    ASSERT_TRUE(LevelSelectedView::IsActive());
    EXPECT_EQ(view->Data()->Guid(), kGlade);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(view->charactersPivot->activeSelf());
    EXPECT_FALSE(view->logo->interactable());
    // Another marker does not take over an open popup.
    pond->clickable->Click();
    EXPECT_EQ(view->Data()->Guid(), kGlade);

    // The extra tenth of a second carries the clock past the end of the opening, so the scale and
    // the logo's alpha are at their final values.
    Seconds(LevelSelectedView::kOpenDuration + 0.1f);
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(view->logo->alpha(), 0.0f);

    view->Close();
    Seconds(LevelSelectedView::kLogoFadeDuration + 0.1f);
    EXPECT_FALSE(LevelSelectedView::IsActive());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(view->charactersPivot->activeSelf());
    EXPECT_FLOAT_EQ(view->logo->alpha(), 1.0f);
    EXPECT_TRUE(view->logo->interactable());
    // The same click that was ignored above now works, so closing has freed the popup for another
    // level.
    pond->clickable->Click();
    EXPECT_EQ(view->Data()->Guid(), kPond);
}

TEST_F(LevelSelectionTest, ThePopupShowsTheCurrentCountsAndTheArchivedMarks) {
    // Completed once, reset, and since then two of three met again.
    SetArchive(kGlade, {true, true, true});
    SetCurrent(kGlade, {2, 2, 0, 0});
    LevelButton* glade = Marker("Glade");
    EXPECT_TRUE(MarkShown(*glade));
    // One fairy is missing now (0 of 1), so the mark rests on the archive alone and is drawn
    // fainter.
    EXPECT_FLOAT_EQ(MarkAlpha(*glade), Game::UI::MainMenu::CompletedLevelImage::kCompletedBeforeResetAlpha);

    glade->Select();
    // There are no localisation tables in this fixture, so the lookup gives its fallback text with
    // the key in it.
    EXPECT_EQ(view->levelNameLabel->text(), "No translation found for key: GLADE");
    EXPECT_EQ(view->snapsAmountLabel->text(), "2 / 2");
    EXPECT_EQ(view->hiddenAmountLabel->text(), "2 / 2");
    EXPECT_EQ(view->fairiesAmountLabel->text(), "0 / 1");
    EXPECT_EQ(PopupMark(view->snapsCompletedImage), std::make_pair(true, 1.0f));
    EXPECT_EQ(PopupMark(view->hiddenCompletedImage), std::make_pair(true, 1.0f));
    // Not met now but met in the archive: the completed picture at the reduced alpha, while the
    // count beside it stays at 0 / 1.
    EXPECT_EQ(PopupMark(view->fairiesCompletedImage), std::make_pair(true, LevelSelectedView::kArchivedOnlyAlpha));
    // The popup writes the current flags.
    EXPECT_TRUE(view->CurrentLevelProgress()->completedAllSnaps);
    // The archive has this flag set, yet the current one stays false: it follows the current finds
    // only.
    EXPECT_FALSE(view->CurrentLevelProgress()->foundAllFairies);

    // A level never met: open marks at full strength, no completed mark on the map.
    view->Close();
    SetCurrent(kHill, {0, 0, 1, 1});
    LevelButton* hill = Marker("Hill");
    // Hill asks for 4 met objectives; forcing the unlock lets the popup open whatever the count
    // is.
    Objectives().ForceUnlockAll(true);
    hill->Refresh();
    EXPECT_FALSE(MarkShown(*hill));
    hill->Select();
    EXPECT_EQ(view->fairiesAmountLabel->text(), "1 / 2");
    EXPECT_EQ(PopupMark(view->snapsCompletedImage), std::make_pair(false, 1.0f));
}

TEST_F(LevelSelectionTest, MarkerMarkFollowsCurrentAndArchive) {
    struct Case {
        const char* name;
        Progress current;
        Archive archive;
        bool shown;
        // Compared only in the rows where the mark is shown.
        float alpha;
    };
    const Case cases[] = {
        {"completed now", {2, 2, 0, 1}, {}, true, 1.0f},
        {"completed now and before", {2, 2, 0, 1}, {true, true, true}, true, 1.0f},
        {"completed before a reset", {}, {true, true, true}, true, 0.5f},
        {"archive without fairies", {2, 2, 0, 0}, {true, true, false}, false, 1.0f},
        {"archive without snaps", {}, {false, true, true}, false, 1.0f},
        {"nothing", {}, {}, false, 1.0f},
    };
    // One marker serves all rows, so Refresh must also undo the row before: the fourth row has to
    // hide the mark that the third one showed.
    LevelButton* glade = Marker("Glade");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrent(kGlade, c.current);
        SetArchive(kGlade, c.archive);
        glade->Refresh();
        EXPECT_EQ(MarkShown(*glade), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(MarkAlpha(*glade), c.alpha);
        }
    }
}

TEST_F(LevelSelectionTest, ResetKeepsTheMetObjectivesAndSaves) {
    CompleteGlade();
    SetCurrent(kPond, {0, 1, 0, 0});
    LevelButton* glade = Marker("Glade");
    // Three for Glade and three for Pond, whose one hidden object is found and whose snaps and
    // fairies, 0 of 0, count as met.
    ASSERT_EQ(Objectives().CalculateAmountOfCompletedObjectives(), 6);
    glade->Select();
    view->ResetProgress();

    const auto& current = *view->CurrentLevelProgress();
    EXPECT_TRUE(current.completedSnapsGuids.empty());
    EXPECT_TRUE(current.hiddenObjectsFoundData.empty());
    EXPECT_TRUE(current.foundFairiesInstanceGuids.empty());
    // The reset empties the finds but keeps the guid, so the record still belongs to its level.
    EXPECT_EQ(current.levelGuid, kGlade);
    const auto& archived = *view->ArchivedLevelProgress();
    EXPECT_EQ(archived.completedSnapsGuids.size(), 2u);
    EXPECT_TRUE(archived.completedAllSnaps && archived.foundAllHiddenObjects && archived.foundAllFairies);
    // Still 6 although Glade's current record is empty: an objective counts when either record has
    // it met.
    EXPECT_EQ(Objectives().CalculateAmountOfCompletedObjectives(), 6);
    EXPECT_EQ(view->snapsAmountLabel->text(), "0 / 2");
    EXPECT_EQ(PopupMark(view->snapsCompletedImage), std::make_pair(true, LevelSelectedView::kArchivedOnlyAlpha));
    // The test calls no Refresh after the reset, so the reset itself must have brought the marker
    // up to date.
    EXPECT_TRUE(MarkShown(*glade));
    EXPECT_FLOAT_EQ(MarkAlpha(*glade), 0.5f);

    // The next run starts from the same: counted through the archive.
    const auto file = SaveFile();
    // SetCurrent changes memory only, so the file's contents have to come from the save made by
    // the reset.
    ASSERT_TRUE(file);
    bool archivedInFile = false;
    for (const auto& record : file->archivedLevels)
        archivedInFile = archivedInFile || (record->levelGuid == kGlade && record->foundAllFairies &&
                                            record->completedSnapsGuids.size() == 2);
    EXPECT_TRUE(archivedInFile);
    for (const auto& record : file->levels)
        if (record->levelGuid == kGlade) {
            EXPECT_TRUE(record->completedSnapsGuids.empty());
        }
}

TEST_F(LevelSelectionTest, TreasuresShowOnlyAfterTheStoryWithChestsInTheLevel) {
    struct Case {
        bool storyCompleted;
        int chests;
        bool shown;
    };
    LevelButton* glade = Marker("Glade");
    // The first two rows each lack one of the two conditions; only the third has both.
    for (const Case& c : {Case{false, 2, false}, Case{true, 0, false}, Case{true, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.storyCompleted) + " " + std::to_string(c.chests));
        Save().isBaseStoryModeCompleted = c.storyCompleted;
        // SetCurrent leaves the chest fields alone, so they are set on the returned record, which
        // is the one in the save data.
        auto record = SetCurrent(kGlade, {});
        record->totalChestCountInLevel = c.chests;
        record->specialInteractionsCompletedGuis = {"chest-1"};
        glade->Select();
        EXPECT_EQ(view->treasuresArea->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(view->treasuresAmountLabel->text(), "1 / 2");
        }
        // An open popup is not taken over by another selection, so each row must start from a
        // closed one.
        view->Close();
    }
}

TEST_F(LevelSelectionTest, PlayOpensTheLevelInThePlayScene) {
    Marker("Glade")->Select();
    view->Play();
    EXPECT_TRUE(Scenes().IsChangingScene());
    // 80 frames of 1/16 s, enough for the scene change to run to its end.
    Seconds(5);
    EXPECT_EQ(Scenes().CurrentSceneName(), "Game_Loader");
    const auto* configuration = Game::Global::Get<Game::LevelEditor::LevelConfiguration>();
    // Stops here when no level was chosen, since the next line dereferences it.
    ASSERT_TRUE(configuration->HasValidDesignedLevelData());
    EXPECT_EQ(configuration->DesignedLevel()->Guid(), kGlade);
}

TEST_F(LevelSelectionTest, ABackPressClosesThePopupAndIsSpent) {
    int laterScreens = 0;
    Marker("Glade")->Select();
    Seconds(1);
    // Stands for a screen that hears the press after the popup: ConsumeBack gives true only while
    // nobody has taken it.
    Input().onBack.Add([this, &laterScreens] {
        if (Input().ConsumeBack()) ++laterScreens;
    });
    // Steps four frames, enough for the key to go down and up and for the press to reach the
    // listeners.
    PressBack();
    EXPECT_FALSE(LevelSelectedView::IsActive());
    EXPECT_EQ(laterScreens, 0) << "the popup took the press";
    // Closed, it lets the next press through.
    PressBack();
    EXPECT_EQ(laterScreens, 1);
}

}  // namespace
}  // namespace ObjectivesTest
