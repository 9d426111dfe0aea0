// Items' tap behaviours in a level scene: the coin gift, the treasure chest with its reward
// paid once across the saved progress and its idle shake, clip and trigger animations, plain
// toggles, the lamp's own glow, and animators paused while an item is carried.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "tests/world/taps/TapsFixture.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/daycycle/LightObject.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/Grabbable.h"
#include "world/entities/LevelReadySignal.h"
#include "world/taps/EarnCoinInteraction.h"
#include "world/taps/EntityAnimatorController.h"
#include "world/taps/EntityAnimatorWithToggleInteractAnimation.h"
#include "world/taps/EntityInteractAnimation.h"
#include "world/taps/SpecialChestInteraction.h"
#include "world/taps/StoppableShakeInteraction.h"

namespace {

using Game::Entity;
using TapTest::Part;

// Adds two coin items and a chest to the fixture's level scene. Tests set storyLevel, building and
// tracker directly; the fixture's queries read these fields at each call, so a change counts at
// once, even after the scene is open. Items are placed after Open, because the registry that makes
// them and the grabber belong to the scene. A frame lasts 0.1 s here, which the frame counts in
// the tests rely on.
class TapBehavioursTest : public TapTest::TapsFixture {
protected:
    // The base comes first because it prepares the world that the templates are registered in.
    // Both coin items are built from the same data and differ in their definition's categories
    // alone, so a difference in payment can come from nothing but the category match.
    void SetUp() override {
        TapsFixture::SetUp();
        Game::EntityTemplateData coin;
        coin.taps.earnCoinCategory = "Nature";
        Template("CoinPlant", coin, {"Nature", "Decoration"});
        Template("CoinChair", coin, {"Furniture"});

        Game::EntityTemplateData chest;
        // The open lid starts hidden and the closed one shown. A tap flips each listed part, so
        // starting them in opposite states is what makes the two lids swap.
        chest.visuals = {Part("LidOpen", false), Part("Front"), Part("LidClosed")};
        chest.taps.treasureChest = true;
        chest.taps.chest.toggleParts = {"LidClosed", "LidOpen"};
        // Half a second of shaking and half a second of waiting give a cycle of 1 s, or ten
        // frames.
        chest.taps.chest.shakeDuration = 0.5f;
        chest.taps.chest.waitBetweenShakes = 0.5f;
        Template("Chest", chest);
    }

