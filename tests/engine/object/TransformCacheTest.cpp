// World placements are cached per transform and recomputed only when marked dirty. A missed
// mark shows as a stale world value: compare every read against a composition up the chain
// made from the local values alone, through a seeded mix of moves, turns, scales and reparents.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

// World values worked out from local values alone, the yardstick for the cached ones.
struct Reference {
    Affine2D matrix;
    Vec3 position, euler, scale;
    float flip = 1;
};

// Walks from t to the root, folding each ancestor in. It must call only local getters: a world
// getter here would take its answer from the cache under test.
Reference Compose(const Transform& t) {
    Reference r;
    r.euler = t.localEulerAngles();
    r.scale = t.localScale();
    r.flip = t.localScale().x < 0 ? -1.0f : 1.0f;
    r.matrix = t.LocalMatrix();
    float z = t.localPosition().z;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // The parent goes on the left, so a point passes through the child's own matrix first and
        // its ancestors' after.
        r.matrix = p->LocalMatrix() * r.matrix;
        // Angles are summed without wrapping, so 170 under 170 is expected to read 340.
        r.euler += p->localEulerAngles();
        r.scale = Vec3::Scale(r.scale, p->localScale());
        // Two mirrored levels cancel out; only the sign of x counts.
        if (p->localScale().x < 0) r.flip = -r.flip;
        z += p->localPosition().z;
    }
    r.position = {r.matrix.tx, r.matrix.ty, z};
    return r;
}

void ExpectMatches(const Transform& t, const char* when) {
    const Reference r = Compose(t);
    const Vec3 p = t.position();
    // Float error grows with distance, so the tolerance does too: at (50, 20) it is 0.001 * 71 =
    // 0.071.
    const float tol = 1e-3f * (1 + std::abs(r.position.x) + std::abs(r.position.y));
    EXPECT_NEAR(p.x, r.position.x, tol) << when;
    EXPECT_NEAR(p.y, r.position.y, tol) << when;
    EXPECT_NEAR(p.z, r.position.z, 1e-4f) << when;
    EXPECT_NEAR(t.eulerAngles().z, r.euler.z, 1e-3f) << when;
    EXPECT_NEAR(t.lossyScale().x, r.scale.x, 1e-4f) << when;
    EXPECT_NEAR(t.lossyScale().y, r.scale.y, 1e-4f) << when;
    EXPECT_EQ(t.AbsoluteFlipSign(), r.flip) << when;
    // A point off the origin also exposes a wrong turn or scale in the matrix, which the position
    // alone would not show.
    const Vec2 probe = t.LocalToWorld().Apply({1, 2});
    const Vec2 expected = r.matrix.Apply({1, 2});
    EXPECT_NEAR(probe.x, expected.x, tol * 4) << when;
    EXPECT_NEAR(probe.y, expected.y, tol * 4) << when;
}

TEST(TransformCacheTest, CachedWorldValuesFollowEveryKindOfChange) {
    World world;
    std::mt19937 rng(1234);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // A draw of 2500 for value(-5, 5) gives -5 + 10 * 0.25 = -2.5.
    auto value = [&rng](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 10000) / 10000.0f;
    };

    // A few trees three levels deep, as items on shelves in rooms.
    std::vector<GameObject*> all;
    for (int room = 0; room < 3; ++room) {
        GameObject* r = GameObject::Create("room");
        all.push_back(r);
        for (int shelf = 0; shelf < 3; ++shelf) {
            GameObject* s = GameObject::Create("shelf", &r->transform());
            all.push_back(s);
            for (int item = 0; item < 3; ++item) all.push_back(GameObject::Create("item", &s->transform()));
        }
    }

    // Count comes last so that pick(Count) draws one of the real operations; names follows the
    // same order.
    enum Op { Move, Turn, Scale, WorldMove, Reparent, ReparentKeep, ToRoot, Count };
    const char* names[] = {"move", "turn", "scale", "world move", "reparent", "reparent keeping place", "to root"};
    for (int round = 0; round < 400; ++round) {
        Transform& t = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]->transform();
        const int op = pick(Count);
        switch (op) {
            case Move: t.SetLocalPosition({value(-5, 5), value(-5, 5), value(-1, 1)}); break;
            case Turn: t.SetLocalEulerAngles({0, 0, value(-180, 180)}); break;
            // One draw in four mirrors x. Sizes stay at 0.5 or more, since a zero scale has no
            // inverse and a world move or a kept placement could not be solved for.
            case Scale: t.SetLocalScale({value(0.5f, 2) * (pick(4) == 0 ? -1.0f : 1.0f), value(0.5f, 2), 1}); break;
            case WorldMove: t.SetPosition({value(-20, 20), value(-20, 20), 0}); break;
            case Reparent:
            case ReparentKeep: {
                Transform& to = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]->transform();
                t.SetParent(&to, op == ReparentKeep);  // refused when it would make a cycle
                break;
            }
            case ToRoot: t.SetParent(nullptr, true); break;
        }
        // Read a few others (this leaves some clean, some dirty for the next change).
        for (int i = 0; i < 3; ++i)
            ExpectMatches(all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]->transform(), names[op]);
        // Stops at the first bad round, whose message names the operation just applied; later
        // rounds could only repeat the stale value.
        if (::testing::Test::HasFailure()) return;
    }
    // The rounds read a few transforms each; this reaches all 39, also those left dirty until now.
    for (GameObject* go : all) ExpectMatches(go->transform(), "final sweep");
}

TEST(TransformCacheTest, WorldVersionMarksTheMovedSubtreeOnly) {
    World world;
    GameObject* room = GameObject::Create("room");
    GameObject* shelfA = GameObject::Create("shelfA", &room->transform());
    GameObject* shelfB = GameObject::Create("shelfB", &room->transform());
    GameObject* item = GameObject::Create("item", &shelfA->transform());
    GameObject* other = GameObject::Create("other", &shelfB->transform());
    // Index 0 is the room, 1 shelfA, 2 item, 3 other. The last one represents the shelfB branch.
    auto versions = [&] {
        return std::vector<std::uint64_t>{room->transform().worldVersion(), shelfA->transform().worldVersion(),
                                          item->transform().worldVersion(), other->transform().worldVersion()};
    };
    const auto before = versions();
    EXPECT_EQ(versions(), before) << "reading changes nothing";

    shelfA->transform().SetLocalPosition({1, 0, 0});
    auto after = versions();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_NE(after[2], before[2]) << "a child moves with its parent";
    EXPECT_EQ(after[3], before[3]) << "the other shelf did not move";

    // A new baseline is needed, as the item's version already changed with the shelf move.
    const auto settled = versions();
    item->transform().SetParent(&shelfB->transform(), false);
    after = versions();
    EXPECT_NE(after[2], settled[2]) << "a new parent is a new placement";
    EXPECT_EQ(after[3], settled[3]);
    // Its local x stayed 0 when the parent changed, and shelfB is at 0, so the 1 that came from
    // shelfA is gone.
    EXPECT_NEAR(item->transform().position().x, 0, 1e-6);
}

}  // namespace
