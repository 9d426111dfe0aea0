// The grabber's timeline on a stepped clock with scripted touch, mouse and pad: which events
// come, in which order, on which frame, and where the item ends up.
#include <gtest/gtest.h>

#include "tests/world/GrabberFixture.h"
#include "world/locations/DefaultGroundLocation.h"

namespace GrabTest {
namespace {

// The row of items every timeline starts from (their pivots; grab colliders stand above).
constexpr Vec2 kCrate{-6, -1};
constexpr Vec2 kCup{-1, -1};
constexpr Vec2 kTable{4, -1};
// Points a finger or cursor uses.
constexpr Vec2 kOnCrate{-6, -0.5f};
constexpr Vec2 kOnCup{-1, -0.75f};

enum class Act { Down, Move, Up };
struct Step {
    int frame;
    Act act;
    Vec2 at;
};

struct Timeline {
    const char* name;
    Device device;
    std::vector<Step> steps;
    std::vector<std::string> expected;
    const char* item;  // the item that ends at `end`
    Vec2 end;
};

void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }

class GrabberTimelineTest : public GrabberFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(GrabberTimelineTest, EventsComeInOrderOnTheirFrames) {
    const Timeline& t = GetParam();
    Place("Crate", "Crate", kCrate);
    Place("Cup", "Cup", kCup);
    Place("Table", "Table", kTable);
    Use(t.device);
    for (const Step& s : t.steps) {
        switch (s.act) {
            case Act::Down: Down(s.frame, s.at); break;
            case Act::Move: MoveTo(s.frame, s.at); break;
            case Act::Up: Up(s.frame, s.at); break;
        }
    }
    RunTo(20);
    EXPECT_EQ(log, t.expected);
    Engine::GameObject* item = nullptr;
    for (Game::Entity* e : Engine::FindObjectsOfType<Game::Entity>())
        if (e->gameObject().GetName() == t.item) item = &e->gameObject();
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->transform().position().x, t.end.x, 1e-3f);
    EXPECT_NEAR(item->transform().position().y, t.end.y, 1e-3f);
    EXPECT_FALSE(grabber->IsGrabbing());
}

// Touch: a press is reported a frame after the finger, a hold 4 frames after it (more than
// 0.2 s), a release two frames after the finger lifts. A touch-carried item rides 2.5 units
// (half the orthographic size) above the finger once it follows.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Grab, GrabberTimelineTest,
    ::testing::Values(
        Timeline{"TouchTap", Device::Touch, {{2, Act::Down, kOnCrate}, {3, Act::Up, kOnCrate}},
                 {"5 tap Crate", "5 quick Crate"}, "Crate", kCrate},
        // Picked up at 6, let go before the item follows: a put-down in place, not a cancel.
        Timeline{"TouchHoldPutDownInPlace", Device::Touch, {{2, Act::Down, kOnCrate}, {7, Act::Up, kOnCrate}},
                 {"6 grabbed Crate", "9 quick Crate", "9 tap Crate", "9 released Crate"}, "Crate", kCrate},
        // Held still past 0.2 s after the pick-up: the item jumps to its lifted place (its bottom
        // at the finger, 0.5 above its pivot, plus the lift) and the put-down counts as a move.
        Timeline{"TouchHoldStillPastTheDelayLifts", Device::Touch, {{2, Act::Down, kOnCrate}, {9, Act::Up, kOnCrate}},
                 {"6 grabbed Crate", "11 moved Crate", "11 released Crate"}, "Crate", {-6, 2}},
        // Moved more than 3 units a frame after the pick-up: it follows at once.
        Timeline{"TouchCarryFarBeforeTheDelay", Device::Touch,
                 {{2, Act::Down, kOnCrate}, {7, Act::Move, {-2, -2.5f}}, {8, Act::Up, {-2, -2.5f}}},
                 {"6 grabbed Crate", "10 moved Crate", "10 released Crate"}, "Crate", {-2, 0}},
        // Its footprint over the cup's: put back where it was.
        Timeline{"TouchDropOnAnotherFootprintCancels", Device::Touch,
                 {{2, Act::Down, kOnCrate}, {7, Act::Move, {-1, -3.5f}}, {9, Act::Up, {-1, -3.5f}}},
                 {"6 grabbed Crate", "11 canceled Crate"}, "Crate", kCrate},
        // Onto the table top (x 2.6..5.4, y 0.2..0.8).
        Timeline{"TouchStackOnTheTable", Device::Touch,
                 {{2, Act::Down, kOnCup}, {7, Act::Move, {4, -2.2f}}, {9, Act::Up, {4, -2.2f}}},
                 {"6 grabbed Cup", "11 moved Cup", "11 released Cup"}, "Cup", {4, 0.3f}},
        // Lifted before the hold but away from the item: no tap.
        Timeline{"TouchReleaseElsewhereIsNoTap", Device::Touch,
                 {{2, Act::Down, kOnCrate}, {4, Act::Move, {-3.5f, 3}}, {5, Act::Up, {-3.5f, 3}}}, {}, "Crate", kCrate},
        // Mouse: hover focuses, the press picks up at once, the item keeps its offset.
        Timeline{"MouseTapIsAPutDownInPlace", Device::Mouse,
                 {{2, Act::Move, kOnCrate}, {3, Act::Down, kOnCrate}, {4, Act::Up, kOnCrate}},
                 {"3 grabbed Crate", "4 quick Crate", "4 tap Crate", "4 released Crate"}, "Crate", kCrate},
        Timeline{"MouseCarry", Device::Mouse,
                 {{2, Act::Move, kOnCrate}, {3, Act::Down, kOnCrate}, {4, Act::Move, {-6, 3.5f}},
                  {5, Act::Up, {-6, 3.5f}}},
                 {"3 grabbed Crate", "5 moved Crate", "5 released Crate"}, "Crate", {-6, 3}},
        // Without a hover there is nothing focused, so the press picks nothing up.
        Timeline{"MousePressWithoutHover", Device::Mouse, {{3, Act::Down, kOnCup}, {4, Act::Up, kOnCup}}, {},
                 "Cup", kCup},
        // Pad: the press comes a frame after the button, the hold with it.
        Timeline{"PadCarry", Device::Pad,
                 {{3, Act::Move, kOnCrate}, {5, Act::Down, kOnCrate}, {7, Act::Move, {-6, 2.5f}},
                  {9, Act::Up, {-6, 2.5f}}},
                 {"6 grabbed Crate", "11 moved Crate", "11 released Crate"}, "Crate", {-6, 2}}));
// clang-format on

}  // namespace
}  // namespace GrabTest