    // Needs both lids in the right state. A chest showing both lids, or none, is neither open nor
    // closed, so a half-done swap fails whichever helper is used.
    static bool ShowsOpen(Entity& chest) {
        return PartOf(chest, "LidOpen")->activeSelf() && !PartOf(chest, "LidClosed")->activeSelf();
    }
    static bool ShowsClosed(Entity& chest) {
        return !PartOf(chest, "LidOpen")->activeSelf() && PartOf(chest, "LidClosed")->activeSelf();
    }
};

TEST_F(TapBehavioursTest, CoinItemsPayTheirGiftOnceAVisitAndOnlyInStoryLevels) {
    Open("Game_Loader");
    struct Case {
        const char* name;
        const char* kind;  // a plant pays, a chair is of another category
        bool storyLevel;
        bool building;
        bool releaseFirst;  // a put-down without a tap comes first
        int paid;           // after a tap, a second tap and a put-down
    };
    const Case cases[] = {
        {"tapped in a story level", "CoinPlant", true, false, false, 2},
        {"put down in a story level", "CoinPlant", true, false, true, 2},
        {"of another category", "CoinChair", true, false, false, 0},
        {"in an own or online level", "CoinPlant", false, false, false, 0},
        {"while the level is built", "CoinPlant", true, true, false, 0},
    };
    for (const Case& c : cases) {
        storyLevel = c.storyLevel;
        building = c.building;
        Entity* plant = Place(c.kind);
        ASSERT_NE(plant, nullptr);
        // The wallet is shared by all cases, so each one measures the difference from its own
        // start.
        const int before = Wallet().Coins();
        // In this case the first put-down earns the 2 coins and the taps after it add nothing. In
        // the plain story case the first tap earns them. Paying at each of the three actions would
        // give 6.
        if (c.releaseFirst) plant->Grabbable()->SetReleased();
        plant->Interact();
        plant->Interact();
        plant->Grabbable()->SetReleased();
        EXPECT_EQ(Wallet().Coins() - before, c.paid) << c.name;
    }

    // Built without paying, the item still pays at its first tap once the level is ready.
    building = true;
    // The put-down happens while the level is being built. It must not use up the gift, or the
    // later tap would add 0 coins instead of 2.
    Entity* plant = Place("CoinPlant");
    plant->Grabbable()->SetReleased();
    building = false;
    const int before = Wallet().Coins();
    plant->Interact();
    EXPECT_EQ(Wallet().Coins() - before, 2) << "nothing was paid while it was built";

    // A rebuilt item starts afresh and pays again.
    Entity* again = Place("CoinPlant");
    // Counted from the same starting sum as the first plant: 2 coins from that one and 2 from this
    // one make 4. The gift is therefore kept per placed item, not per kind.
    again->Interact();
    EXPECT_EQ(Wallet().Coins() - before, 4);
}

TEST_F(TapBehavioursTest, AChestPaysOnceAcrossTheArchivedAndTheCurrentProgress) {
    Open("Game_Loader");
    struct Case {
        const char* name;
        bool inArchive;
        bool inCurrent;
        bool opensAtLoad;
        int coins;
        int tickets;
        bool recorded;  // the tap tells the tracker
    };
    // The two records have different effects. An entry in the current progress opens the chest at
    // load and blocks both payment and recording. An entry in the archive alone leaves the chest
    // closed and unpaid, but its tap is still recorded, so the current progress learns of the
    // opening.
    const Case cases[] = {
        {"in neither", false, false, false, 30, 1, true},
        {"in the archive only (a reset level)", true, false, false, 0, 0, true},
        {"in the current progress", false, true, true, 0, 0, false},
        {"in both", true, true, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        Entity* chest = Place("Chest");
        ASSERT_NE(chest, nullptr);
        chest->SetCoinsValue(30);
        chest->SetTicketsValue(1);
        // Assigning a fresh value empties both records and the list of added ids while the object
        // stays in place, so the pointer installed by the fixture remains valid.
        tracker = {};
        // The id is known only once the chest is placed, so the records are filled after that. The
        // foreign id in front makes the search go past the first entry.
        if (c.inArchive) tracker.archived.specialInteractionsCompletedGuis = {"other", chest->InstanceId()};
        if (c.inCurrent) tracker.current.specialInteractionsCompletedGuis = {chest->InstanceId()};

        // Saved progress is applied in answer to this signal, not when the chest is placed, so the
        // records have to be complete before it is raised.
        Game::LevelReadySignal::Raise();
        EXPECT_TRUE(ShowsClosed(*chest)) << c.name << ": the saved state is read a frame later";
        Frames(2);
        EXPECT_EQ(ShowsOpen(*chest), c.opensAtLoad) << c.name;
        // An opened chest rests and a closed one keeps shaking, so the shake is expected to be the
        // opposite of the open state.
        EXPECT_EQ(chest->GetComponent<Game::StoppableShakeInteraction>()->IsShaking(), !c.opensAtLoad) << c.name;

        const int coins = Wallet().Coins();
        const int tickets = Wallet().Tickets();
        chest->Interact();
        EXPECT_EQ(Wallet().Coins() - coins, c.coins) << c.name;
        EXPECT_EQ(Wallet().Tickets() - tickets, c.tickets) << c.name;
        EXPECT_EQ(tracker.added.size(), c.recorded ? 1u : 0u) << c.name;
        if (c.recorded) {
            EXPECT_EQ(tracker.added.front(), chest->InstanceId()) << c.name;
        }
        // Starting closed, the first tap opens the chest; starting open from saved progress, it
        // closes it. The swap does not depend on whether anything is paid.
        EXPECT_NE(ShowsOpen(*chest), c.opensAtLoad) << c.name << ": every tap swaps the looks";

        // Tapping again swaps back and pays and records nothing more.
        chest->Interact();
        EXPECT_EQ(ShowsOpen(*chest), c.opensAtLoad) << c.name;
        EXPECT_EQ(Wallet().Coins() - coins, c.coins) << c.name;
        EXPECT_EQ(Wallet().Tickets() - tickets, c.tickets) << c.name;
        EXPECT_EQ(tracker.added.size(), c.recorded ? 1u : 0u) << c.name;
        // The chest is removed at once, so the next case raises its ready signal with no chest of
        // an earlier case in the scene.
        Engine::DestroyImmediate(&chest->gameObject());
    }
}

TEST_F(TapBehavioursTest, AChestPaysNothingOutsideStoryLevelsOrWithoutRewardsYetStillOpens) {
    Open("Game_Loader");
    struct Case {
        const char* name;
        bool storyLevel;
        int coins;
        int tickets;
    };
    // The online chest holds 30 coins and a ticket but gives no ticket and no record. The empty
    // one pays nothing although the level is a story level. The last shows that 2 tickets without
    // coins are enough to pay and to be recorded.
    for (const Case& c : {Case{"an online level", false, 30, 1}, Case{"no rewards", true, 0, 0},
                          Case{"tickets only", true, 0, 2}}) {
        storyLevel = c.storyLevel;
        tracker = {};
        Entity* chest = Place("Chest");
        chest->SetCoinsValue(c.coins);
        chest->SetTicketsValue(c.tickets);
        const int tickets = Wallet().Tickets();
        const bool pays = c.storyLevel && (c.coins > 0 || c.tickets > 0);
        // HasRewards looks at the chest's values alone, so it is true for the online chest too;
        // the kind of level is a separate condition of paying.
        EXPECT_EQ(chest->GetComponent<Game::SpecialChestInteraction>()->HasRewards(), c.coins > 0 || c.tickets > 0);
        chest->Interact();
        EXPECT_TRUE(ShowsOpen(*chest)) << c.name;
        EXPECT_EQ(Wallet().Tickets() - tickets, pays ? c.tickets : 0) << c.name;
        EXPECT_EQ(tracker.added.size(), pays ? 1u : 0u) << c.name;
    }
}

TEST_F(TapBehavioursTest, AChestShakesUntilTappedAndThenRestsWhereItStood) {
    Open("Game_Loader");
    Entity* chest = Place("Chest");
    auto* shake = chest->GetComponent<Game::StoppableShakeInteraction>();
    Engine::GameObject* look = chest->Visuals();
    // Taken before any frame has run, so it is the undisturbed position that later offsets are
    // measured from.
    const Engine::Vec3 rest = look->transform().localPosition();
    bool moved = false;
    // 30 frames of 0.1 s are 3 s, and one cycle of shake and wait takes 1 s.
    for (int i = 0; i < 30; ++i) {  // three shakes
        Frames(1);
        const Engine::Vec3 at = look->transform().localPosition();
        moved = moved || at.x != rest.x || at.y != rest.y;
        // Each axis is bounded by itself, so a diagonal offset may be longer than kStrength. The
        // small margin absorbs float rounding.
        EXPECT_LE(std::abs(at.x - rest.x), Game::StoppableShakeInteraction::kStrength + 1e-6f);
        EXPECT_LE(std::abs(at.y - rest.y), Game::StoppableShakeInteraction::kStrength + 1e-6f);
    }
    EXPECT_TRUE(moved) << "the closed chest shakes by itself";
    EXPECT_TRUE(shake->IsShaking());

    chest->Interact();
    EXPECT_FALSE(shake->IsShaking());
    // Watches for as long as three more shakes would take. The comparison is exact: the tap has to
    // put the visuals back at the stored position, and a leftover offset or a late shake would
    // show.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_EQ(look->transform().localPosition().x, rest.x);
        EXPECT_EQ(look->transform().localPosition().y, rest.y);
    }
}

TEST_F(TapBehavioursTest, NoChestShakesOutsideLevelPlay) {
    Open("Game_Editor");
    Entity* chest = Place("Chest");
    Frames(10);
    EXPECT_FALSE(chest->GetComponent<Game::StoppableShakeInteraction>()->IsShaking());
    // The same record that opens a chest at load in level play. The signal and the two frames
    // match that test too, so the scene is the difference that keeps this chest closed.
    tracker.current.specialInteractionsCompletedGuis = {chest->InstanceId()};
    Game::LevelReadySignal::Raise();
    Frames(2);
    EXPECT_TRUE(ShowsClosed(*chest)) << "only level play shows saved openings";
    // Gives the chest something to pay. storyLevel is still true, so an unchanged wallet is due to
    // the editor scene.
    chest->SetCoinsValue(30);
    const int coins = Wallet().Coins();
    chest->Interact();
    EXPECT_EQ(Wallet().Coins(), coins) << "the editor never pays";
    EXPECT_TRUE(tracker.added.empty());
}

// A clip that sets the body's x from `from` to `to` over length seconds.
std::shared_ptr<Engine::AnimationClip> MoveClip(float from, float to, float length, bool loop) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    Engine::AnimationTrack track;
    // The path starts below the object that holds the clip player and goes through the visuals to
    // the part named Body; a template using this clip needs a part of that name.
    track.path = "Visuals/Body";
    track.property = "Transform.localPosition";
    Engine::ClipKey a, b;
    a.time = 0;
    a.value = Engine::AnimatedValue::Vector({from, 0, 0});
    b.time = length;
    b.value = Engine::AnimatedValue::Vector({to, 0, 0});
    track.keys = {a, b};
    clip->tracks.push_back(track);
    return clip;
}

