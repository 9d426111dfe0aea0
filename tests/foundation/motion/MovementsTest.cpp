// The wandering movements: legs at a constant speed, the path order, stopping and restarting,
// the delayed start, turning along a leg, and random points inside the circle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/motion/InsideCircleMovement.h"
#include "foundation/motion/PathMovement.h"

using namespace Engine;
using namespace Project::BasicMovements;

namespace {

constexpr float kDt = 1.0f / 16.0f;

// A movement whose next leg is chosen by the test.
class ScriptedMovement : public BasicMovement {
public:
    int prepared = 0;
    std::vector<Vec3> legs;  // taken in turn; none left: stays

protected:
    void PrepareNextMovement() override {
        ++prepared;
        if (static_cast<std::size_t>(prepared) <= legs.size()) MoveToPosition(legs[static_cast<std::size_t>(prepared) - 1]);
    }
};

struct MovementsTest : ::testing::Test {
    World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    template <class M>
    M* Make(GameObject* walker, bool delayStart = false, float speed = 4) {
        GameObject* go = GameObject::Create("Mover");
        go->SetActive(false);
        auto* m = go->AddComponent<M>();
        m->target = walker;
        m->delayStartMovement = delayStart;
        m->speed = speed;
        go->SetActive(true);
        return m;
    }
    static GameObject* At(const char* name, Vec3 p) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(p);
        return go;
    }
};

