/*
 * Checks a registry component that keeps a list of elements. On start it collects the elements
 * that already exist, and Add and Remove change the list afterwards. Elements() hands out a
 * snapshot, and a change produces a new one instead of altering those already handed out.
 * Instance() returns a live registry and searches again once the recorded one is gone.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/utils/AbstractGenericListManager.h"

using namespace Engine;

namespace {

class Element;
class Registry : public Quellis::Utils::Common::AbstractGenericListManager<Element> {};

class Element : public Component {};

// Counts entries by identity, so it shows duplicates as well as absence.
int Count(Registry& r, const Element* e) {
    int n = 0;
    for (const auto& ref : *r.Elements())
        if (ref == e) ++n;
    return n;
}

TEST(ListManagerTest, StartPicksUpEarlierElementsOnceAndAddKeepsDuplicates) {
    World world;
    auto* early = GameObject::Create("early")->AddComponent<Element>();
    auto* registry = GameObject::Create("registry")->AddComponent<Registry>();
    auto* self = GameObject::Create("self")->AddComponent<Element>();
    registry->Add(self);  // registered itself before the registry started
    // The step starts the registry. It picks up early, which never registered, and does not enter
    // self a second time.
    world.Step(0.016f);
    EXPECT_EQ(Count(*registry, early), 1);
    EXPECT_EQ(Count(*registry, self), 1);
    // Add itself does not look for an existing entry, so early is now listed twice.
    registry->Add(early);
    EXPECT_EQ(Count(*registry, early), 2);
}

TEST(ListManagerTest, SnapshotStaysWholeWhileTheListChanges) {
    World world;
    auto* registry = GameObject::Create("registry")->AddComponent<Registry>();
    auto* a = GameObject::Create("a")->AddComponent<Element>();
    auto* b = GameObject::Create("b")->AddComponent<Element>();
    registry->Add(a);
    registry->Add(b);
    auto snapshot = registry->Elements();
    registry->Remove(a);
    // The snapshot taken before the removal still has both elements, so code looping over it is
    // not disturbed by a Remove.
    EXPECT_EQ(snapshot->size(), 2u);
    EXPECT_EQ(registry->Elements()->size(), 1u);
    // Holding the old snapshot keeps it alive, so its address cannot be reused and the pointer
    // comparison below is reliable.
    auto before = registry->Elements();
    registry->Remove(a);  // absent: list unchanged, snapshot replaced all the same
    EXPECT_EQ(registry->Elements()->size(), 1u);
    EXPECT_NE(before.get(), registry->Elements().get());
}

TEST(ListManagerTest, InstanceIsFoundInTheSceneAndReplacedAfterItDies) {
    World world;
    auto* first = GameObject::Create("first")->AddComponent<Registry>();
    auto* second = GameObject::Create("second")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), first);
    Destroy(&first->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(Registry::Instance(), second);  // found by a search once the recorded one is gone
}

}  // namespace
