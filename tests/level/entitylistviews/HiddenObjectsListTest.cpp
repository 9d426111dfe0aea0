// The hidden-objects panel over a scripted registry: the cards follow the registry's list in
// registration order, each card's counter and found mark, the help hint a card asks for, and
// the strip's closed look with its open and close runs on a stepped clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/entitylistviews/EntityElementView.h"
#include "level/entitylistviews/HiddenObjectListAnimations.h"
#include "level/entitylistviews/HiddenObjectView.h"
#include "level/entitylistviews/HiddenObjectsList.h"
#include "level/entitylistviews/HiddenObjectsListTemplates.h"
#include "tests/level/loading/LevelLoaderFixture.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntityDefinition.h"

namespace {

using Game::EntityDefinition;
using Game::UI::EntityListViews::EntityElementView;
using Game::UI::EntityListViews::HiddenObjectCount;
using Game::UI::EntityListViews::HiddenObjectListAnimations;
using Game::UI::EntityListViews::HiddenObjectsListSource;
using Game::UI::EntityListViews::HiddenObjectsListTemplates;
using Game::UI::EntityListViews::HiddenObjectView;

// Fifty steps make one second of the panel's time.
constexpr float kDt = 0.02f;

// What the panel reads of the level's hidden-objects registry, held by the test.
struct ScriptedRegistry {
    // The order here is the order the cards must have. The shared pointers also keep the
    // definitions alive, while counts and hints hold bare addresses.
    std::vector<std::shared_ptr<EntityDefinition>> listed;
    std::map<const EntityDefinition*, HiddenObjectCount> counts;
    std::vector<const EntityDefinition*> hints;

    // Starts with nothing found: the pair is found, then required, so a required 3 reads as "0/3"
    // on the card.
    std::shared_ptr<EntityDefinition> Register(const char* id, int required) {
        auto definition = std::make_shared<EntityDefinition>();
        definition->SetAssetName(id);
        listed.push_back(definition);
        counts[definition.get()] = {0, required};
        return definition;
    }
    // The callbacks read this registry through its address, so it has to stay in place for as long
    // as the panel may call them. The list is handed out as a copy, so a change made here shows on
    // the panel after the next Refresh().
    HiddenObjectsListSource Source() {
        return {[this] { return listed; },
                [this](const EntityDefinition& d) -> std::optional<HiddenObjectCount> {
                    // A definition without a count gives no value, which is different from a count
                    // of zero.
                    const auto at = counts.find(&d);
                    if (at == counts.end()) return std::nullopt;
                    return at->second;
                },
                [this](const EntityDefinition& d) { hints.push_back(&d); },
                {}};
    }
};

// Each card's state as the player sees it.
struct CardLook {
    const EntityDefinition* definition = nullptr;
    std::string counter;  // empty while hidden
    bool found = false;
};

// The counter is taken only if the label is active with all its parents, because a hidden label
// may still hold text. The mark is judged by its own switch. A card without a HiddenObjectView
// gives just its definition.
CardLook Look(const EntityElementView& card) {
    CardLook look;
    look.definition = card.Definition();
    const auto* view = card.GetComponent<HiddenObjectView>();
    if (!view) return look;
    if (const Engine::Text* label = view->amountLabel.Get(); label && label->gameObject().activeInHierarchy())
        look.counter = label->text();
    if (const Engine::GameObject* mark = view->foundView.Get()) look.found = mark->activeSelf();
    return look;
}

class HiddenObjectsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The panel is built from templates and assets, so the root and the asset kinds must be in
        // place before Make().
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // Builds the panel and runs one frame, but does not fill it: tests call Refresh() themselves
    // once their definitions are registered. Anything the panel reads while being built must be
    // set before this call.
    void Make() {
        panel = HiddenObjectsListTemplates::Build(registry.Source());
        world.Step(kDt);
    }
    void Seconds(float s) {
        // The small margin stops the summed rounding error of t from adding a step: 0.1 s gives 5
        // steps even if t ends just below 0.1. A part of a step counts as a whole one, so 0.03 s
        // gives 2.
        for (float t = 0; t < s - 1e-4f; t += kDt) world.Step(kDt);
    }

