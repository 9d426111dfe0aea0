// Walks over an object's children (activation, deactivation, destroy callbacks) run user code
// that may carry objects to another parent while the walk is under way, as items are carried
// between shelves. Every sibling must still get its step exactly once, nothing left below an
// inactive parent may keep updating, and nothing freed may stay in a frame phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

enum class Step { Enable, Disable, Destroy };

// Records its steps; when its step comes up it runs a move once (the hook under test).
class Item : public Component {
public:
    std::string label;
    Step moveOn = Step::Enable;
    std::function<void()> move;

    void OnEnable() override { Run(Step::Enable, "enable"); }
    void Update() override { Trace("update"); }
    void OnDisable() override { Run(Step::Disable, "disable"); }
    void OnDestroy() override { Run(Step::Destroy, "destroy"); }

private:
    void Trace(const char* what) {
        if (gTrace) gTrace->push_back(label + "." + what);
    }
    void Run(Step step, const char* what) {
        Trace(what);
        if (move && moveOn == step) {
            auto m = std::move(move);
            move = nullptr;
            m();
        }
    }
};

int CountOf(const std::vector<std::string>& trace, const std::string& entry) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
}

// Every component is enabled exactly when its object is active in the hierarchy, and the
// update phase lists exactly those.
void ExpectConsistent(World& world) {
    std::size_t enabled = 0;
    for (Scene* scene : world.scenes().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (Item* item : root->GetComponentsInChildren<Item>(true)) {
                const bool shouldRun = item->gameObject().activeInHierarchy() && item->enabled();
                EXPECT_EQ(item->isActiveAndEnabled(), shouldRun) << item->label;
                if (item->isActiveAndEnabled()) ++enabled;
            }
    EXPECT_EQ(world.UpdateCount(), enabled);
}

struct WalkTest : ::testing::Test {
    World world;
    std::vector<std::string> trace;
    GameObject* shelf = nullptr;  // active, outside the walked subtree
    GameObject* parent = nullptr;
    std::vector<GameObject*> kids;
    std::vector<Item*> items;

    void SetUp() override {
        gTrace = &trace;
        shelf = GameObject::Create("shelf");
        parent = GameObject::Create("parent");
        for (const char* name : {"a", "b", "c"}) {
            GameObject* kid = GameObject::Create(name, &parent->transform());
            Item* item = kid->AddComponent<Item>();
            item->label = name;
            kids.push_back(kid);
            items.push_back(item);
        }
        world.Step(0.016f);
        trace.clear();
    }
    void TearDown() override { gTrace = nullptr; }
};

enum class Walk { Activate, Deactivate, Destroy };
enum class Mover { Self, NextSibling };

struct WalkCase {
    const char* name;
    Walk walk;
    Mover mover;
};

class ReparentDuringWalk : public WalkTest, public ::testing::WithParamInterface<WalkCase> {};

// "a" carries itself, or its next sibling "b", to the shelf from inside its own step of the walk.
TEST_P(ReparentDuringWalk, EverySiblingGetsItsStepOnceAndStateStaysConsistent) {
    const WalkCase& tc = GetParam();
    Transform* moved = tc.mover == Mover::Self ? &kids[0]->transform() : &kids[1]->transform();
    Transform* to = &shelf->transform();
    items[0]->move = [moved, to] { moved->SetParent(to, true); };
    items[0]->moveOn = tc.walk == Walk::Activate ? Step::Enable : tc.walk == Walk::Deactivate ? Step::Disable : Step::Destroy;

    if (tc.walk == Walk::Activate) {
        parent->SetActive(false);
        trace.clear();
        parent->SetActive(true);
    } else if (tc.walk == Walk::Deactivate) {
        parent->SetActive(false);
    } else {
        Destroy(parent);
        world.Step(0.016f);
    }

    // "c" is never moved: it must not be skipped.
    const char* step = tc.walk == Walk::Activate ? "c.enable" : "c.disable";
    EXPECT_EQ(CountOf(trace, step), 1) << tc.name;
    if (tc.walk == Walk::Destroy) {
        EXPECT_EQ(CountOf(trace, "c.destroy"), 1);
        EXPECT_EQ(CountOf(trace, "b.destroy"), 1) << "b was below the parent when it was destroyed";
        EXPECT_EQ(CountOf(trace, "a.destroy"), 1);
    }
    // A sibling carried away before the walk reached it is governed by its new parent.
    if (tc.mover == Mover::NextSibling && tc.walk != Walk::Destroy) {
        EXPECT_EQ(kids[1]->transform().parent(), to);
        EXPECT_TRUE(items[1]->isActiveAndEnabled());
    }
    ExpectConsistent(world);

    // The next frames update exactly the live, enabled items (ASan reports any freed one).
    trace.clear();
    world.Step(0.016f);
    world.Step(0.016f);
    for (Item* item : {items[2]}) {
        if (tc.walk == Walk::Destroy) continue;
        const bool runs = item->gameObject().activeInHierarchy();
        EXPECT_EQ(CountOf(trace, item->label + ".update"), runs ? 2 : 0) << item->label;
    }
    if (tc.walk == Walk::Destroy) {
        EXPECT_EQ(world.UpdateCount(), 0u);
        EXPECT_TRUE(trace.empty()) << trace.front();
    }
    ExpectConsistent(world);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ReparentDuringWalk,
    ::testing::Values(WalkCase{"activate-self", Walk::Activate, Mover::Self},
                      WalkCase{"activate-sibling", Walk::Activate, Mover::NextSibling},
                      WalkCase{"deactivate-self", Walk::Deactivate, Mover::Self},
                      WalkCase{"deactivate-sibling", Walk::Deactivate, Mover::NextSibling},
                      WalkCase{"destroy-self", Walk::Destroy, Mover::Self},
                      WalkCase{"destroy-sibling", Walk::Destroy, Mover::NextSibling}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The sibling after a child that leaves during deactivation used to be skipped: it stayed
// enabled below an inactive parent and kept updating.
TEST_F(WalkTest, InactiveSiblingStopsUpdatingWhenTheChildBeforeItLeaves) {
    Transform* a = &kids[0]->transform();
    Transform* to = &shelf->transform();
    items[0]->moveOn = Step::Disable;
    items[0]->move = [a, to] { a->SetParent(to, true); };
    parent->SetActive(false);
    EXPECT_EQ(CountOf(trace, "b.disable"), 1);
    trace.clear();
    world.Step(0.016f);
    EXPECT_EQ(CountOf(trace, "b.update"), 0);
    EXPECT_EQ(CountOf(trace, "c.update"), 0);
    EXPECT_EQ(CountOf(trace, "a.update"), 1) << "a is on the active shelf now";
}

// The same skip during a destroy left the skipped sibling's component in the update list after
// it was freed: the next frame called into freed memory (visible under AddressSanitizer).
TEST_F(WalkTest, NothingFreedIsUpdatedAfterAChildLeavesItsDyingParent) {
    Transform* a = &kids[0]->transform();
    Transform* to = &shelf->transform();
    items[0]->moveOn = Step::Disable;
    items[0]->move = [a, to] { a->SetParent(to, true); };
    Ref<Item> b(items[1]);
    Ref<GameObject> carried(kids[0]);
    Destroy(parent);
    world.Step(0.016f);
    EXPECT_FALSE(b);
    EXPECT_EQ(CountOf(trace, "b.destroy"), 1);
    // "a" was doomed with its parent; carrying it away does not save it.
    EXPECT_FALSE(carried);
    EXPECT_EQ(world.UpdateCount(), 0u);
    trace.clear();
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
}

// A child moved below the dying parent by a destroy step still gets its steps before it is
// freed, and leaves no phase entry behind.
TEST_F(WalkTest, AnObjectMovedIntoADyingParentIsSettledBeforeItIsFreed) {
    GameObject* visitor = GameObject::Create("visitor", &shelf->transform());
    Item* v = visitor->AddComponent<Item>();
    v->label = "v";
    Transform* from = &visitor->transform();
    Transform* into = &parent->transform();
    items[2]->moveOn = Step::Destroy;
    items[2]->move = [from, into] { from->SetParent(into, true); };
    Ref<GameObject> ref(visitor);
    Destroy(parent);
    world.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CountOf(trace, "v.disable"), 1);
    EXPECT_EQ(CountOf(trace, "v.destroy"), 1);
    EXPECT_EQ(world.UpdateCount(), 0u);
    trace.clear();
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
}

// A destroy step that makes a new object in the scene being unloaded must not keep the unload
// going for ever; what it made never comes alive and goes with the scene.
TEST(SceneUnloadTest, UnloadEndsWhenDestroyStepsMakeNewRoots) {
    struct Respawner : Component {
        int* made = nullptr;
        void OnDestroy() override {
            ++*made;
            GameObject::Create("again")->AddComponent<Respawner>()->made = made;
        }
    };
    World world;
    int made = 0;
    world.scenes().Register("Room", [&made](Scene&) {
        GameObject::Create("first")->AddComponent<Respawner>()->made = &made;
    });
    world.scenes().Register("Hall", [](Scene&) { GameObject::Create("hall"); });
    ASSERT_TRUE(world.scenes().LoadScene("Room"));
    LogCapture log;
    ASSERT_TRUE(world.scenes().LoadScene("Hall"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Hall");
    EXPECT_EQ(FindGameObject("again"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unloads"));
    world.Step(0.016f);
}

}  // namespace
