/*
 * Checks the search for a component of a given type at a point. Among the colliders found there,
 * the object whose position is nearest wins, and creation order settles a tie.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "foundation/utils/CommonPhysics.h"

using namespace Engine;
using Game::Utils::Common::CommonPhysics;

namespace {

class Clickable : public Component {};

GameObject* Target(const char* name, Vec3 pos, float radius, bool clickable = true, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->SetLayer(layer);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    if (clickable) go->AddComponent<Clickable>();
    return go;
}

TEST(CommonPhysicsTest, NearestObjectPositionWinsFirstWrittenBreaksTies) {
    World world;
    // All three circles cover the origin. The far one is created first, so it would win if
    // distance were ignored; the other two are both 0.2 away, and nearA was created before nearB.
    GameObject* far = Target("far", {0.6f, 0, 0}, 1.0f);
    GameObject* nearA = Target("nearA", {0.2f, 0, 0}, 1.0f);
    GameObject* nearB = Target("nearB", {-0.2f, 0, 0}, 1.0f);
    (void)far;
    (void)nearB;
    Clickable* found = nullptr;
    ASSERT_TRUE(CommonPhysics::TryFind<Clickable>({0, 0, 0}, found, 0.01f));
    EXPECT_EQ(&found->gameObject(), nearA);
}

TEST(CommonPhysicsTest, NothingAliveOfTheTypeGivesFalse) {
    World world;
    Target("plain", {0, 0, 0}, 1.0f, false);
    Target("ignored", {0.1f, 0, 0}, 1.0f, true, 2);  // "Ignore Raycast" is not queried
    // A non-null start value shows that a failed search sets the result to null. The pointer is
    // compared but never dereferenced.
    Clickable* found = reinterpret_cast<Clickable*>(1);
    EXPECT_FALSE(CommonPhysics::TryFind<Clickable>({0, 0, 0}, found, 0.01f));
    EXPECT_EQ(found, nullptr);
    // Here no collider is near the point, whereas the first search had colliders to reject.
    EXPECT_FALSE(CommonPhysics::TryFind<Clickable>({50, 50, 0}, found, 0.01f));
}

}  // namespace