    // Takes the cards in the list view's order and leaves out elements of other types, so an index
    // here matches the index in the registry's list.
    std::vector<EntityElementView*> Cards() const {
        std::vector<EntityElementView*> cards;
        for (auto* handler : panel.list->listView->GenericElements())
            if (auto* card = dynamic_cast<EntityElementView*>(handler)) cards.push_back(card);
        return cards;
    }
    std::vector<const EntityDefinition*> Shown() const {
        std::vector<const EntityDefinition*> shown;
        for (const auto* card : Cards()) shown.push_back(card->Definition());
        return shown;
    }

    // The strip and the toggle's look.
    float StripWidth() const { return panel.animations->scrollParent->rect().width; }
    float Rounding() const { return panel.animations->buttonRoundBackground->pixelsPerUnitMultiplier(); }
    // One color for each tinted part of the toggle. The tests expect two parts and compare the
    // whole vector, so a part left behind in the old color fails.
    std::vector<Engine::Color> ButtonColors() const {
        std::vector<Engine::Color> colors;
        for (const auto& part : panel.animations->buttonColoredBackgrounds) colors.push_back(part->color());
        return colors;
    }
    // The content's fade first, then that of the scroll buttons. The tests compare them exactly
    // with 0 and 1, so a run has to end on its target and not close to it.
    std::vector<float> Fades() const {
        return {panel.animations->scrollContentCanvasGroup->alpha(), panel.animations->scrollButtonsCanvasGroup->alpha()};
    }

    // Declared first because the panel's objects live in it: it exists before the panel is built
    // and goes after the panel's handles and the registry.
    Engine::World world;
    ScriptedRegistry registry;
    HiddenObjectsListTemplates::Panel panel;
};

// Two separate rules are checked: the counter needs a required number above 1, the mark needs
// found to reach required. So "single" has neither, "singleFound" has the mark alone, and
// "threeOne" has the counter alone.
TEST_F(HiddenObjectsPanel, CountersShowOnlyWhenMoreThanOneIsNeededAndTheMarkOnceADefinitionIsComplete) {
    struct Row {
        const char* id;
        int required, found;
        const char* counter;
        bool mark;
    };
    // "tenPast" shows that the counter is not cut off at the required number: 12 found of 10 reads
    // "12/10". For "none" 0 found already reaches 0 required, so the mark shows without a find.
    const Row rows[] = {
        {"single", 1, 0, "", false}, {"singleFound", 1, 1, "", true}, {"three", 3, 0, "0/3", false},
        {"threeOne", 3, 1, "1/3", false}, {"threeAll", 3, 3, "3/3", true}, {"tenPast", 10, 12, "12/10", true},
        // A definition whose every instance is covered needs none: it is complete from the start.
        {"none", 0, 0, "", true},
    };
    // Register() starts the count at 0 found, so the row's number is written over it afterwards.
    for (const Row& row : rows) registry.counts[registry.Register(row.id, row.required).get()].found = row.found;
    Make();
    panel.list->Refresh();

    const auto cards = Cards();
    // Asserted, since the loop below indexes rows and registry by the card's position.
    ASSERT_EQ(cards.size(), std::size(rows));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        const CardLook look = Look(*cards[i]);
        EXPECT_EQ(look.definition, registry.listed[i].get());
        EXPECT_EQ(look.counter, rows[i].counter);
        EXPECT_EQ(look.found, rows[i].mark);
    }
}

TEST_F(HiddenObjectsPanel, AFindMovesTheCounterAndTheMarkStaysOnceShown) {
    const auto vase = registry.Register("vase", 3);
    const auto lamp = registry.Register("lamp", 1);
    Make();
    panel.list->Refresh();
    EXPECT_EQ(Look(*Cards()[0]).counter, "0/3");

    // Each find reaches the list as the registry's find event: a refresh.
    const std::string expected[] = {"1/3", "2/3", "3/3"};
    for (const std::string& text : expected) {
        // Changes the count behind the panel's back; the card moves on with the Refresh() that
        // follows.
        ++registry.counts[vase.get()].found;
        panel.list->Refresh();
        SCOPED_TRACE(text);
        const CardLook look = Look(*Cards()[0]);
        EXPECT_EQ(look.counter, text);
        EXPECT_EQ(look.found, text == "3/3");
        // The lamp's card must not react to finds of the vase.
        EXPECT_FALSE(Look(*Cards()[1]).found);
    }
    // The mark pops in and settles at its own size.
    Seconds(HiddenObjectView::kMarkPopDuration + 0.1f);
    // The extra 0.1 s is past the end of the pop, so the scale must have come to rest at exactly
    // 1.
    const auto* mark = Cards()[0]->GetComponent<HiddenObjectView>()->foundView.Get();
    EXPECT_FLOAT_EQ(mark->transform().localScale().x, 1.0f);

    // Later refreshes keep it, even ones that read fewer finds.
    registry.counts[vase.get()].found = 1;
    // The vase drops from 3 to 1 found while the lamp gets its only find. The vase's counter
    // follows down to "1/3" but its mark stays, and the lamp's mark appears in the same refresh.
    ++registry.counts[lamp.get()].found;
    panel.list->Refresh();
    EXPECT_TRUE(Look(*Cards()[0]).found);
    EXPECT_TRUE(Look(*Cards()[1]).found);
    EXPECT_EQ(Look(*Cards()[0]).counter, "1/3");
}

