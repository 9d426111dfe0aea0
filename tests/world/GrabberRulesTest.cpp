// The grabber's rules around the timeline: the focus and drop tints, what blocks a press or a
// carry, camera pans, grabbing switched off, the carried group's footprint, the put-back
// delay, and the editor's hidden-object rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/world/GrabberFixture.h"
#include "world/grabbing/HiddenObjectsQuery.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/DraggableWindow.h"

namespace GrabTest {
namespace {

constexpr Vec2 kCrate{-6, -1};
constexpr Vec2 kCup{-1, -1};
constexpr Vec2 kTable{4, -1};
constexpr Vec2 kOnCrate{-6, -0.5f};
constexpr Vec2 kOnCup{-1, -0.75f};

int Count(const Engine::LogCapture& capture, const std::string& fragment) {
    return static_cast<int>(std::count_if(capture.Messages().begin(), capture.Messages().end(),
                                          [&](const Engine::LogMessage& m) {
                                              return m.text.find(fragment) != std::string::npos;
                                          }));
}

class GrabberRulesTest : public GrabberFixture {
public:
    Game::InputController& Input() { return *input; }
    // A panel of the UI over the crate.
    void CoverWithUi() {
        UiTest::Canvas* canvas = UiTest::MakeCanvas();
        UiTest::MakeBox("Panel", canvas->transform(), Screen(kOnCrate), {200, 200});
    }
    void TouchBlocker() {
        auto* element = Engine::GameObject::Create("Blocker")->AddComponent<Game::BlockGrabberUIElement>();
        Engine::PointerEventData data;
        element->OnPointerEnter(data);
    }
    void HoldWindow() {
        auto* window = Engine::GameObject::Create("Window")->AddComponent<Game::DraggableWindow>();
        Engine::PointerEventData data;
        window->OnPointerDown(data);
    }

protected:
    void SetUp() override {
        GrabberFixture::SetUp();
        crate = Place("Crate", "Crate", kCrate);
        cup = Place("Cup", "Cup", kCup);
        table = Place("Table", "Table", kTable);
    }
    Game::Entity* crate = nullptr;
    Game::Entity* cup = nullptr;
    Game::Entity* table = nullptr;
};

// ---- tints ----

TEST_F(GrabberRulesTest, TouchFocusesThePressedItemAndTheCarryTintsFollowTheDropSpot) {
    Down(2, kOnCrate);
    RunTo(3);
    EXPECT_FLOAT_EQ(Tint(*crate), 0.15f) << "the pressed item is focused";
    RunTo(6);
    ASSERT_TRUE(grabber->IsGrabbing());
    EXPECT_FLOAT_EQ(Tint(*crate), 0) << "picked up: the focus tint goes";
    EXPECT_FALSE(grabber->IsDragging()) << "the finger has not moved yet";
    EXPECT_FALSE(grabber->IsDraggingAfterTimeDelay());

    // The drop spot is judged before the item moves, so it shows a frame after the cursor.
    MoveTo(7, {-1, -3.5f});  // the crate's footprint over the cup's
    RunTo(8);
    EXPECT_TRUE(grabber->IsDragging());
    EXPECT_FALSE(grabber->IsDraggingAfterTimeDelay()) << "0.125 s after the pick-up";
    EXPECT_EQ(&grabber->CurrentPossibleLocation(), &Game::InvalidLocation::Instance());
    EXPECT_FLOAT_EQ(Tint(*crate), 0.75f);
    EXPECT_EQ(TintColor(*crate), (Engine::Color{1, 0, 0, 1}));

    MoveTo(9, {4, -2.2f});  // onto the table top: the table is offered as the parent
    RunTo(10);
    EXPECT_TRUE(grabber->IsDraggingAfterTimeDelay()) << "0.25 s after the pick-up";
    EXPECT_EQ(&grabber->CurrentPossibleLocation(), table->GetPlacementAreaWithId("table-top"));
    EXPECT_FLOAT_EQ(Tint(*crate), 0);
    EXPECT_FLOAT_EQ(Tint(*table), 0.1f);
    EXPECT_EQ(grabber->CurrentFocusParentEntity(), table);

    MoveTo(11, {-3, 1});  // back over free ground: no parent any more
    RunTo(12);
    EXPECT_FLOAT_EQ(Tint(*table), 0);
    EXPECT_EQ(grabber->CurrentFocusParentEntity(), nullptr);
    Up(13, {-3, 1});
    RunTo(15);
    EXPECT_FLOAT_EQ(Tint(*crate), 0);
}

TEST_F(GrabberRulesTest, MouseHoverFocusesOnlyMovableItems) {
    Use(Device::Mouse);
    MoveTo(3, kOnCrate);
    RunTo(3);
    EXPECT_FLOAT_EQ(Tint(*crate), 0.15f);
    EXPECT_EQ(grabber->CurrentFocusGrabbable(), crate->Grabbable());
    const float focusTime = grabber->FocusStartedTime();
    MoveTo(4, kOnCrate + Vec2{0.1f, 0});  // the same item: the focus does not start again
    RunTo(4);
    EXPECT_EQ(grabber->FocusStartedTime(), focusTime);
    MoveTo(5, {-3.5f, 3});
    RunTo(5);
    EXPECT_FLOAT_EQ(Tint(*crate), 0);
    EXPECT_FALSE(grabber->HasFocus());

    // Put down a moment ago: not movable, so not focused, for half a second.
    MoveTo(6, kOnCrate);
    Down(7, kOnCrate);
    Up(8, kOnCrate);
    RunTo(9);
    EXPECT_FALSE(crate->Grabbable()->CanBeMoved());
    EXPECT_FALSE(grabber->HasFocus());
    RunTo(8 + 9);  // 0.5 s after the put-down, and the next hover
    EXPECT_TRUE(crate->Grabbable()->CanBeMoved());
    EXPECT_TRUE(grabber->HasFocus());
}

// ---- put back ----

TEST_F(GrabberRulesTest, CancelPutsTheItemBackWithItsLocationAndSound) {
    Game::PlacementAreaCollider* top = table->GetPlacementAreaWithId("table-top");
    cup->transform().SetPosition({4, 0.3f, 0});
    PutIn(*cup, *table);
    Down(2, {4, 0.55f});
    MoveTo(7, {-6, -3.4f});  // over the crate's footprint
    Up(8, {-6, -3.4f});
    RunTo(12);
    EXPECT_EQ(log, (std::vector<std::string>{"6 grabbed Cup", "10 canceled Cup"}));
    EXPECT_EQ(cup->Grabbable()->CurrentLocation(), top);
    EXPECT_EQ(cup->transform().parent(), &top->transform());
    EXPECT_NEAR(At(*cup).x, 4, 1e-4f);
    EXPECT_NEAR(At(*cup).y, 0.3f, 1e-4f);
    EXPECT_EQ(Count(captured, "Entity_GrabCancel"), 1);
    EXPECT_FLOAT_EQ(Tint(*cup), 0);
    EXPECT_FALSE(cup->Grabbable()->IsGrabbed());
}

TEST_F(GrabberRulesTest, APutDownWithinATenthOfAUnitCountsAsNotMoved) {
    struct Case {
        float dx, dy;
        const char* expected;
    };
    for (const Case c : {Case{0.05f, -0.05f, "quick Crate"}, Case{0.09f, 0.09f, "quick Crate"},
                         Case{0.15f, 0, "moved Crate"}, Case{0, -0.12f, "moved Crate"}}) {
        log.clear();
        grabber->TryGrabHold(crate->Grabbable());
        ASSERT_TRUE(grabber->IsGrabbing());
        crate->Grabbable()->Move({kCrate.x + c.dx, kCrate.y + c.dy, 0});
        input->onReleased.Invoke();
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[1].substr(log[1].find(' ') + 1), c.expected) << c.dx << ", " << c.dy;
        crate->Grabbable()->Move({kCrate, 0});
    }
}

// ---- blocking ----

struct Refusal {
    const char* name;
    std::function<void(GrabberRulesTest&)> block;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class PressRefusalTest : public GrabberRulesTest, public ::testing::WithParamInterface<Refusal> {};

// A press refused for the UI or for suspended input neither taps nor picks up; and it forgets
// the item pressed before, so its release cannot tap that item through the refusal.
TEST_P(PressRefusalTest, RefusedPressesForgetTheEarlierCandidate) {
    // A press on the crate that ends away from it: no tap, but the crate was the candidate.
    Down(2, kOnCrate);
    MoveTo(4, {-3.5f, 3});
    Up(5, {-3.5f, 3});
    RunTo(8);
    ASSERT_TRUE(log.empty());

    GetParam().block(*this);
    Down(10, kOnCrate);
    Up(11, kOnCrate);
    RunTo(20);
    EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.front());
    EXPECT_EQ(grabber->QuickInteractGrabbable(), nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Blocked, PressRefusalTest,
    ::testing::Values(
        Refusal{"InputSuspended", [](GrabberRulesTest& t) { t.Input().Stop("test"); }},
        Refusal{"CursorOverTheUI", [](GrabberRulesTest& t) { t.CoverWithUi(); }},
        Refusal{"GrabBlockingElementTouched", [](GrabberRulesTest& t) { t.TouchBlocker(); }},
        Refusal{"WindowHeld", [](GrabberRulesTest& t) { t.HoldWindow(); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A grab-blocking element touched soon after a pick-up puts the item back, without a sound;
// later the item may be carried over such an element.
TEST_F(GrabberRulesTest, ABlockingElementCancelsOnlyRightAfterThePickUp) {
    struct Case {
        int framesAfterGrab;
        bool canceled;
    };
    for (const Case c : {Case{2, true}, Case{5, false}}) {  // 0.125 s, 0.3125 s
        log.clear();
        captured.Clear();
        grabber->TryGrabHold(crate->Grabbable());
        ASSERT_TRUE(grabber->IsGrabbing());
        Frames(c.framesAfterGrab - 1);
        auto* element = Engine::GameObject::Create("Blocker")->AddComponent<Game::BlockGrabberUIElement>();
        Engine::PointerEventData data;
        element->OnPointerEnter(data);
        Frame();
        EXPECT_EQ(grabber->IsGrabbing(), !c.canceled) << c.framesAfterGrab;
        EXPECT_EQ(log.size() == 2 && log[1].find("canceled Crate") != std::string::npos, c.canceled);
        EXPECT_EQ(Count(captured, "Entity_GrabCancel"), 0);
        element->OnPointerExit(data);
        if (grabber->IsGrabbing()) grabber->Cancel(false);
        crate->Grabbable()->Move({kCrate, 0});
    }
}

TEST_F(GrabberRulesTest, ASecondFingerPutsTheCarriedItemBackSilently) {
    Down(2, kOnCrate);
    MoveTo(7, {-3, 0});
    Down(9, {3, 3}, 1);
    RunTo(9);
    EXPECT_FALSE(grabber->IsGrabbing());
    EXPECT_EQ(log, (std::vector<std::string>{"6 grabbed Crate", "9 canceled Crate"}));
    EXPECT_EQ(At(*crate), kCrate);
    EXPECT_EQ(Count(captured, "Entity_GrabCancel"), 0);
    Up(10, {3, 3}, 1);
    Up(11, {-3, 0});
    RunTo(16);
    EXPECT_EQ(log.size(), 2u) << "the releases make no tap";
}

// A finger that pans the camera is a pan: no pick-up at the hold, no tap at the release.
TEST_F(GrabberRulesTest, APanOfTheCameraIsNeitherAGrabNorATap) {
    for (const int lift : {4, 8}) {  // before and after the hold time
        log.clear();
        camera->transform().SetPosition({0, 0, -10});
        const std::int64_t start = Now() + 1;
        Down(start, kOnCrate);
        RunTo(start + 1);
        EXPECT_FLOAT_EQ(Tint(*crate), 0.15f);
        camera->transform().SetPosition({0.5f, 0, -10});
        Frame();
        EXPECT_TRUE(grabber->DidDragCamera());
        EXPECT_FLOAT_EQ(Tint(*crate), 0) << "the pan takes the focus away";
        Up(start + lift, kOnCrate);
        RunTo(start + lift + 4);
        EXPECT_TRUE(log.empty()) << lift;
        EXPECT_FALSE(grabber->IsGrabbing());
    }
}

TEST_F(GrabberRulesTest, WithGrabbingOffAHoldPunchesAndTheReleaseTaps) {
    grabber->SetActive(false);
    Engine::GameObject* visuals = crate->Visuals();
    ASSERT_NE(visuals, nullptr);
    Down(2, kOnCrate);
    Up(8, kOnCrate);
    RunTo(7);
    EXPECT_TRUE(Engine::Tween::IsTweening(visuals)) << "the grab animation plays";
    EXPECT_FALSE(grabber->IsGrabbing());
    RunTo(14);
    EXPECT_EQ(log, (std::vector<std::string>{"10 tap Crate", "10 quick Crate"}));
    EXPECT_EQ(At(*crate), kCrate);
}

TEST_F(GrabberRulesTest, SetActiveAnnouncesOnlyChanges) {
    std::vector<bool> heard;
    grabber->onActiveStateChanged.Add([&](bool v) { heard.push_back(v); });
    grabber->SetActive(true);
    grabber->SetActive(false);
    grabber->SetActive(false);
    grabber->SetActive(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// The carried group is one footprint: the items standing on the carried one do not count
// against it, and get their footprints back when it is put down.
TEST_F(GrabberRulesTest, ItemsOnTheCarriedOneLoseTheirFootprintsUntilThePutDown) {
    cup->transform().SetPosition({4, 0.3f, 0});
    PutIn(*cup, *table);
    Engine::Collider2D* cupFootprint = cup->Grabbable()->WorldCollider()->Collider();
    grabber->TryGrabHold(table->Grabbable());
    ASSERT_TRUE(grabber->IsGrabbing());
    EXPECT_FALSE(cupFootprint->enabled());
    EXPECT_TRUE(table->Grabbable()->WorldCollider()->Collider()->enabled());
    grabber->SetDragInstantly();
    Frame();
    EXPECT_NE(&grabber->CurrentPossibleLocation(), &Game::InvalidLocation::Instance());
    input->onReleased.Invoke();
    EXPECT_TRUE(cupFootprint->enabled());
    EXPECT_TRUE(grabber->IsEntityAlreadyGrabbedAtLeastOnce(table->Definition()));
    EXPECT_FALSE(grabber->IsEntityAlreadyGrabbedAtLeastOnce(cup->Definition()));
}

// The editor refuses a put-down that leaves every live instance of some hidden object covered.
TEST_F(GrabberRulesTest, HiddenObjectValidity) {
    struct Restore {
        ~Restore() { Game::HiddenObjectsQuery::SetQuery({}); }
    } restore;
    EXPECT_TRUE(Game::Grabber::CheckHiddenObjectValidity()) << "no hidden objects: nothing to cover";

    // Two cups behind the table (the table's grab box holds theirs); one in the open.
    Game::Entity* hiddenA = Place("Cup", "HiddenA", {3.5f, -0.5f});
    Game::Entity* hiddenB = Place("Cup", "HiddenB", {4.5f, -0.5f});
    const Game::EntityDefinition* cups = cup->Definition();
    const Game::EntityDefinition* crates = crate->Definition();
    const Game::EntityDefinition* bowls = Definition("Bowl").get();  // no live instance
    struct Case {
        const char* name;
        std::vector<const Game::EntityDefinition*> hidden;
        bool openCupMoved;
        bool valid;
    };
    for (const Case& c : {Case{"one cup still in the open", {cups}, false, true},
                          Case{"every cup covered", {cups}, true, false},
                          Case{"crates in the open, cups covered", {crates, cups}, true, false},
                          Case{"crates in the open", {crates}, true, true},
                          Case{"a hidden item with no live instance", {bowls}, false, false}}) {
        cup->transform().SetPosition(c.openCupMoved ? Vec3{4, -0.9f, 0} : Vec3{kCup, 0});
        Game::HiddenObjectsQuery::SetQuery([&c] { return c.hidden; });
        EXPECT_EQ(Game::Grabber::CheckHiddenObjectValidity(), c.valid) << c.name;
    }
    (void)hiddenA;
    (void)hiddenB;
}

// An item removed while it is carried (the editor's delete, a scene tool) ends the carry; the
// grabber is free for the next item and nothing is reported for the item that went.
TEST_F(GrabberRulesTest, AnItemDestroyedWhileCarriedEndsTheCarry) {
    Down(2, kOnCrate);
    MoveTo(7, {-3, 0});
    RunTo(7);
    ASSERT_TRUE(grabber->IsGrabbing());
    Engine::Destroy(&crate->gameObject());
    Up(8, {-3, 0});
    RunTo(12);
    EXPECT_FALSE(grabber->IsGrabbing());
    EXPECT_EQ(grabber->CurrentGrabbedElement(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"6 grabbed Crate"});

    Down(13, kOnCup);
    RunTo(17);
    EXPECT_EQ(grabber->CurrentGrabbedElement(), cup->Grabbable()) << "the next item can be picked up";
}

}  // namespace
}  // namespace GrabTest
