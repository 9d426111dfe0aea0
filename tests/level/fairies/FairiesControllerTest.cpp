// Fairies in a play scene on a stepped clock with a scripted finger: which moves find a fairy,
// the find's timeline from the put-down (appear, fly, shrink, counted at 1.85 s, pooled), the
// counter, the markers and the saved finds.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/level/fairies/FairiesFixture.h"

namespace FairiesTest {
namespace {

constexpr const char* kMushroom = "Forest_Mushroom";
constexpr const char* kRock = "Forest_MossyRock";

class FairiesControllerTest : public FairiesFixture {};

TEST_F(FairiesControllerTest, AFairyShowsUpFliesToTheCounterShrinksAndIsCountedAt1_85s) {
    Open("Game_Loader");
    Game::Entity* item = Place(kMushroom, {-3, -2}, "fairy-under-mushroom");
    ASSERT_NE(item, nullptr);
    SetupFairies({"fairy-under-mushroom"});
    ASSERT_EQ(Markers(), 1);
    EXPECT_EQ(CounterText(), "0 / 1");
    const Vec3 counter = Game::Fairies::FairyCounterTarget::Instance()->WorldPosition();

    ASSERT_TRUE(Carry(*item, {3, 1}));
    const Vec3 putDown = item->transform().position();
    // Found at the put-down: the marker goes, a fairy appears on the item with its sound.
    EXPECT_EQ(controller->FairiesFoundCount(), 1);
    EXPECT_EQ(Markers(), 0);
    Game::Fairies::FairyInstanceController* fairy = Flying();
    ASSERT_NE(fairy, nullptr);
    const Engine::Ref<Game::Fairies::FairyInstanceController> fairyRef(fairy);
    EXPECT_NEAR(fairy->transform().position().x, putDown.x, 1e-4f);
    EXPECT_NEAR(fairy->transform().position().y, putDown.y, 1e-4f);
    // Her growth starts in the put-down's own frame (tweens step after the frame's updates).
    EXPECT_LT(fairy->transform().localScale().x, 0.2f);
    bool sounded = false;
    for (const auto& play : Engine::AudioSystem::Current().History())
        if (play.clip == "Fairy_ShowUp_1" && std::abs(play.startTime - releaseTime) < 1e-6) sounded = true;
    EXPECT_TRUE(sounded) << "the fairy's sound plays when she shows up";

    // Frame by frame: when she first stands at full size, leaves, shrinks, is counted, is pooled.
    double grown = -1, leaves = -1, shrinks = -1, counted = -1, pooled = -1;
    float lastScale = 0;
    while (Engine::Time::time() - releaseTime < 2.2) {
        Step();
        const double t = Engine::Time::time() - releaseTime;
        Game::Fairies::FairyInstanceController* f = fairyRef.Get();
        ASSERT_NE(f, nullptr);
        const bool out = f->gameObject().activeInHierarchy();
        if (!out) {
            if (pooled < 0) pooled = t;
            continue;
        }
        const Vec3 at = f->transform().position();
        const float scale = f->transform().localScale().x;
        if (grown < 0 && scale >= 1 - 1e-5f) grown = t;
        if (leaves < 0 && (std::abs(at.x - putDown.x) > 1e-4f || std::abs(at.y - putDown.y) > 1e-4f)) leaves = t;
        if (shrinks < 0 && grown >= 0 && scale < lastScale - 1e-5f) shrinks = t;
        if (counted < 0 && !found.empty()) {
            counted = t;
            EXPECT_EQ(CounterText(), "1 / 1");
            // Counted as she arrives: at the counter's icon, nearly gone.
            EXPECT_NEAR(at.x, counter.x, 1e-3f);
            EXPECT_NEAR(at.y, counter.y, 1e-3f);
            EXPECT_LT(scale, 0.05f);
        }
        if (counted < 0) {
            EXPECT_EQ(CounterText(), "0 / 1") << "at " << t << " s";
        }
        lastScale = scale;
    }
    // Each moment comes within a frame or two of its time: a tween made in a frame's updates
    // takes its first step in that frame, one made by a delayed call in the next.
    const auto within = [](double when, double expected) {
        return when >= expected - kStep - 1e-6 && when <= expected + 2 * kStep;
    };
    EXPECT_TRUE(within(grown, 0.4)) << grown;
    EXPECT_TRUE(within(leaves, 0.65)) << leaves;
    EXPECT_TRUE(within(shrinks, 1.15)) << shrinks;
    EXPECT_TRUE(within(counted, 1.85)) << counted;
    EXPECT_GE(counted, 1.85);
    EXPECT_LT(counted, 1.85 + kStep);
    EXPECT_TRUE(within(pooled, 1.9)) << pooled;
    EXPECT_EQ(found, std::vector<std::string>{"fairy-under-mushroom"});
    EXPECT_TRUE(controller->AreAllFairiesFound());
}

// The item can go while its fairy flies (a restart of the level): the find still counts and
// nothing touches the item that is gone.
TEST_F(FairiesControllerTest, AFairyWhoseItemGoesMidFlightIsStillCounted) {
    Open("Game_Loader");
    Game::Entity* item = Place(kMushroom, {-3, -2}, "mushroom");
    ASSERT_NE(item, nullptr);
    SetupFairies({"mushroom"});
    ASSERT_TRUE(Carry(*item, {2, 0.5f}));
    StepFor(1.0f);
    Engine::Destroy(&item->gameObject());
    Engine::LogCapture log;
    StepFor(1.0f);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(CounterText(), "1 / 1");
    EXPECT_TRUE(controller->AreAllFairiesFound());
    EXPECT_EQ(Flying(), nullptr) << "the fairy is back in her pool";
}

// Which dealings with items find a fairy, one scene each.
struct Dealing {
    const char* name;
    const char* scene;
    bool fairyUnderIt;
    bool tapInstead;
    int carries;
    int expectedFinds;  // onFairyFound raised
};
void PrintTo(const Dealing& d, std::ostream* os) { *os << d.name; }

class FairiesDealingsTest : public FairiesFixture, public ::testing::WithParamInterface<Dealing> {};

TEST_P(FairiesDealingsTest, OnlyCarryingAFairysItemAwayInLevelPlayFindsIt) {
    const Dealing& d = GetParam();
    Open(d.scene);
    Game::Entity* item = Place(kMushroom, {-3, -2}, "mushroom");
    Place(kRock, {3, -2}, "rock");
    ASSERT_NE(item, nullptr);
    SetupFairies({d.fairyUnderIt ? "mushroom" : "rock"});
    if (d.tapInstead) Tap(*item);
    for (int i = 0; i < d.carries; ++i) {
        ASSERT_TRUE(Carry(*item, {i % 2 ? -2.0f : 2.0f, 0.5f}));
        StepFor(2.1f);
    }
    StepFor(2.1f);
    EXPECT_EQ(static_cast<int>(found.size()), d.expectedFinds);
    EXPECT_EQ(controller->FairiesFoundCount(), d.expectedFinds);
    EXPECT_EQ(CounterText(), d.expectedFinds ? "1 / 1" : "0 / 1");
    EXPECT_EQ(Markers(), 1 - d.expectedFinds);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fairies, FairiesDealingsTest, ::testing::Values(
    Dealing{"Carried", "Game_Loader", true, false, 1, 1},
    Dealing{"QuickTapDoesNotFind", "Game_Loader", true, true, 0, 0},
    Dealing{"CarriedTwiceCountsOnce", "Game_Loader", true, false, 2, 1},
    Dealing{"AnItemWithoutAFairy", "Game_Loader", false, false, 1, 0},
    Dealing{"InTheEditorNothingIsFound", "Game_Editor", true, false, 1, 0}));
// clang-format on

TEST_F(FairiesControllerTest, SavedFindsKeepTheirFairiesFoundAndMissingItemsAreLeftOut) {
    Open("Game_Loader");
    for (int i = 0; i < 5; ++i) Place(kRock, {-6.0f + 3 * i, -2}, "rock-" + std::to_string(i));
    Engine::LogCapture log;
    SetupFairies({"rock-0", "rock-1", "gone", "rock-2", "rock-3", "rock-4"}, {"rock-1", "rock-3"});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << "the missing item is named in the log";
    EXPECT_EQ(controller->AllFairies(), (std::vector<std::string>{"rock-0", "rock-1", "rock-2", "rock-3", "rock-4"}));
    EXPECT_EQ(CounterText(), "2 / 5");
    EXPECT_EQ(Markers(), 3);
    for (const char* id : {"rock-1", "rock-3"}) EXPECT_EQ(controller->MarkerOf(*Game::InstancedEntities::Get(id)), nullptr);
    EXPECT_EQ(controller->GetNextEntityWithNotFoundFairy(), Game::InstancedEntities::Get("rock-0"));
    EXPECT_FALSE(controller->AreAllFairiesFound());

    // The marker stays on the middle of the item's picture as the item moves.
    Game::Entity* rock = Game::InstancedEntities::Get("rock-0");
    Game::Fairies::FairyObjectVisuals* marker = controller->MarkerOf(*rock);
    ASSERT_NE(marker, nullptr);
    const Vec3 offset = marker->transform().position() - rock->transform().position();
    rock->transform().SetPosition(rock->transform().position() + Vec3{1.5f, 0.75f, 0});
    Step();
    const Vec3 after = marker->transform().position() - rock->transform().position();
    EXPECT_NEAR(after.x, offset.x, 1e-4f);
    EXPECT_NEAR(after.y, offset.y, 1e-4f);
    EXPECT_NEAR(offset.x + rock->transform().position().x - 1.5f, marker->PictureBounds().center.x, 1e-4f);
}

TEST_F(FairiesControllerTest, ALevelWithoutFairiesHasThemAllFound) {
    Open("Game_Loader");
    SetupFairies({});
    EXPECT_TRUE(controller->AreAllFairiesFound());
    EXPECT_EQ(CounterText(), "0 / 0");
    EXPECT_EQ(controller->GetNextEntityWithNotFoundFairy(), nullptr);
    Engine::LogCapture log;
    controller->DEBUG_FoundNextFairy();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(FairiesControllerTest, SavedFindsCountOnlyInLevelPlayAndTheEditorAddsAndRemovesFairies) {
    Open("Game_Editor");
    Game::Entity* a = Place(kRock, {-3, -2}, "a");
    Game::Entity* b = Place(kMushroom, {3, -2}, "b");
    SetupFairies({"a"}, {"a"});
    EXPECT_EQ(controller->FairiesFoundCount(), 0);
    EXPECT_NE(controller->MarkerOf(*a), nullptr);
    controller->AddFairy(*b);
    controller->AddFairy(*b);
    EXPECT_EQ(controller->AllFairies(), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(controller->MarkerOf(*b), nullptr);
    controller->RemoveFairy(*a);
    Step();
    EXPECT_FALSE(controller->HasFairy(*a));
    EXPECT_EQ(controller->MarkerOf(*a), nullptr);
    EXPECT_EQ(Markers(), 1);
}

}  // namespace
}  // namespace FairiesTest