TEST_F(HiddenObjectsPanel, CardsFollowTheRegistryInOrderAndARestartRebuildsThem) {
    const auto a = registry.Register("a", 1);
    const auto b = registry.Register("b", 2);
    Make();
    // Two definitions are registered by now, so an empty panel shows that building and one frame
    // do not read the list.
    EXPECT_TRUE(Cards().empty()) << "nothing is shown before the registry is read";
    panel.list->Refresh();
    EXPECT_EQ(Shown(), (std::vector<const EntityDefinition*>{a.get(), b.get()}));
    // Kept to compare by address: after the next refresh the second card has to be this same
    // object, not a new one for the same definition.
    const EntityElementView* cardOfB = Cards()[1];

    // Registering during the build adds at the end; the existing cards stay.
    const auto c = registry.Register("c", 1);
    panel.list->Refresh();
    EXPECT_EQ(Shown(), (std::vector<const EntityDefinition*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(Cards()[1], cardOfB);

    // A restart empties the registry and fills it again with the level's definitions.
    registry.listed.clear();
    // The empty state needs a refresh of its own. It is what makes the panel drop its cards before
    // the new list arrives.
    panel.list->Refresh();
    EXPECT_TRUE(Cards().empty());
    // Another order, and without b, so cards left over from before would show up as a wrong
    // sequence or count.
    registry.listed = {c, a};
    // The definition is the same but now needs 4. Its card had no counter when it needed 1, so
    // "0/4" shows that the count was read anew.
    registry.counts[a.get()] = {0, 4};
    panel.list->Refresh();
    // Gives removed cards a frame to leave before the layout group's children are counted.
    world.Step(kDt);
    EXPECT_EQ(Shown(), (std::vector<const EntityDefinition*>{c.get(), a.get()}));
    EXPECT_EQ(Look(*Cards()[1]).counter, "0/4");
    EXPECT_EQ(panel.list->listView->layoutGroup->gameObject().children().size(), 2u) << "old cards are gone";
}

TEST_F(HiddenObjectsPanel, TappingACardAsksForTheHintOnItsDefinition) {
    registry.Register("a", 1);
    const auto b = registry.Register("b", 2);
    Make();
    panel.list->Refresh();
    // Taps the second card, so that a hint which always went to the first definition would fail.
    auto* button = Cards()[1]->GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(registry.hints, (std::vector<const EntityDefinition*>{b.get()}));
}

TEST_F(HiddenObjectsPanel, OutsidePlayItStartsClosedAndOpensAndClosesFromTheToggle) {
    registry.Register("a", 1);
    Make();
    auto& anim = *panel.animations;
    ASSERT_FALSE(anim.IsOpen());
    // The closed look: the round yellow button alone.
    EXPECT_EQ(ButtonColors(), (std::vector<Engine::Color>(2, anim.buttonClosedColor)));
    EXPECT_FLOAT_EQ(Rounding(), anim.roundedValue);
    EXPECT_FLOAT_EQ(StripWidth(), anim.closedWidth);
    // Closed, the content and the scroll buttons are fully faded out as well as the strip being
    // narrow.
    EXPECT_EQ(Fades(), (std::vector<float>{0, 0}));

    // The toggle runs through its button, as a tap does.
    auto* toggle = panel.animations->buttonRoundBackground->GetComponent<Engine::Button>();
    ASSERT_NE(toggle, nullptr);
    toggle->Click();
    EXPECT_TRUE(anim.IsOpen());
    // The width of the strip's parent. It is asserted to be above 0 because the open width is
    // built on it and the checks during the run need a real distance to cover.
    const float band = anim.scrollParent->gameObject().parentObject()->GetComponent<Engine::RectTransform>()->rect().width;
    ASSERT_GT(band, 0);
    EXPECT_FLOAT_EQ(anim.OpenedWidth(), band + anim.openExtraSize) << "the strip fills its band";
    // Stops partway: the width must lie strictly between 0 and the open width, which a strip that
    // jumped open would fail.
    Seconds(0.2f);
    EXPECT_GT(StripWidth(), 0);
    EXPECT_LT(StripWidth(), anim.OpenedWidth());
    // The full duration on top of the 0.2 s already run, so the opening is over with time to
    // spare.
    Seconds(anim.openDurationAnimation);
    EXPECT_FLOAT_EQ(StripWidth(), anim.OpenedWidth());
    EXPECT_EQ(ButtonColors(), (std::vector<Engine::Color>(2, anim.buttonOpenedColor)));
    EXPECT_FLOAT_EQ(Rounding(), anim.notRoundedValue);
    EXPECT_EQ(Fades(), (std::vector<float>{1, 1}));

    toggle->Click();
    EXPECT_FALSE(anim.IsOpen());
    // One more frame than the closing time, since the last step may fall just short of it.
    Seconds(anim.closeDurationAnimation + kDt);
    EXPECT_FLOAT_EQ(StripWidth(), anim.closedWidth);
    EXPECT_EQ(ButtonColors(), (std::vector<Engine::Color>(2, anim.buttonClosedColor)));
    EXPECT_FLOAT_EQ(Rounding(), anim.roundedValue);
    EXPECT_EQ(Fades(), (std::vector<float>{0, 0}));
}

// No definitions are registered here: the strip's runs do not depend on having cards.
TEST_F(HiddenObjectsPanel, ToggledTwiceQuicklyItTurnsBackFromWhereItStandsAndEndsClosed) {
    Make();
    auto& anim = *panel.animations;
    anim.Toggle();
    // Five steps, short enough that the strip is still on its way open when it is turned back.
    Seconds(0.1f);
    const float reached = StripWidth();
    ASSERT_GT(reached, 0);
    anim.Toggle();
    world.Step(kDt);
    EXPECT_FALSE(anim.IsOpen());
    // One frame after turning back, the strip may not be wider than where it stood, nor already
    // shut.
    EXPECT_LE(StripWidth(), reached) << "no jump back to the open width";
    EXPECT_GT(StripWidth(), 0);
    // The way back takes its share of the full closing time: well under the whole of it.
    const float share = anim.closeDurationAnimation * reached / anim.OpenedWidth();
    // As an example, with an open width of 400, 100 reached and a closing time of 0.4 s, the way
    // back takes 0.1 s. A strip that spent the whole 0.4 s would still be open at this point and
    // fail.
    Seconds(share + kDt);
    EXPECT_FLOAT_EQ(StripWidth(), anim.closedWidth);
    EXPECT_EQ(Fades(), (std::vector<float>{0, 0}));
}

// In the play scene the strip starts open whatever its own switch says.
class HiddenObjectsPanelInPlay : public LevelTest::LevelLoaderFixture {};

TEST_F(HiddenObjectsPanelInPlay, StartsOpenInThePlayScene) {
    Scenes().ChangeScene("Game_Loader");
    // The limit on frames ends the wait if the change never finishes; the state check that follows
    // then stops the test.
    for (int frame = 0; Scenes().IsChangingScene() && frame < 200; ++frame) world.Step(kDt);
    ASSERT_EQ(Game::Global::GameState(), Game::GameState::Gameplay);
    ScriptedRegistry registry;
    // Built only after the game state is Gameplay, because the open default is checked straight
    // after the build, before a frame has run.
    const auto panel = HiddenObjectsListTemplates::Build(registry.Source());
    EXPECT_TRUE(panel.animations->isOpenByDefault);
    world.Step(kDt);
    auto& anim = *panel.animations;
    EXPECT_TRUE(anim.IsOpen());
    // Full width after a single frame: in play the strip is put in its open state at once and does
    // not run through the opening.
    EXPECT_FLOAT_EQ(anim.scrollParent->rect().width, anim.OpenedWidth());
    EXPECT_GT(anim.OpenedWidth(), 0);
    EXPECT_EQ(anim.scrollContentCanvasGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(anim.buttonRoundBackground->pixelsPerUnitMultiplier(), anim.notRoundedValue);
}

}  // namespace