TEST_F(TapBehavioursTest, ATapPlaysTheInteractClipThenGoesBackToIdle) {
    // The two clips move x through ranges that do not meet, 0 to 0.1 for idle and 1 to 2 for
    // interact. The body's position thus tells which clip is posing it: above 1 is interact, below
    // 0.5 is idle.
    auto idle = MoveClip(0, 0.1f, 1, true);
    auto interact = MoveClip(1, 2, 0.5f, false);
    // Registered directly because clips are attached in code. Place finds no definition under this
    // kind and makes one whose template is "TapTest/" plus the kind, so the two names must agree.
    world.resources().Register("TapTest/Animated", [idle, interact](Engine::GameObject& root) {
        Game::EntityTemplateData data;
        data.visuals = {Part("Body")};
        Game::EntityTemplates::Build(root, data);
        root.AddComponent<Engine::ClipPlayer>();
        auto* animation = root.AddComponent<Game::EntityInteractAnimation>();
        animation->idle = idle;
        animation->interact = interact;
    });
    world.resources().Register("TapTest/IdleOnly", [idle](Engine::GameObject& root) {
        Game::EntityTemplateData data;
        data.visuals = {Part("Body")};
        Game::EntityTemplates::Build(root, data);
        root.AddComponent<Engine::ClipPlayer>();
        root.AddComponent<Game::EntityInteractAnimation>()->idle = idle;
    });
    Open("Game_Loader");

    Entity* item = Place("Animated");
    auto* player = item->GetComponent<Engine::ClipPlayer>();
    EXPECT_EQ(player->clip(), idle) << "idle plays from the start";
    Frames(2);
    item->Interact();
    EXPECT_EQ(player->clip(), interact);
    Frames(3);  // 0.3 s of 0.5
    EXPECT_EQ(player->clip(), interact);
    EXPECT_GT(PartOf(*item, "Body")->transform().localPosition().x, 1.0f);
    // Without a restart 0.2 s of the clip would be left; the time going back to 0 gives it the
    // full 0.5 s again.
    item->Interact();  // a tap mid-clip starts it over
    EXPECT_EQ(player->time(), 0.0f);
    // 6 frames are 0.6 s, just past the restarted clip's 0.5 s, so idle has taken over and posed
    // the body.
    Frames(6);
    EXPECT_EQ(player->clip(), idle) << "the end of the interact clip goes back to idle";
    EXPECT_LT(PartOf(*item, "Body")->transform().localPosition().x, 0.5f);

    Entity* still = Place("IdleOnly");
    auto* stillPlayer = still->GetComponent<Engine::ClipPlayer>();
    // The component counts as enabled only with an interact clip; idle playback does not depend on
    // that.
    EXPECT_FALSE(still->GetComponent<Game::EntityInteractAnimation>()->IsEnabled());
    still->Interact();
    EXPECT_EQ(stillPlayer->clip(), idle) << "without an interact clip a tap does nothing";
}