TEST_F(MovementsTest, APathIsWalkedInOrderAndStartsAgainAfterItsLastPoint) {
    GameObject* walker = At("Duck", {0, -1, 0});
    const std::vector<Vec3> corners{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    std::vector<Ref<GameObject>> points;
    for (const Vec3& c : corners) points.emplace_back(At("Point", c));
    auto* path = Make<PathMovement>(walker);
    path->points = points;
    path->lookAtDirection = false;

    std::vector<int> visits;
    for (int frame = 0; frame < 120 && visits.size() < 5; ++frame) {
        Frames(1);
        const Vec3 p = walker->transform().position();
        for (int i = 0; i < 3; ++i)
            if (p == corners[static_cast<std::size_t>(i)] && (visits.empty() || visits.back() != i)) visits.push_back(i);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MovementsTest, ALegTakesItsLengthOverTheSpeedAndEndsOnTheGround) {
    GameObject* walker = At("Duck", {0, 0, 3});
    auto* m = Make<ScriptedMovement>(walker);
    Frames(1);
    ASSERT_EQ(m->prepared, 1);  // started at once, without the delay
    m->lookAtDirection = false;
    m->MoveToPosition({2, 0, 5});  // 2 units at 4 per second: half a second
    EXPECT_TRUE(m->isMoving);
    Frames(4);
    EXPECT_NEAR(walker->transform().position().x, 1, 1e-5f);
    Frames(4);
    EXPECT_EQ(walker->transform().position(), (Vec3{2, 0, 0}));  // z flattened
    EXPECT_FALSE(m->isMoving);
    EXPECT_EQ(m->prepared, 2);
}

TEST_F(MovementsTest, AMoveToWhereTheTargetIsTakesNoTime) {
    GameObject* walker = At("Duck", {1, 1, 0});
    auto* m = Make<ScriptedMovement>(walker);
    Frames(1);
    m->MoveToPosition({1, 1, 0});
    EXPECT_TRUE(m->isMoving);
    Frames(1);  // a tween of zero duration ends on its first step
    EXPECT_FALSE(m->isMoving);
    EXPECT_EQ(m->prepared, 2);
}

TEST_F(MovementsTest, TheTargetTurnsItsXAxisAlongEachLeg) {
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* m = Make<ScriptedMovement>(walker);
    m->MoveToPosition({0, 2, 0});
    EXPECT_FLOAT_EQ(walker->transform().eulerAngles().z, 90);
    m->MoveToPosition({-3, 0, 0});  // from where it stands (no frame has moved it): straight left
    EXPECT_FLOAT_EQ(walker->transform().eulerAngles().z, 180);
    m->lookAtDirection = false;
    m->MoveToPosition({5, 5, 0});
    EXPECT_FLOAT_EQ(walker->transform().eulerAngles().z, 180);
}

TEST_F(MovementsTest, AfterStopOnlyRestartMovesTheTargetAgain) {
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* m = Make<ScriptedMovement>(walker);
    Frames(1);  // the start asks for a first leg: the test has none yet
    m->lookAtDirection = false;
    m->legs = {{9, 9, 0}, {4, 0, 0}, {0, 4, 0}};
    m->MoveToPosition({4, 0, 0});
    Frames(4);
    m->Stop();
    EXPECT_TRUE(m->isStopped);
    EXPECT_FALSE(m->isMoving);
    const Vec3 stoppedAt = walker->transform().position();
    m->MoveToPosition({0, 4, 0});  // refused while stopped
    Frames(8);
    EXPECT_EQ(walker->transform().position(), stoppedAt);

    m->Restart();  // the next leg: (4, 0) from where it stood
    EXPECT_FALSE(m->isStopped);
    EXPECT_TRUE(m->isMoving);
    Frames(40);
    EXPECT_EQ(walker->transform().position(), (Vec3{0, 4, 0}));  // and the leg after that
}

TEST_F(MovementsTest, StopAndDisableKeepsItStillUntilEnabledAndRestarted) {
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* m = Make<ScriptedMovement>(walker);
    Frames(1);
    m->StopAndDisable();  // not moving: still stopped and inactive
    EXPECT_TRUE(m->isStopped);
    EXPECT_FALSE(m->isActive);
    m->legs = {{9, 9, 0}, {1, 0, 0}, {1, 0, 0}};
    m->Restart();
    EXPECT_FALSE(m->isMoving);  // inactive: the leg is refused
    m->Enable(true);
    m->Restart();
    EXPECT_TRUE(m->isMoving);
}

TEST_F(MovementsTest, TheDelayedStartWaitsASecondAndAStopBeforeItHolds) {
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* waiting = Make<ScriptedMovement>(walker, true);
    GameObject* other = At("Goose", {0, 0, 0});
    auto* stopped = Make<ScriptedMovement>(other, true);
    waiting->legs = {{1, 0, 0}};
    stopped->legs = {{1, 0, 0}};
    Frames(1);  // both start here and wait from now
    stopped->Stop();
    Frames(15);  // one second has not quite passed
    EXPECT_EQ(waiting->prepared, 0);
    Frames(1);
    EXPECT_EQ(waiting->prepared, 1);
    EXPECT_TRUE(waiting->isMoving);
    EXPECT_EQ(stopped->prepared, 1);  // asked, but it stays where it is
    EXPECT_FALSE(stopped->isMoving);
}

TEST_F(MovementsTest, TheStartWaitOutlivesNothing) {
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* m = Make<ScriptedMovement>(walker, true);
    m->legs = {{1, 0, 0}};
    Frames(1);
    Destroy(&m->gameObject());
    Frames(24);  // the unbound wait runs and finds no movement
    EXPECT_EQ(walker->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(MovementsTest, WithoutATargetOrSpeedNothingMoves) {
    auto* lost = Make<ScriptedMovement>(nullptr);
    Frames(1);
    lost->MoveToPosition({1, 0, 0});
    EXPECT_FALSE(lost->isMoving);
    GameObject* walker = At("Duck", {0, 0, 0});
    auto* still = Make<ScriptedMovement>(walker, false, 0);
    still->MoveToPosition({1, 0, 0});
    EXPECT_FALSE(still->isMoving);
    Frames(4);
    EXPECT_EQ(walker->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(MovementsTest, AWandererStaysInsideItsCircle) {
    Random::Seed(11);
    GameObject* walker = At("Butterfly", {2, 3, 0});
    GameObject* go = GameObject::Create("Mover");
    go->SetActive(false);
    auto* m = go->AddComponent<InsideCircleMovement>();
    m->target = walker;
    m->delayStartMovement = false;
    m->radius = 1.5f;
    m->offset = {1, 0};
    m->speed = 3;
    go->SetActive(true);
    EXPECT_EQ(m->center, (Vec2{2, 3}));
    const Vec2 middle{3, 3};
    float farthest = 0;
    Vec2 last = walker->transform().position().xy();
    int moved = 0;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        const Vec2 p = walker->transform().position().xy();
        if (i > 30) farthest = std::max(farthest, Vec2::Distance(p, middle));  // once inside
        moved += p != last;
        last = p;
    }
    EXPECT_LE(farthest, 1.5f + 1e-4f);
    EXPECT_GT(farthest, 0.5f);  // it does wander
    EXPECT_GT(moved, 350);      // and keeps going from leg to leg
}

}  // namespace
