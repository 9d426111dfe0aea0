// The snap list over the scene's real snap registry: one card per snap in registry order,
// rebuilt by difference on every change (each rebuild closing the big preview); the completed
// mark, which follows the snap; a card press opening the big preview and announcing it, and
// the lock the completion sequence puts on it; the hint's walk through a snap's items; and the
// description a card shows in each kind of level and state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/VennickLocalization.h"
#include "engine/anim/Tween.h"
#include "engine/data/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/profanity/ProfanityFilter.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "tests/level/loading/LevelLoaderFixture.h"

namespace {

using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Game::UI::PhotoSets::PhotoSetElementView;
using Game::UI::PhotoSets::PhotoSetsListController;
using Game::UI::PhotoSets::PhotoSetsListTemplates;
using Project::SavingSystem::PhotoSetData;

class SnapList : public LevelTest::LevelLoaderFixture {
protected:
    // The registry and the panel, in a scene of their own (the fixture's start scene).
    void MakePanel() {
        registry = Engine::GameObject::Create("Snaps")->AddComponent<PhotoSetsManager>();
        panel = PhotoSetsListTemplates::AddTo();
        registry->photoSetsListController = panel.list;
        Frames(1);
    }

    // A finished snap with its record; not registered.
    std::shared_ptr<RuntimePhotoSet> Snap(const std::string& description, std::vector<Game::EntityData> entities = {}) {
        auto data = std::make_shared<PhotoSetData>(std::move(entities));
        data->description = description;
        auto snap = std::make_shared<RuntimePhotoSet>();
        snap->Setup(data, Game::ThumbnailCreatorUtilities::SnapRequirements::Skip, nullptr,
                    Game::ThumbnailCreatorUtilities::SnapPictures::RuntimeOnly,
                    Game::ThumbnailCreatorUtilities::SnapRegistration::None);
        for (int frame = 0; frame < 10 && !snap->IsFinished(); ++frame) Frames(1);
        EXPECT_TRUE(snap->IsFinished());
        return snap;
    }

    std::vector<PhotoSetElementView*> Cards() const {
        std::vector<PhotoSetElementView*> cards;
        for (auto* handler : panel.list->ListView()->GenericElements())
            if (auto* card = dynamic_cast<PhotoSetElementView*>(handler)) cards.push_back(card);
        return cards;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto* card : Cards())
            shown.push_back(card->RuntimePhotoSet() ? card->RuntimePhotoSet()->PhotoSetData()->description : "<none>");
        return shown;
    }
    PhotoSetElementView* CardOf(const RuntimePhotoSet* snap) const {
        for (auto* card : Cards())
            if (card->RuntimePhotoSet() == snap) return card;
        return nullptr;
    }
    static bool Marked(const PhotoSetElementView& card) {
        const Engine::GameObject* mark = card.onCompletedView.Get();
        return mark && mark->activeSelf();
    }
    void Press(const PhotoSetElementView& card) {
        card.GetComponentInChildren<Engine::Button>(true)->Click();
        Frames(1);
    }
    PhotoSetElementView& Preview() const { return *panel.list->Preview(); }

    PhotoSetsManager* registry = nullptr;
    PhotoSetsListTemplates::Panel panel;
};

TEST_F(SnapList, CardsFollowTheRegistryAndEveryChangeClosesThePreview) {
    MakePanel();
    const auto a = Snap("a"), b = Snap("b"), c = Snap("c"), d = Snap("d");
    const auto stranger = Snap("not registered");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> shown;
    };
    const Step steps[] = {
        {"add three", [&] { registry->Add(a); registry->Add(b); registry->Add(c); }, {"a", "b", "c"}},
        {"remove the middle one", [&] { registry->Remove(b.get()); }, {"a", "c"}},
        {"remove one never added", [&] { registry->Remove(stranger.get()); }, {"a", "c"}},
        {"add after a removal", [&] { registry->Add(d); }, {"a", "c", "d"}},
        {"clean", [&] { registry->Clean(); }, {}},
        {"add after a clean", [&] { registry->Add(b); }, {"b"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!Cards().empty()) Press(*Cards().front());
        step.change();
        Frames(1);
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_FALSE(panel.list->IsBigPreviewOpen());
    }
    // The cards are real objects below the list's content, in registry order.
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(&Cards().front()->transform().parent()->gameObject(), &panel.list->ListView()->gameObject());
}