TEST_F(TapBehavioursTest, ATapTriggersTheAnimatorWhichPausesWhileAnyItemIsCarried) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("interact", Engine::AnimatorParameterType::Trigger);
    controller->AddState("Closed");
    controller->AddState("Open");
    // One trigger serves both directions, so each tap goes to the other state. A tap must cause a
    // single transition: a trigger that stayed set could carry the door straight back.
    controller->AddTransition("Closed", "Open").When("interact");
    controller->AddTransition("Open", "Closed").When("interact");
    world.resources().Register("TapTest/Door", [controller](Engine::GameObject& root) {
        Game::EntityTemplateData data;
        Game::EntityTemplates::Build(root, data);
        auto* animator = root.AddComponent<Engine::Animator>();
        animator->SetController(controller);
        root.AddComponent<Game::EntityAnimatorWithToggleInteractAnimation>()->animator = animator;
        root.AddComponent<Game::EntityAnimatorController>();
    });
    Open("Game_Loader");
    Entity* door = Place("Door");
    Entity* other = Place("Door", {3, 0});
    auto* animator = door->GetComponent<Engine::Animator>();
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    door->Interact();
    // The tap just sets the trigger; the animator changes state when the next frame updates it.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    door->Interact();
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");

    Game::Grabber* grabber = Game::Grabber::Instance();
    ASSERT_NE(grabber, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool running;
    };
    // The grabber's events are raised by hand, with nothing really carried. Both ways of ending a
    // carry, putting down and cancelling, must resume the animators, so each follows a pause of
    // its own. The steps build on each other and their order matters.
    const Step steps[] = {
        {"another item picked up", [&] { grabber->onGrabbed.Invoke(); }, false},
        {"put down", [&] { grabber->onPressedOrReleased.Invoke(*other); }, true},
        {"picked up again", [&] { grabber->onGrabbed.Invoke(); }, false},
        {"put back", [&] { grabber->onCanceled.Invoke(*other); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(animator->enabled(), s.running) << s.what;
        // The animator of the item named in the events and that of the uninvolved door must agree,
        // since carrying one item pauses them all.
        EXPECT_EQ(other->GetComponent<Engine::Animator>()->enabled(), s.running) << s.what;
    }
}

TEST_F(TapBehavioursTest, ATapSwitchesEachListedPartByItself) {
    Game::EntityTemplateData data;
    // Sign starts shown and Flag hidden. Each part flips its own state, so they stay opposite;
    // setting both to one common value would fail at the first tap.
    data.visuals = {Part("Sign"), Part("Flag", false), Part("Base")};
    data.taps.toggleParts = {"Sign", "Flag"};
    Template("Toggle", data);
    Open("Game_Loader");
    Entity* item = Place("Toggle");
    // The value is the state expected after that pass's tap: swapped, back as built, swapped
    // again.
    for (bool flipped : {true, false, true}) {
        item->Interact();
        EXPECT_EQ(PartOf(*item, "Sign")->activeSelf(), !flipped);
        EXPECT_EQ(PartOf(*item, "Flag")->activeSelf(), flipped);
        EXPECT_TRUE(PartOf(*item, "Base")->activeSelf()) << "an unlisted part stays";
    }
}

TEST_F(TapBehavioursTest, ALampSwitchedOffAtNightDarkensItsGlowAndHidesItsLight) {
    Game::DayTimeType time = Game::DayTimeType::Day;
    // The source reads the local variable at each call, so assigning to it later in the test
    // changes the time of day the lamp sees.
    Game::CurrentDayTime::SetSource([&] { return time; });
    Game::EntityTemplateData data;
    auto glow = Part("Glow");
    // This flag is what makes the part show up in the toggle's LightObjects; Pane and Post do not
    // count there.
    glow.lightObject = true;
    data.visuals = {Part("Post"), Part("Pane", true, 1), glow};
    data.taps.autoUnlitParts = {"Pane"};
    Template("Lamp", data);
    Open("Game_Loader");
    Entity* lamp = Place("Lamp");
    auto* toggle = lamp->GetComponent<Game::EntityLightToggle>();
    auto* pane = PartOf(*lamp, "Pane")->GetComponent<Engine::SpriteRenderer>();
    auto* post = PartOf(*lamp, "Post")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_EQ(toggle->LightObjects().size(), 1u);
    Engine::GameObject& light = toggle->LightObjects().front()->gameObject();

    struct Step {
        const char* what;
        Game::DayTimeType time;
        bool tap;
        Engine::SpriteMaterial pane;
        bool lightShown;
    };
    using M = Engine::SpriteMaterial;
    // The lamp's state carries over from step to step, with taps at the third, fourth and fifth:
    // off, on, off. The pane is unlit when the lamp is on in the dark and lit when it is off at
    // night. In the last step it is still unlit from the evening, while the light is hidden at any
    // time of day once the lamp is off.
    const Step steps[] = {
        {"day, lamp on", Game::DayTimeType::Day, false, M::Lit, true},
        {"night, lamp on", Game::DayTimeType::Night, false, M::Unlit, true},
        {"night, switched off", Game::DayTimeType::Night, true, M::Lit, false},
        {"evening, switched on", Game::DayTimeType::Evening, true, M::Unlit, true},
        {"day, switched off", Game::DayTimeType::Day, true, M::Unlit, false},  // day leaves the glow as it was
    };
    for (const Step& s : steps) {
        // Set before the tap or refresh, because that is when the lamp looks at the time. Refresh
        // applies a new time without switching the lamp, which the steps without a tap need.
        time = s.time;
        if (s.tap)
            lamp->Interact();
        else
            toggle->Refresh();
        EXPECT_EQ(pane->material(), s.pane) << s.what;
        EXPECT_EQ(post->material(), M::Lit) << s.what << ": only the glowing parts change";
        EXPECT_EQ(light.activeSelf(), s.lightShown) << s.what;
    }
    // The source refers to a local of this test, so it is dropped before that variable goes away.
    Game::CurrentDayTime::SetSource({});
}

}  // namespace
