/*
 * Checks 2D collider shapes, layer masks, world queries and trigger callbacks against results
 * worked out by hand or by brute force. Small helpers place an object and attach a circle, box or
 * polygon to it; the static Physics2D queries then search the colliders registered in the current
 * World, so a World has to be alive before a helper runs. Results come back in the order colliders
 * were enabled, which the expected vectors rely on. Trigger events arise as World::Step passes
 * frames, or at once when a collider is disabled, and listeners record them as strings in a shared
 * vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"

using namespace Engine;

namespace {

// Sets local values, so under a parent pos, rotDeg and scale are relative to it. The z position
// stays 0 and the z scale 1.
GameObject* Place(const std::string& name, Vec2 pos, float rotDeg = 0, Vec2 scale = {1, 1},
                  GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition({pos.x, pos.y, 0});
    go->transform().SetLocalEulerAngles({0, 0, rotDeg});
    go->transform().SetLocalScale({scale.x, scale.y, 1});
    return go;
}

// The shape is set after the component was added, so each helper also relies on edits to an
// already registered collider being picked up.
CircleCollider2D* Circle(GameObject* go, float r, Vec2 offset = {}) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    c->SetOffset(offset);
    return c;
}

BoxCollider2D* Box(GameObject* go, Vec2 size, Vec2 offset = {}) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    return c;
}

// An L: the square (1..2, 1..2) is the notch.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Paths are set by ascending index from 0. An empty list makes no SetPath call and leaves the
// collider as it was added.
PolygonCollider2D* Poly(GameObject* go, std::vector<std::vector<Vec2>> paths, Vec2 offset = {}) {
    auto* c = go->AddComponent<PolygonCollider2D>();
    for (std::size_t i = 0; i < paths.size(); ++i) c->SetPath(static_cast<int>(i), paths[i]);
    c->SetOffset(offset);
    return c;
}

// Corners run counterclockwise from the lower left. Paths built here thus all turn the same way,
// including one meant as a hole.
std::vector<Vec2> Square(Vec2 c, float half) {
    return {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
}

using Builder = std::function<Collider2D*()>;

// ---- shapes under the full world transform ----

TEST(PhysicsShapes, PointTestsFollowTheWholeTransform) {
    // Holds a builder instead of a collider, because the object may only be created once the
    // case's own World exists.
    struct Case {
        const char* name;
        Builder build;
        Vec2 point;
        bool inside;
    };
    // The larger scale 3 makes the radius 1.5, so from x = 2 the circle ends at 3.5, between the
    // tested 3.45 and 3.55.
    const Builder circleScaled = [] { return Circle(Place("c", {2, 0}, 0, {3, 1}), 0.5f); };
    // A quarter turn carries the offset (1, 0) to (0, 1); with radius 0.5 the circle reaches y =
    // 1.5.
    const Builder circleRotOffset = [] { return Circle(Place("c", {0, 0}, 90), 0.5f, {1, 0}); };
    const Builder circleFlipped = [] { return Circle(Place("c", {0, 0}, 0, {-1, 1}), 0.5f, {1, 0}); };
    const Builder boxRot90 = [] { return Box(Place("b", {0, 0}, 90), {2, 1}); };
    // Half a side is 1, so a turned corner lies 1.414 out on the axis and 1.4 is inside. (0.9,
    // 0.9) would be inside the unturned box, but on the turned one |x| + |y| = 1.8 exceeds 1.414.
    const Builder boxRot45 = [] { return Box(Place("b", {0, 0}, 45), {2, 2}); };
    // Scale comes first and makes the box 2 wide and 1 high; the parent's turn then stands it
    // upright, so y reaches 1 and x only 0.5.
    const Builder boxNested = [] { return Box(Place("b", {0, 0}, 0, {2, 1}, Place("p", {0, 0}, 90)), {1, 1}); };
    const Builder boxFlipped = [] { return Box(Place("b", {0, 0}, 0, {-1, 1}), {1, 1}, {2, 0}); };
    const Builder boxParentFlipY = [] { return Box(Place("b", {0, 0}, 0, {1, 1}, Place("p", {0, 0}, 0, {1, -1})), {1, 1}, {0, 1}); };
    const Builder lShape = [] { return Poly(Place("l", {0, 0}), {kL}); };
    const Builder lFlipped = [] { return Poly(Place("l", {0, 0}, 0, {-1, 1}), {kL}); };
    // Scale, then turn: the arm point (1.5, 0.5) becomes (3, 1) and then (-1, 3), and the notch
    // point (1.5, 1.5) becomes (3, 3) and then (-3, 3).
    const Builder lRotScaled = [] { return Poly(Place("l", {0, 0}, 90, {2, 2}), {kL}); };
    const Builder lOffset = [] { return Poly(Place("l", {0, 0}), {kL}, {10, 0}); };
    // Both squares wind the same way, so the hole depends on the point being inside two paths, an
    // even number, and not on the direction of the inner one.
    const Builder donut = [] { return Poly(Place("d", {0, 0}), {Square({0, 0}, 2), Square({0, 0}, 1)}); };
    const Builder twoParts = [] { return Poly(Place("t", {0, 0}), {Square({0, 0}, 1), Square({5, 5}, 1)}); };
    const Builder noPaths = [] { return Poly(Place("e", {0, 0}), {}); };
    const Case cases[] = {
        {"circle edge in", [] { return Circle(Place("c", {2, 0}), 0.5f); }, {2.45f, 0}, true},
        {"circle edge out", [] { return Circle(Place("c", {2, 0}), 0.5f); }, {2.55f, 0}, false},
        {"circle radius takes the larger scale (x)", circleScaled, {3.45f, 0}, true},
        {"circle stays round, not an ellipse", circleScaled, {2, 1.45f}, true},
        {"circle beyond the scaled radius", circleScaled, {3.55f, 0}, false},
        {"circle negative scale keeps its size", [] { return Circle(Place("c", {0, 0}, 0, {1, -3}), 0.5f); }, {0, -1.45f}, true},
        {"circle offset turns with the object", circleRotOffset, {0, 1.45f}, true},
        {"circle offset not left unrotated", circleRotOffset, {1, 0}, false},
        {"circle offset mirrored by a flip", circleFlipped, {-1, 0}, true},
        {"circle offset not on the unflipped side", circleFlipped, {1, 0}, false},
        {"box rotated 90 long axis is y", boxRot90, {0, 0.95f}, true},
        {"box rotated 90 short axis is x", boxRot90, {0.95f, 0}, false},
        {"box rotated 45 reaches its corner", boxRot45, {1.4f, 0}, true},
        {"box rotated 45 misses the old corner", boxRot45, {0.9f, 0.9f}, false},
        {"box scaled then turned by its parent", boxNested, {0, 0.95f}, true},
        {"box scaled then turned, short side", boxNested, {0.95f, 0}, false},
        {"box offset mirrored by a flip", boxFlipped, {-2, 0}, true},
        {"box offset not on the unflipped side", boxFlipped, {2, 0}, false},
        {"box offset flipped by a parent's y scale", boxParentFlipY, {0, -1}, true},
        {"box offset parent flip, old side", boxParentFlipY, {0, 1}, false},
        {"box corner counts as inside", [] { return Box(Place("b", {0, 0}), {1, 1}); }, {0.5f, 0.5f}, true},
        {"L lower arm", lShape, {1.5f, 0.5f}, true},
        {"L upper arm", lShape, {0.5f, 1.5f}, true},
        {"L notch is outside", lShape, {1.5f, 1.5f}, false},
        {"L right of the shape", lShape, {2.5f, 0.5f}, false},
        {"L flipped arm", lFlipped, {-1.5f, 0.5f}, true},
        {"L flipped notch", lFlipped, {-1.5f, 1.5f}, false},
        {"L flipped, the unflipped arm", lFlipped, {1.5f, 0.5f}, false},
        {"L scaled and turned arm", lRotScaled, {-1, 3}, true},
        {"L scaled and turned notch", lRotScaled, {-3, 3}, false},
        {"L offset moves every point", lOffset, {11.5f, 0.5f}, true},
        {"L offset leaves the origin", lOffset, {1.5f, 0.5f}, false},
        {"nested path cuts a hole", donut, {0, 0}, false},
        {"ring between the paths", donut, {1.5f, 0}, true},
        {"second separate path", twoParts, {5, 5}, true},
        {"between separate paths", twoParts, {2.5f, 2.5f}, false},
        {"polygon without paths", noPaths, {0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new World for each case keeps the colliders of the previous one out of the queries.
        World world;
        Collider2D* c = k.build();
        EXPECT_EQ(c->OverlapPoint(k.point), k.inside);
        // The system's cached shape must agree with the direct test.
        EXPECT_EQ(Physics2D::OverlapPoint(k.point, Physics2D::kAllLayers), k.inside ? c : nullptr);
        std::array<Collider2D*, 4> out{};
        // A radius of 0 turns the circle query into a third point test, this time through the call
        // that fills a buffer.
        EXPECT_EQ(Physics2D::OverlapCircle(k.point, 0, std::span<Collider2D*>(out), Physics2D::kAllLayers),
                  k.inside ? 1 : 0);
    }
}

TEST(PhysicsShapes, PairOverlapsBySeparationAndContainment) {
    struct Case {
        const char* name;
        Builder a, b;
        bool overlap;
    };
    // The outer call returns a builder to be run later, so the inner lambda copies its arguments;
    // references would dangle by then.
    auto circle = [](Vec2 p, float r) { return [=] { return static_cast<Collider2D*>(Circle(Place("c", p), r)); }; };
    auto box = [](Vec2 p, Vec2 s, float rot = 0) {
        return [=] { return static_cast<Collider2D*>(Box(Place("b", p, rot), s)); };
    };
    auto poly = [](std::vector<std::vector<Vec2>> paths, Vec2 p = {}, Vec2 scale = {1, 1}) {
        return [=] { return static_cast<Collider2D*>(Poly(Place("p", p, 0, scale), paths)); };
    };
    const auto donut = poly({Square({0, 0}, 2), Square({0, 0}, 1)});
    // Distances sit just either side of contact. The diamond's edge is 0.5 from its centre and
    // (0.5, 0.5) is 0.707 away, a gap of 0.207 that radius 0.25 closes and 0.15 does not. In the
    // notch the centre (1.5, 1.5) is 0.5 from both walls, so 0.4 fits and 0.6 reaches them. Where
    // one shape lies wholly inside another no edges cross, so an edge test alone would miss the
    // overlap.
    const Case cases[] = {
        {"circles just touching", circle({0, 0}, 0.5f), circle({0.99f, 0}, 0.5f), true},
        {"circles apart", circle({0, 0}, 0.5f), circle({1.01f, 0}, 0.5f), false},
        {"boxes apart", box({0, 0}, {1, 1}), box({1.1f, 0}, {1, 1}), false},
        {"turned box reaches with its corner", box({0, 0}, {1, 1}), box({1.1f, 0}, {1, 1}, 45), true},
        {"circle near a diamond's edge", box({0, 0}, {1, 1}, 45), circle({0.5f, 0.5f}, 0.25f), true},
        {"circle short of a diamond's edge", box({0, 0}, {1, 1}, 45), circle({0.5f, 0.5f}, 0.15f), false},
        {"circle inside the L notch", poly({kL}), circle({1.5f, 1.5f}, 0.4f), false},
        {"circle reaching out of the notch", poly({kL}), circle({1.5f, 1.5f}, 0.6f), true},
        {"box inside the L notch", poly({kL}), box({1.5f, 1.5f}, {0.8f, 0.8f}), false},
        {"box wider than the notch", poly({kL}), box({1.5f, 1.5f}, {1.2f, 1.2f}), true},
        {"box wholly inside a polygon", poly({kL}, {0, 0}, {10, 10}), box({5, 5}, {1, 1}), true},
        {"polygon wholly inside a box", box({1, 1}, {10, 10}), poly({kL}), true},
        {"polygon wholly inside a circle", circle({0, 0}, 10), poly({kL}, {3, 3}), true},
        {"circle in the hole", donut, circle({0, 0}, 0.5f), false},
        {"box in the hole", donut, box({0, 0}, {1, 1}), false},
        {"box across the hole's edge", donut, box({0, 0}, {2.2f, 2.2f}), true},
        {"flipped L against the unflipped arm", poly({kL}, {0, 0}, {-1, 1}), box({1.5f, 0.5f}, {0.5f, 0.5f}), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        World world;
        Collider2D* a = k.a();
        Collider2D* b = k.b();
        // Asked both ways, since the two shapes may be of different kinds and the answer must not
        // depend on which one asks.
        EXPECT_EQ(a->Overlaps(*b), k.overlap);
        EXPECT_EQ(b->Overlaps(*a), k.overlap);
        EXPECT_EQ(Physics2D::OverlapCollider(*a, Physics2D::kAllLayers, true),
                  k.overlap ? std::vector<Collider2D*>{b} : std::vector<Collider2D*>{});
    }
}

TEST(PhysicsShapes, WorldBoundsCoverTheTransformedShape) {
    World world;
    auto* box = Box(Place("b", {3, 1}, 90, {2, 1}), {2, 1});  // 4 x 1 locally, turned upright
    const Bounds b = box->WorldBounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    // Offset 1 times x scale -2 puts the centre at -2, while the radius uses the size of the scale
    // alone: 1 * 2 = 2.
    auto* circle = Circle(Place("c", {0, 0}, 0, {-2, 1}), 1, {1, 0});
    const Bounds cb = circle->WorldBounds();
    EXPECT_NEAR(cb.center.x, -2, 1e-5f);
    EXPECT_NEAR(cb.extents.x, 2, 1e-5f);
}

TEST(PhysicsShapes, BadShapeInputIsLoggedAndIgnored) {
    World world;
    LogCapture log;
    GameObject* go = Place("bad", {0, 0});
    auto* circle = Circle(go, 1);
    // A refused value leaves the earlier one standing, as the radius check shows. The two radii,
    // the box size, the path with an infinite point and the negative path index account for the
    // five errors expected below.
    circle->SetRadius(-1);
    circle->SetRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(circle->radius(), 1);
    auto* box = Box(go, {1, 1});
    box->SetSize({-1, 2});
    EXPECT_EQ(box->size(), (Vec2{1, 1}));
    auto* poly = Poly(go, {kL});
    poly->SetPath(0, {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 1}});
    poly->SetPath(-1, kL);
    EXPECT_EQ(poly->GetPath(0), kL);
    EXPECT_EQ(poly->pathCount(), 1);
    EXPECT_GE(log.Count(LogLevel::Error), 5);

    std::array<Collider2D*, Physics2D::kMaxCircleResults> out{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1, out), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({std::numeric_limits<float>::quiet_NaN(), 0}), nullptr);

    // A broken transform takes the collider out of queries without upsetting the others.
    log.Clear();
    GameObject* nan = Place("nan", {std::numeric_limits<float>::quiet_NaN(), 0});
    Circle(nan, 1);
    // The circle, the box and the L on "bad" all hold the origin, the L at its corner. The
    // collider with the NaN position is the one missing.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not finite"));
}

// ---- layers ----

TEST(PhysicsLayers, DefaultNamesAndMasks) {
    const std::pair<int, const char*> named[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                                 {4, "Water"}, {5, "UI"}, {8, "GrabCollider"},
                                                 {9, "WorldCollider"}, {10, "PlacementAreaCollider"},
                                                 {11, "HoleCollider"}};
    for (const auto& [layer, name] : named) {
        EXPECT_EQ(PhysicsLayers::NameToLayer(name), layer) << name;
        EXPECT_EQ(PhysicsLayers::LayerToName(layer), name);
    }
    EXPECT_EQ(PhysicsLayers::NameToLayer(""), -1);  // unnamed layers do not match an empty name
    EXPECT_EQ(PhysicsLayers::NameToLayer("water"), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(3), "");
    // Numbers outside 0 to 31 give an empty name, the same as an unnamed layer.
    EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
    EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");
    EXPECT_EQ(PhysicsLayers::GetMask("Water", std::string("HoleCollider")), (1 << 4) | (1 << 11));
    EXPECT_EQ(Physics2D::kDefaultRaycastLayers, ~(1 << 2));

    LogCapture log;
    // An unknown name adds no bit and is logged, while the known one still counts: 1 << 4 = 16.
    EXPECT_EQ(PhysicsLayers::GetMask("Water", "Watr"), 1 << 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Watr"));
}

// ---- the registry and its filters ----

struct PhysicsQueryTest : ::testing::Test {
    World world;
    // Defaults to all layers, unlike the Physics2D call, whose own default leaves out layer 2.
    std::vector<Collider2D*> All(Vec2 p, int mask = Physics2D::kAllLayers) { return Physics2D::OverlapPointAll(p, mask); }
};

TEST_F(PhysicsQueryTest, LayerMaskSelectsColliders) {
    std::vector<Collider2D*> byLayer;
    for (int layer : {0, 2, 4, 9, 31}) {
        GameObject* go = Place("l" + std::to_string(layer), {0, 0});
        go->SetLayer(layer);
        byLayer.push_back(Circle(go, 1));
    }
    // No mask is passed, so the collider on layer 2, byLayer[1], is missing.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}),
              (std::vector<Collider2D*>{byLayer[0], byLayer[2], byLayer[3], byLayer[4]}));
    EXPECT_EQ(All({0, 0}, PhysicsLayers::GetMask("Water", "WorldCollider")),
              (std::vector<Collider2D*>{byLayer[2], byLayer[3]}));
    // Shifting an unsigned 1 reaches the top bit without overflowing a signed int; the mask is
    // then negative, and layer 31 must still match.
    EXPECT_EQ(All({0, 0}, static_cast<int>(1u << 31)), (std::vector<Collider2D*>{byLayer[4]}));
    EXPECT_EQ(All({0, 0}, 0), (std::vector<Collider2D*>{}));
    EXPECT_EQ(All({0, 0}).size(), 5u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 2), byLayer[1]);
}

TEST_F(PhysicsQueryTest, DisabledInactiveAndDestroyedAreLeftOut) {
    GameObject* parent = Place("parent", {0, 0});
    Collider2D* a = Circle(Place("a", {0, 0}), 1);
    Collider2D* b = Circle(Place("b", {0, 0}), 1);
    Collider2D* child = Circle(Place("child", {0, 0}, 0, {1, 1}, parent), 1);
    Collider2D* d = Circle(Place("d", {0, 0}), 1);
    Collider2D* e = Circle(Place("e", {0, 0}), 1);
    ASSERT_EQ(All({0, 0}), (std::vector<Collider2D*>{a, b, child, d, e}));

    b->SetEnabled(false);
    // Switches the child off through its parent; its own flags are untouched.
    parent->SetActive(false);
    d->gameObject().SetActive(false);
    Destroy(e);
    // The step is needed for Destroy, which frees e at the end of the frame. The other three are
    // off already.
    world.Step(0.016f);
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{a}));
    EXPECT_EQ(Physics2D::Current().registeredCount(), 1u);

    // Coming back counts as a new registration: it goes to the end of the order.
    parent->SetActive(true);
    b->SetEnabled(true);
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{a, child, b}));

    DestroyImmediate(&a->gameObject());
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{child, b}));
}

TEST_F(PhysicsQueryTest, CircleResultsCapAtTheBufferInEnableOrder) {
    std::vector<Collider2D*> made;
    // x runs from 0 to 0.006 only, so with radius 0.5 all 300 circles cover the origin and the
    // buffer size alone decides how many come back.
    for (int i = 0; i < 300; ++i)
        made.push_back(Circle(Place("c" + std::to_string(i), {0.001f * static_cast<float>(i % 7), 0}), 0.5f));
    // Re-enabling the first ten moves them behind the rest, so neither creation order nor id
    // order gives the right answer.
    for (int i = 0; i < 10; ++i) {
        made[static_cast<std::size_t>(i)]->SetEnabled(false);
        made[static_cast<std::size_t>(i)]->SetEnabled(true);
    }
    std::vector<Collider2D*> expected(made.begin() + 10, made.end());
    expected.insert(expected.end(), made.begin(), made.begin() + 10);

    // The 256 slots take the first 256 of 300 in enable order: circles 10 to 265.
    std::array<Collider2D*, Physics2D::kMaxCircleResults> fixed{};
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.25f, fixed), 256);
    EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), expected.begin()));

    // A larger buffer gets all 300, so the limit is the size of the span and not the constant.
    std::vector<Collider2D*> wide(400, nullptr);
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.25f, wide), 300);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wide.begin()));
    EXPECT_EQ(wide[300], nullptr);  // nothing written past the count

    std::array<Collider2D*, 3> small{};
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.25f, std::span<Collider2D*>(small)), 3);
    EXPECT_EQ(small[0], expected[0]);
    EXPECT_EQ(small[2], expected[2]);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), expected);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), expected[0]);
}

TEST_F(PhysicsQueryTest, QueriesFollowMovesAndShapeEdits) {
    GameObject* parent = Place("parent", {0, 0});
    auto* circle = Circle(Place("c", {1, 0}, 0, {1, 1}, parent), 0.25f);
    auto* poly = Poly(Place("p", {10, 0}), {Square({0, 0}, 0.5f)});
    ASSERT_EQ(Physics2D::OverlapPoint({1, 0}), circle);

    parent->transform().SetLocalEulerAngles({0, 0, 90});  // the child swings to (0, 1)
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), circle);

    parent->transform().SetLocalPosition({20, 20, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({20, 21}), circle);

    parent->transform().SetLocalScale({4, 4, 1});  // radius 1, centre (20, 24)
    EXPECT_EQ(Physics2D::OverlapPoint({20, 24.9f}), circle);
    // Scaled by 4 the new radius is 0.4, which ends at y = 24.4.
    circle->SetRadius(0.1f);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 24.9f}), nullptr);

    circle->transform().SetParent(nullptr);
    circle->transform().SetPosition({-5, -5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-5, -5}), circle);

    // Carried onto a shelf without keeping its place; a later move two levels up reaches it too.
    GameObject* room = Place("room", {100, 0});
    GameObject* shelf = Place("shelf", {0, 10}, 0, {1, 1}, room);
    // The local position stays (-5, -5) but now counts from the shelf: x = 100 + 0 - 5 = 95, y = 0
    // + 10 - 5 = 5. When the room moves to x = 200 the circle's x becomes 195.
    circle->transform().SetParent(&shelf->transform(), false);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, -5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({95, 5}), circle);
    room->transform().SetLocalPosition({200, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({95, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({195, 5}), circle);

    EXPECT_EQ(Physics2D::OverlapPoint({13, 0}), nullptr);
    poly->SetPath(0, Square({3, 0}, 0.5f));
    EXPECT_EQ(Physics2D::OverlapPoint({13, 0}), poly);
    poly->SetOffset({0, 5});
    EXPECT_EQ(Physics2D::OverlapPoint({13, 5}), poly);
    poly->SetPathCount(0);
    EXPECT_EQ(Physics2D::OverlapPoint({13, 5}), nullptr);
}

// The caster covers -1 to 1 on both axes. The solid starts at y = 0.7 and the trigger and water
// circles sit on the caster's right and left edges, while "far" is out of reach.
TEST_F(PhysicsQueryTest, OverlapColliderLeavesOutCasterTriggersAndOtherLayers) {
    Collider2D* caster = Box(Place("caster", {0, 0}), {2, 2});
    Collider2D* trigger = Circle(Place("trigger", {1, 0}), 0.5f);
    trigger->SetIsTrigger(true);
    Collider2D* solid = Box(Place("solid", {0, 1.2f}), {1, 1});
    GameObject* water = Place("water", {-1, 0});
    water->SetLayer(4);
    Collider2D* wet = Circle(water, 0.5f);
    Collider2D* off = Circle(Place("off", {0, 0}), 0.5f);
    off->SetEnabled(false);
    Circle(Place("far", {5, 0}), 0.5f);

    EXPECT_EQ(Physics2D::OverlapCollider(*caster, Physics2D::kAllLayers, true),
              (std::vector<Collider2D*>{trigger, solid, wet}));
    EXPECT_EQ(Physics2D::OverlapCollider(*caster, Physics2D::kAllLayers, false),
              (std::vector<Collider2D*>{solid, wet}));
    EXPECT_EQ(Physics2D::OverlapCollider(*caster, ~(1 << 4), true), (std::vector<Collider2D*>{trigger, solid}));
    // A disabled caster can still ask where it would land.
    caster->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCollider(*caster, Physics2D::kAllLayers, false),
              (std::vector<Collider2D*>{solid, wet}));
}

// The grid must give exactly what testing every collider would, before and after things move,
// and let only a few colliders through for a small query.
TEST_F(PhysicsQueryTest, GridAgreesWithTestingEveryCollider) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(0, 60), unit(0, 1);
    std::vector<Collider2D*> all;
    GameObject* room = Place("room", {0, 0});
    all.push_back(Box(Place("floor", {30, 30}, 0, {1, 1}, room), {60, 4}));  // wider than the grid takes
    for (int i = 0; i < 650; ++i) {
        const float rot = unit(rng) * 360, sx = (unit(rng) < 0.3f ? -1.0f : 1.0f) * (0.5f + unit(rng)),
                    sy = 0.5f + unit(rng);
        GameObject* go = Place("o" + std::to_string(i), {pos(rng), pos(rng)}, rot, {sx, sy}, room);
        switch (i % 3) {
            case 0: all.push_back(Circle(go, 0.2f + unit(rng) * 0.5f)); break;
            case 1: all.push_back(Box(go, {0.3f + unit(rng), 0.3f + unit(rng)})); break;
            // Centres the L, whose corners run from 0 to 2, on its object.
            default: all.push_back(Poly(go, {kL}, {-1, -1})); break;
        }
    }
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<ColliderShape> shapes(all.size());  // straight from the transforms, no cache
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->ComputeWorldShape(shapes[i]);
        // Its own seed gives each check the same 300 queries and leaves the layout generator
        // alone.
        std::mt19937 qrng(99);
        for (int q = 0; q < 300; ++q) {
            const Vec2 p{pos(qrng), pos(qrng)};
            // Odd queries are nearly points, even ones reach up to 3, so narrow and wide searches
            // are both tried.
            const float r = q % 2 ? 0.01f : unit(qrng) * 3;
            // Filled in creation order, which is also enable order here, so the comparison covers
            // order as well as membership.
            std::vector<Collider2D*> expected;
            for (std::size_t i = 0; i < all.size(); ++i)
                if (shapes[i].OverlapsCircle(p, r)) expected.push_back(all[i]);
            std::array<Collider2D*, Physics2D::kMaxCircleResults> out{};
            const int n = Physics2D::OverlapCircle(p, r, out, Physics2D::kAllLayers);
            ASSERT_EQ(std::vector<Collider2D*>(out.begin(), out.begin() + n), expected) << "query " << q;
        }
    };
    check("placed");
    // Starting at 1 moves every second collider and leaves the floor and the rest on their old
    // local placement. Shifting the room afterwards moves the whole lot through the parent,
    // including those not touched here.
    for (std::size_t i = 1; i < all.size(); i += 2) {
        Transform& t = all[i]->transform();
        t.SetLocalPosition({pos(rng), pos(rng), 0});
        t.SetLocalEulerAngles({0, 0, unit(rng) * 360});
    }
    room->transform().SetLocalPosition({0.5f, -0.25f, 0});
    check("moved");
    // Colliders are already registered at this point; the new cell size must take effect for them
    // without any of them moving.
    Physics2D::Current().SetCellSize(0.5f);
    check("finer grid");

    std::array<Collider2D*, Physics2D::kMaxCircleResults> out{};
    // The point lies well above the floor strip. Fewer than 30 candidates out of 651 colliders
    // shows that the grid narrows the search instead of falling back to a full scan.
    Physics2D::OverlapCircle({30, 50}, 0.01f, out, Physics2D::kAllLayers);
    EXPECT_LT(Physics2D::Current().lastCandidateCount(), 30u);
}

// ---- triggers ----

std::vector<std::string>* gEvents = nullptr;

// Logs what its object hears as "A.enter(B)": own object first, the other after. The entry is
// written before onEnter runs, so events caused by that hook come later in the list.
class Listener : public Component, public ITriggerListener2D {
public:
    std::function<void(Collider2D&)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        Record("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Record("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Record("exit", other); }

private:
    void Record(const char* what, Collider2D& other) {
        if (gEvents) gEvents->push_back(gameObject().GetName() + "." + what + "(" + other.GetName() + ")");
    }
};

// As the vector is destroyed before the world, TearDown clears gEvents first so that events raised
// while the world ends have nowhere to go.
struct PhysicsTriggerTest : ::testing::Test {
    World world;
    std::vector<std::string> events;
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }
    // Hands over the events and empties the vector, so each check sees just what happened since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    void Frame() { world.Step(0.016f); }
};

using Events = std::vector<std::string>;

TEST_F(PhysicsTriggerTest, EnterStayExitFollowOverlap) {
    GameObject* a = Place("A", {0, 0});
    Circle(a, 0.5f)->SetIsTrigger(true);
    a->AddComponent<Listener>();
    // A's circle ends at x = 0.5 and B's box begins at 0.6 - 0.25 = 0.35, so they overlap.
    GameObject* b = Place("B", {0.6f, 0});
    auto* bBox = Box(b, {0.5f, 0.5f});
    b->AddComponent<Listener>();

    Frame();
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "B.enter(A)"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"A.stay(B)", "B.stay(A)"}));
    b->transform().SetLocalPosition({3, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Events{"A.exit(B)", "B.exit(A)"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
    b->transform().SetLocalPosition({0.6f, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "B.enter(A)"}));

    // Disabling tells both sides at once, not a frame later.
    bBox->SetEnabled(false);
    EXPECT_EQ(Take(), (Events{"A.exit(B)", "B.exit(A)"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
    bBox->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "B.enter(A)"}));

    // Turning the trigger into a solid ends the pair at the next pass.
    a->GetComponent<CircleCollider2D>()->SetIsTrigger(false);
    Frame();
    EXPECT_EQ(Take(), (Events{"A.exit(B)", "B.exit(A)"}));
}

TEST_F(PhysicsTriggerTest, DestroyedSideIsNotCalledButTheOtherHearsTheExit) {
    GameObject* a = Place("A", {0, 0});
    Circle(a, 0.5f)->SetIsTrigger(true);
    a->AddComponent<Listener>();
    GameObject* b = Place("B", {0.5f, 0});
    Circle(b, 0.5f);
    b->AddComponent<Listener>();
    GameObject* holder = Place("holder", {0, 0});
    GameObject* c = Place("C", {-0.5f, 0}, 0, {1, 1}, holder);
    Circle(c, 0.5f);
    c->AddComponent<Listener>();
    Frame();
    // B and C also touch, at x = 0, but both are solid, so they form no pair. A's own pairs come
    // in the order B and C were enabled.
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "B.enter(A)", "A.enter(C)", "C.enter(A)"}));

    // B is going from the call on: it hears nothing more, while A still hears B until B is
    // freed at the end of the frame.
    Destroy(b);
    Frame();
    // B.stay(A) is missing because B no longer hears anything; A's exit from B comes last, after
    // the stays, when B is freed.
    EXPECT_EQ(Take(), (Events{"A.stay(B)", "A.stay(C)", "C.stay(A)", "A.exit(B)"}));

    // Only the parent is marked when it is destroyed at once; the child must still count as going.
    DestroyImmediate(holder);
    // C.exit(A) is missing: C goes with its holder and is not called, though it was not the object
    // passed in.
    EXPECT_EQ(Take(), (Events{"A.exit(C)"}));
    Frame();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(PhysicsTriggerTest, OnlyTriggerPairsWithAListenerAndNeverWithinOneObject) {
    GameObject* a = Place("A", {0, 0});
    Circle(a, 0.5f);
    Box(a, {1, 1})->SetIsTrigger(true);  // the same object: no pair
    a->AddComponent<Listener>();
    GameObject* b = Place("B", {0.5f, 0});
    Circle(b, 0.5f);
    b->AddComponent<Listener>();  // solid against A's solid circle: no pair either
    GameObject* quiet = Place("quiet", {10, 0});
    Circle(quiet, 0.5f)->SetIsTrigger(true);
    // The overlap is real, centres 0.5 apart, but without a Listener on either side no event may
    // turn up.
    Circle(Place("quiet2", {10.5f, 0}), 0.5f);  // a trigger pair nobody listens to
    Frame();
    // Only A's trigger box against B's circle.
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "B.enter(A)"}));

    auto* silent = b->GetComponent<Listener>();
    silent->SetEnabled(false);  // disabled listeners still hear triggers
    Frame();
    EXPECT_EQ(Take(), (Events{"A.stay(B)", "B.stay(A)"}));
}

TEST_F(PhysicsTriggerTest, ACallbackDisablingTheOtherSideEndsThePairCleanly) {
    GameObject* a = Place("A", {0, 0});
    Circle(a, 0.5f)->SetIsTrigger(true);
    auto* listener = a->AddComponent<Listener>();
    GameObject* b = Place("B", {0.5f, 0});
    Circle(b, 0.5f);
    b->AddComponent<Listener>();
    GameObject* c = Place("C", {-0.5f, 0});
    Circle(c, 0.5f);
    // Disabling B from inside the enter call raises both exits on the spot, between A.enter(B) and
    // the enter B would have had. The pass must cope with a pair ending under it and still go on
    // to C.
    listener->onEnter = [](Collider2D& other) {
        if (other.GetName() == "B") other.SetEnabled(false);
    };
    Frame();
    // B is gone before its own enter: no enter for it, and the pair is over for A.
    EXPECT_EQ(Take(), (Events{"A.enter(B)", "A.exit(B)", "B.exit(A)", "A.enter(C)"}));
    Frame();
    // C has no Listener, so only A reports; B, still disabled, is absent.
    EXPECT_EQ(Take(), (Events{"A.stay(C)"}));
}

}  // namespace