// The mark follows the snap's own flag: set on its card (and on the preview showing it) when
// the registry announces the completion, and still there after the list is rebuilt.
TEST_F(SnapList, ACompletedSnapKeepsItsMarkThroughRebuilds) {
    MakePanel();
    const auto a = Snap("a"), b = Snap("b");
    registry->Add(a);
    registry->Add(b);
    Frames(1);
    Press(*CardOf(a.get()));
    EXPECT_FALSE(Marked(Preview()));

    a->SetIsCompleted(true);
    registry->onPhotoSetCompleted.Invoke(a.get(), {0, 0, 0});
    EXPECT_TRUE(Marked(*CardOf(a.get())));
    EXPECT_FALSE(Marked(*CardOf(b.get())));
    EXPECT_TRUE(Marked(Preview())) << "the preview shows the completed snap";

    registry->onPhotoSetCompleted.Invoke(b.get(), {0, 0, 0});  // b's flag is still off
    EXPECT_TRUE(Marked(*CardOf(b.get()))) << "the announcement marks the card at once";

    registry->Add(Snap("c"));
    Frames(1);
    EXPECT_TRUE(Marked(*CardOf(a.get())));
    EXPECT_FALSE(Marked(*CardOf(b.get()))) << "a redraw follows the snap's own flag";
    EXPECT_FALSE(Marked(Preview())) << "the rebuild hides the preview's mark";
}

// A card press opens the preview on its snap in the middle of the screen, popping from nothing
// to full size, and announces the press; while the lock is set the preview keeps its snap.
TEST_F(SnapList, ACardPressOpensThePreviewUnlessItIsLocked) {
    MakePanel();
    const auto a = Snap("a"), b = Snap("b");
    registry->Add(a);
    registry->Add(b);
    Frames(1);
    int presses = 0;
    panel.list->onMiniSnapPressed.Add([&] { ++presses; });

    Press(*CardOf(b.get()));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(panel.list->IsBigPreviewOpen());
    EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), b.get());
    Engine::GameObject& preview = *panel.list->PhotoSetPreviewTransform();
    EXPECT_LT(preview.transform().localScale().x, 1.0f) << "it pops from nothing";
    const Engine::Vec3 centre = Engine::Camera::Main()->ViewportToWorldPoint({0.5f, 0.5f, PhotoSetsListController::kPreviewDepth});
    EXPECT_NEAR(preview.transform().position().x, centre.x, 1e-3f);
    EXPECT_NEAR(preview.transform().position().y, centre.y, 1e-3f);
    EXPECT_NEAR(preview.transform().position().z, centre.z, 1e-3f);
    Frames(static_cast<int>(std::ceil(PhotoSetsListController::kPreviewOpenDuration / kDt)) + 1);
    EXPECT_FLOAT_EQ(preview.transform().localScale().x, 1.0f);

    panel.list->SetBlockChangeSnap(true);
    Press(*CardOf(a.get()));
    EXPECT_EQ(presses, 2) << "the press is still announced";
    EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), b.get());
    EXPECT_FLOAT_EQ(preview.transform().localScale().x, 1.0f) << "nor does the preview pop again";

    panel.list->SetBlockChangeSnap(false);
    panel.list->ClosePhotoSetPreviewIfOpen();
    EXPECT_FALSE(panel.list->IsBigPreviewOpen());
    panel.list->OpenFirstMiniSnap();
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(panel.list->IsBigPreviewOpen());
    EXPECT_EQ(panel.list->BigPreviewCurrentOpenData(), a.get());

    // The preview's close button closes it; a closed preview closes again without harm.
    Engine::GameObject* close = Preview().CloseButtonObject();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    close->GetComponent<Engine::Button>()->Click();
    EXPECT_FALSE(panel.list->IsBigPreviewOpen());
    panel.list->ClosePhotoSetPreviewIfOpen();
    EXPECT_FALSE(panel.list->IsBigPreviewOpen());
}

