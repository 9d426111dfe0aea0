/*
 * Checks the object model by running small object trees through World and comparing what happened
 * with exact expected lists. Probe components write their callbacks as strings through Trace into
 * the vector that gTrace points at, and the WorldTest fixture points it at a fresh vector for each
 * test. A test builds objects, calls World::Step to pass frames, and clears the trace between
 * phases so that a comparison covers one phase alone. Ref handles are read before and after
 * destruction to see when an object stops resolving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

void Trace(const std::string& s) {
    if (gTrace) gTrace->push_back(s);
}

// Records the label plus the callback name. The label is read at call time, so one set after
// AddComponent on an active object comes too late for awake and enable, which are logged as "p".
class Probe : public Component {
public:
    std::string label = "p";
    void Awake() override { Trace(label + ".awake"); }
    void OnEnable() override { Trace(label + ".enable"); }
    void Start() override { Trace(label + ".start"); }
    void Update() override { Trace(label + ".update"); }
    void LateUpdate() override { Trace(label + ".late"); }
    void OnDisable() override { Trace(label + ".disable"); }
    void OnDestroy() override { Trace(label + ".destroy"); }
};

class Quiet : public Component {};  // no per-frame step

class Linker : public Component {
public:
    Ref<GameObject> target;
    Ref<Probe> probe;
};

class Early : public Probe {
public:
    // Lower values start first: -100 comes ahead of the value Probe inherits, although the
    // component is added later.
    int StartOrder() const override { return -100; }
};

// Members are destroyed in reverse order, so trace goes before world. TearDown runs earlier than
// both and clears gTrace, which keeps a callback fired while the world ends from writing into a
// dead vector.
struct WorldTest : ::testing::Test {
    World world;
    std::vector<std::string> trace;
    void SetUp() override { gTrace = &trace; }
    void TearDown() override { gTrace = nullptr; }
};

TEST_F(WorldTest, LifecycleRunsInOrderAndDestroyIsDeferred) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    // Awake and enable run inside AddComponent, before any step; start waits for the first frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.awake", "p.enable"}));
    trace.clear();
    world.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"p.start", "p.update", "p.late"}));
    trace.clear();
    Ref<Probe> handle(p);
    Ref<GameObject> objectHandle(go);
    Destroy(go);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    world.Step(0.016f);
    // Destroy was called before this step, yet the probe still gets its update and late update.
    // Disable and destroy follow at the end of the frame, and start does not repeat.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.update", "p.late", "p.disable", "p.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(objectHandle);
}

TEST_F(WorldTest, InactiveObjectDefersCreatedStepsUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>()->label = "c";
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.awake", "c.enable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.disable"}));
    trace.clear();
    parent->SetActive(true);
    world.Step(0.016f);
    // Awake once; start once, before the first update.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.enable", "c.start", "c.update", "c.late"}));
}

TEST_F(WorldTest, OnlyComponentsWithFrameStepsAreVisited) {
    GameObject* go = GameObject::Create("a");
    for (int i = 0; i < 5; ++i) go->AddComponent<Quiet>();
    go->AddComponent<Probe>();
    EXPECT_EQ(world.UpdateCount(), 1u);
    go->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(world.UpdateCount(), 0u);
}

TEST_F(WorldTest, StartOrderPriorityAndCreationOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>()->label = "first";
    go->AddComponent<Early>()->label = "early";
    go->AddComponent<Probe>()->label = "second";
    trace.clear();
    world.Step(0.016f);
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "early.start");
    EXPECT_EQ(trace[1], "first.start");
    EXPECT_EQ(trace[2], "second.start");
}

TEST_F(WorldTest, DisableDuringUpdateIsSafeAndCreationDuringUpdateWaits) {
    struct Killer : Component {
        Ref<Component> victim;
        bool spawned = false;
        void Update() override {
            if (victim) victim->SetEnabled(false);
            if (!spawned) {
                spawned = true;
                GameObject::Create("late")->AddComponent<Probe>()->label = "late";
            }
        }
    };
    GameObject* go = GameObject::Create("a");
    // The killer is added before its victim and so updates first, which is what lets it act ahead
    // of the victim's update.
    auto* killer = go->AddComponent<Killer>();
    auto* victim = go->AddComponent<Probe>();
    victim->label = "v";
    killer->victim = victim;
    world.Step(0.016f);
    // v was disabled before its update in the same frame; "late" starts next frame.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "v.update"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.update"), 0);
    trace.clear();
    world.Step(0.016f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.start"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "late.update"), 1);
}

TEST_F(WorldTest, HandlesNeverResolveToAReusedSlot) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    DestroyImmediate(a);
    GameObject* b = GameObject::Create("b");  // likely takes the freed slot
    EXPECT_FALSE(ra);
    // Even if b sits in the slot a had, its id must differ; otherwise the old handle would resolve
    // to b.
    EXPECT_NE(ra.Id(), Ref<GameObject>(b).Id());
}

TEST_F(WorldTest, DestroyingSubtreeCallsEveryDestroyBeforeFreeing) {
    struct Watch : Component {
        Ref<GameObject> other;
        bool sawOther = false;
        // Tells whether the other object's handle still resolves at this moment. Parent and child
        // watch each other, so two "saw" entries show that neither was freed before both callbacks
        // had run, whichever came first.
        void OnDestroy() override { sawOther = static_cast<bool>(other); Trace(sawOther ? "saw" : "gone"); }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    root->AddComponent<Watch>()->other = child;
    child->AddComponent<Watch>()->other = root;
    Destroy(root);
    world.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"saw", "saw"}));
}

TEST_F(WorldTest, LookupsInParentChildrenAndScenes) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leafA = GameObject::Create("leafA", &mid->transform());
    GameObject* leafB = GameObject::Create("leafB", &root->transform());
    auto* pa = leafA->AddComponent<Probe>();
    auto* pb = leafB->AddComponent<Probe>();
    auto* pm = root->AddComponent<Linker>();
    EXPECT_EQ(leafA->GetComponentInParent<Linker>(), pm);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pa);  // depth first, pre-order
    mid->SetActive(false);
    // leafA sits under mid and drops out once mid is inactive, leaving leafB's probe. Passing true
    // takes inactive objects in again.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pa);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Probe>(), pb);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(FindGameObject("leafB"), leafB);
    EXPECT_EQ(FindGameObject("leafA"), nullptr);
}

TEST_F(WorldTest, TransformKeepsWorldPlacementAndFlip) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({-2, 2, 1});
    GameObject* child = GameObject::Create("child");
    child->transform().SetPosition({12, 4, 0});
    // Keeping the place solves for the local values: x is (12 - 10) / -2 = -1, and a local x scale
    // of -0.5 times the parent's -2 gives the world scale 1.
    child->transform().SetParent(&parent->transform(), true);
    const Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().x, -1, 1e-5);
    // Keeping the world placement keeps the object unflipped under a flipped parent.
    EXPECT_EQ(child->transform().AbsoluteFlipSign(), 1.0f);
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
    GameObject* flipped = GameObject::Create("flipped", &parent->transform());
    EXPECT_EQ(flipped->transform().AbsoluteFlipSign(), -1.0f);
    EXPECT_EQ(child->transform().GetSiblingIndex(), 0);
    GameObject* second = GameObject::Create("second", &parent->transform());
    // Order goes from child, flipped, second to second, child, flipped, so the two earlier
    // siblings each move up by one.
    second->transform().SetSiblingIndex(0);
    EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(flipped->transform().GetSiblingIndex(), 2);
}

TEST_F(WorldTest, InstantiateCopiesDeepAndRemapsInnerHandles) {
    GameObject* outside = GameObject::Create("outside");
    // The builder runs on Load, not here. It wires one handle to an object outside the tree and
    // one to a component inside it, the two cases that copying has to tell apart.
    Resources::Current().Register("Things/Box", [outside](GameObject& root) {
        GameObject* lid = GameObject::Create("lid", &root.transform());
        auto* probe = lid->AddComponent<Probe>();
        probe->label = "lid";
        auto* link = root.AddComponent<Linker>();
        link->target = outside;
        link->probe = probe;
    });
    GameObject* tmpl = Resources::Current().Load("Things/Box");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->IsTemplate());
    EXPECT_TRUE(trace.empty());  // templates never come alive
    GameObject* copy = Instantiate(*tmpl);
    // The copy comes alive inside Instantiate, and it already carries the label copied from the
    // template, so awake is logged as "lid" rather than "p".
    EXPECT_EQ(trace, (std::vector<std::string>{"lid.awake", "lid.enable"}));
    auto* link = copy->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->target.Get(), outside);                    // outside reference kept
    EXPECT_EQ(link->probe.Get(), copy->GetComponentInChildren<Probe>());  // inner reference remapped
    EXPECT_NE(link->probe.Get(), tmpl->GetComponentInChildren<Probe>(true));
    EXPECT_EQ(Resources::Current().Load("Things/Box"), tmpl);  // built once
    LogCapture log;
    EXPECT_EQ(Resources::Current().Load("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

}  // namespace

namespace {

// Worlds need not end in the order they began (a test's world and an application's own): the
// one left current after each end is one that is still alive.
TEST(WorldOrderTest, AWorldEndedOutOfTurnIsNeverMadeCurrentAgain) {
    // May be null or a world that is already running; the last check compares with this value
    // rather than assuming either.
    World* before = World::CurrentOrNull();
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    auto third = std::make_unique<World>();
    second.reset();  // neither the newest nor the oldest
    EXPECT_EQ(World::CurrentOrNull(), third.get());
    first.reset();
    EXPECT_EQ(World::CurrentOrNull(), third.get());
    // With first and second gone, the way back must skip both and land on what was current at the
    // beginning.
    third.reset();
    EXPECT_EQ(World::CurrentOrNull(), before);
}

}  // namespace