// The records of a snap, every depth in pre-order, are what the hint walks through.
TEST_F(SnapList, TheHintWalksTheItemsNotGrabbedYetThenEveryItemInTurn) {
    MakePanel();
    using LevelTest::Item;
    Game::EntityData table = Item(LevelTest::kTable, "table");
    Game::EntityData cup = Item(LevelTest::kCup, "cup");
    table.children.push_back(cup);
    const auto snap = Snap("tea", {table, Item(LevelTest::kTray, "tray")});
    Preview().SetRuntimePhotoSet(snap);
    std::vector<std::string> related;
    for (const auto& record : Preview().RelatedEntities()) related.push_back(record.instanceGuid);
    EXPECT_EQ(related, (std::vector<std::string>{"table", "cup", "tray"}));

    struct Case {
        const char* what;
        std::vector<bool> grabbed;  // per record
        std::vector<std::size_t> pointedAt;  // one per press
    };
    const Case cases[] = {
        {"nothing grabbed", {false, false, false}, {0, 1, 2, 0, 1, 2, 0}},
        {"the middle one grabbed", {false, true, false}, {0, 2, 0, 1, 2}},
        {"only the last left", {true, true, false}, {2, 0, 1, 2, 0}},
        {"everything grabbed", {true, true, true}, {0, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t index = 0;
        std::vector<std::size_t> pointedAt;
        for (std::size_t press = 0; press < c.pointedAt.size(); ++press)
            pointedAt.push_back(PhotoSetElementView::TakeHintStep(
                index, c.grabbed.size(), [&](std::size_t record) { return c.grabbed[record]; }));
        EXPECT_EQ(pointedAt, c.pointedAt);
    }
}

// The description a card shows: a story snap's is a term of the "Snaps" category in play,
// following language changes; an online level's passes the profanity front; the level editor
// shows and edits the raw text.
class SnapDescriptions : public SnapList {
protected:
    void SetUp() override {
        SnapList::SetUp();
        using Quellis::Profanity::ProfanityFilter;
        ProfanityFilter::SetSources({ProfanityFilter::ParseSource("snap test words", "shit\n")});
        auto& texts = Engine::Localization::Instance();
        texts.Reset();
        texts.SetLanguageStore({});
        ASSERT_TRUE(texts.LoadTable("Term\ten\tes\nSnaps/TEA_FOR_TWO\tTea for two\tT\xC3\xA9 para dos\n"));
        ASSERT_TRUE(texts.SetCurrentLanguage("en"));
    }
    void TearDown() override {
        Engine::Localization::Instance().Reset();
        Quellis::Profanity::ProfanityFilter::UseDefaultSources();
        SnapList::TearDown();
    }

    void Open(const std::string& kind, const char* scene) {
        if (kind == "story") {
            auto designed = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow");
            ASSERT_TRUE(designed);
            Configuration().SetDesignLevel(designed);
        } else {
            Configuration().SetOnlineLevel(std::make_shared<Project::SavingSystem::LevelData>());
        }
        Scenes().ChangeScene(scene);
        for (int frame = 0; frame < 400 && Scenes().IsChangingScene(); ++frame) Frames(1);
        ASSERT_FALSE(Scenes().IsChangingScene());
        ASSERT_NE(sceneLoader.Get(), nullptr);
        ASSERT_FALSE(sceneLoader->IsLoading());
        MakePanel();
    }
    std::string Label() const { return Preview().description->text(); }
};

TEST_F(SnapDescriptions, EachKindOfLevelShowsItsDescriptionItsOwnWay) {
    struct Case {
        const char* kind;
        const char* scene;
        const char* description;
        const char* shown;
        bool editable;
    };
    const Case cases[] = {
        {"story", "Game_Loader", "TEA_FOR_TWO", "Tea for two", false},
        {"story", "Game_Loader", "", "", false},
        {"story", "Game_Editor", "TEA_FOR_TWO", "TEA_FOR_TWO", true},
        {"online", "Game_Loader", "What a shit hill", "What a **** hill", false},
        {"online", "Game_Loader", "TEA_FOR_TWO", "TEA_FOR_TWO", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " in " + c.scene + ": " + c.description);
        Open(c.kind, c.scene);
        const auto snap = Snap(c.description);
        panel.list->OpenPhotoSetPreviewWithData(snap.get(), {0.5f, 0.5f});
        EXPECT_EQ(Label(), c.shown);
        EXPECT_EQ(Preview().descriptionInput->text(), c.shown);
        EXPECT_EQ(Preview().descriptionHolder->activeSelf(), !c.editable);
        EXPECT_EQ(Preview().descriptionInputHolder->activeSelf(), c.editable);
        EXPECT_EQ(snap->PhotoSetData()->description, c.description) << "the record keeps its text";
    }
}

TEST_F(SnapDescriptions, AStorySnapFollowsTheLanguageAndTheEditorWritesTheRecord) {
    Open("story", "Game_Loader");
    const auto snap = Snap("TEA_FOR_TWO");
    panel.list->OpenPhotoSetPreviewWithData(snap.get(), {0.5f, 0.5f});
    EXPECT_EQ(Label(), "Tea for two");
    ASSERT_TRUE(Project::Localization::VennickLocalization::SetCurrentLanguage("es"));
    Project::Localization::VennickLocalization::ExecuteOnLanguageChangedEvent();
    EXPECT_EQ(Label(), "T\xC3\xA9 para dos");

    Open("story", "Game_Editor");
    const auto edited = Snap("TEA_FOR_TWO");
    panel.list->OpenPhotoSetPreviewWithData(edited.get(), {0.5f, 0.5f});
    Preview().descriptionInput->SetText("Tea for three");
    EXPECT_EQ(edited->PhotoSetData()->description, "Tea for three");
    // A card out of sight leaves the record alone.
    panel.list->ClosePhotoSetPreviewIfOpen();
    Preview().descriptionInput->SetText("Tea for four");
    EXPECT_EQ(edited->PhotoSetData()->description, "Tea for three");
}

}  // namespace

namespace {

// The level editor's cards: a delete button that takes the snap out of the registry, and the
// new-snap button kept after the cards through every change; in play neither shows or moves.
TEST_F(SnapDescriptions, TheEditorsCardsDeleteTheirSnapAndKeepTheNewSnapButtonLast) {
    for (const char* scene : {"Game_Editor", "Game_Loader"}) {
        SCOPED_TRACE(scene);
        const bool editor = std::string(scene) == "Game_Editor";
        Open("story", scene);
        // The editor's button and its parking place, as the editor's scene will have them.
        Engine::GameObject* content = &panel.list->ListView()->gameObject();
        Engine::GameObject* button = Engine::GameObject::Create("AddNewSnap", &content->transform());
        Engine::GameObject* aside = Engine::GameObject::Create("AddNewSnapAside", &panel.root->transform());
        panel.list->addNewSnapButton = button;
        panel.list->addNewSnapButtonTempParent = aside;
        panel.list->snapContent = content;

        const auto a = Snap("a"), b = Snap("b");
        registry->Add(a);
        registry->Add(b);
        Frames(1);
        ASSERT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
        ASSERT_EQ(&button->transform().parent()->gameObject(), content) << "never parked for good";
        const bool last = button->transform().GetSiblingIndex() == content->transform().childCount() - 1;
        EXPECT_EQ(last, editor) << "after the cards in the editor; where it was in play";

        Engine::Button* remove = CardOf(a.get())->deleteButton.Get();
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->gameObject().activeSelf(), editor);
        if (editor) {
            remove->Click();
            Frames(1);
            EXPECT_EQ(Shown(), (std::vector<std::string>{"b"}));
            EXPECT_EQ(registry->PhotoSets().size(), 1u);
        }
    }
}

}  // namespace
