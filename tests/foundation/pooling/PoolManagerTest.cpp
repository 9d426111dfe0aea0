/*
 * Exercises PoolManager through its static calls: Spawn turns a template into an idle or freshly
 * copied object, and ReturnToPool queues the object again or destroys it when no pool fits. Most
 * tests register a template carrying a Probe, make a manager that survives scene loads, and then
 * compare the idle queue with what was handed out. Probes write their hooks to one static event
 * list, which shows the order of hooks and activation. Ref handles tell whether an object still
 * exists after a frame or a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "foundation/pooling/IPoolObject.h"
#include "foundation/pooling/PoolDelayExtension.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/pooling/SimplePoolObject.h"

using namespace Engine;
using Quellis::Pooling::IPoolObject;
using Quellis::Pooling::ObjectPool;
using Quellis::Pooling::PoolDelayExtension;
using Quellis::Pooling::PoolManager;
using Quellis::Pooling::SimplePoolObject;

namespace {

// One list for all probes, so events of different objects keep their true order. Being static, it
// outlasts a test's world, which is why SetUp clears it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records its lifecycle and pool hooks, with the state the object is in at each hook.
class Probe : public Component, public IPoolObject {
public:
    std::string poolId;
    int spawns = 0;
    int returns = 0;

    const std::string& PoolId() const override { return poolId; }
    void SetPoolId(std::string id) override { poolId = std::move(id); }
    void OnEnable() override { Events().push_back("enable"); }
    void OnDisable() override { Events().push_back("disable"); }
    void OnSpawnFromPool() override {
        ++spawns;
        Events().push_back("spawn " + poolId + State());
    }
    void OnReturnToPool() override {
        ++returns;
        Events().push_back("return" + State());
    }

private:
    // Read at the moment a hook runs, so the event text shows whether activation and parenting
    // happened before or after the hook.
    std::string State() const {
        return std::string(gameObject().activeSelf() ? " active" : " inactive") +
               (transform().parent() ? " parented" : " root");
    }
};

class PoolManagerTest : public ::testing::Test {
protected:
    World world;

    void SetUp() override { Events().clear(); }

    // A template (in the template store, never live) carrying a Probe.
    static Probe* Template(const std::string& name) {
        // The name matters beyond the lookup: the pool made for this template is found under the
        // same name, as "Spark" is in the tests.
        Resources::Current().Register(name, [](GameObject& root) { root.AddComponent<Probe>(); });
        return Resources::Current().Load(name)->GetComponent<Probe>();
    }

    // A manager kept across scene changes, its prewarm list set before it is created.
    static PoolManager* MakeManager(std::vector<PoolManager::PrewarmData> prewarm = {}) {
        GameObject* go = GameObject::Create("PoolManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<PoolManager>();
        manager->prewarmElements = std::move(prewarm);
        // Done before activation, so the manager already belongs to the persistent scene when it
        // starts to work.
        SceneManager::DontDestroyOnLoad(go);
        go->SetActive(true);
        return manager;
    }

    // Lists the queue from the front, the end Spawn takes from. An unknown id gives an empty
    // result, and an entry whose object is gone comes out as null. A manager must exist, since
    // Instance is dereferenced unchecked.
    static std::vector<Component*> Idle(const std::string& id) {
        std::vector<Component*> out;
        if (const ObjectPool* pool = PoolManager::Instance()->FindPool(id))
            for (const auto& ref : pool->Objects()) out.push_back(ref.Get());
        return out;
    }

    // Runs whole frames until the time is reached: 0.75 s takes three frames of 0.25 s, while 0.3
    // s would take two. Steps of 0.25 are exact in binary, so the sum doesn't drift.
    void StepSeconds(float seconds, float dt = 0.25f) {
        for (float t = 0; t < seconds; t += dt) world.Step(dt);
    }
};

TEST_F(PoolManagerTest, UnseenTemplateGetsItsPoolAndTheSameObjectComesBack) {
    MakeManager();
    Probe* spark = Template("Spark");

    // Nothing was prewarmed, so this call creates the pool with the template itself as its source,
    // and hands out a copy.
    Probe* first = PoolManager::Spawn(spark);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, spark);
    EXPECT_FALSE(first->gameObject().IsTemplate());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->PoolId(), "Spark");
    EXPECT_EQ(PoolManager::Instance()->FindPool("Spark")->Original(), spark);
    EXPECT_TRUE(Idle("Spark").empty());  // a fresh copy joins the queue only when given back

    PoolManager::ReturnToPool(first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(Idle("Spark"), std::vector<Component*>{first});

    Probe* again = PoolManager::Spawn(spark, Vec3{3, 4, 0});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(again->transform().position().x, 3);
    EXPECT_FLOAT_EQ(again->transform().position().y, 4);
    // Two spawns with one return between them on a single object: the second spawn reused it and
    // ran the hook again.
    EXPECT_EQ(again->spawns, 2);
    EXPECT_EQ(again->returns, 1);
    EXPECT_TRUE(Idle("Spark").empty());
}

TEST_F(PoolManagerTest, HooksRunAfterActivationOnSpawnAndBeforeDetachingOnReturn) {
    MakeManager();
    Probe* spark = Template("Spark");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition({0, 5, 0});

    Probe* p = PoolManager::Spawn(spark, &holder->transform());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().parent(), &holder->transform());
    // Under a holder at x = 10, a local x of 1 is 11 in the world, a value that differs from both
    // and shows which placement is kept.
    p->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Events(), (std::vector<std::string>{"enable", "spawn Spark active parented"}));

    Events().clear();
    PoolManager::ReturnToPool(p);
    // The return hook sees the object still active and under its parent; deactivation and
    // detaching follow.
    EXPECT_EQ(Events(), (std::vector<std::string>{"return active parented", "disable"}));
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_EQ(p->gameObject().scene(), holder->scene());  // stays in the scene it was in
    EXPECT_FLOAT_EQ(p->transform().position().x, 11);

    Events().clear();
    p->poolId.clear();  // the pool sets it again before the hook runs
    // Moving under a parent at (0, 5) keeps the world position (11, 0), so the local position has
    // to change to (11, -5).
    Probe* reused = PoolManager::Spawn(spark, &other->transform());
    ASSERT_EQ(reused, p);
    EXPECT_EQ(Events(), (std::vector<std::string>{"enable", "spawn Spark active parented"}));
    EXPECT_EQ(p->transform().parent(), &other->transform());
    EXPECT_FLOAT_EQ(p->transform().position().x, 11);  // world placement kept
    EXPECT_FLOAT_EQ(p->transform().position().y, 0);
}

TEST_F(PoolManagerTest, PrewarmedCopiesSpawnInCreationOrderThenTheFirstIsCopied) {
    // The template comes first because the prewarm entry refers to its object, and the copies are
    // made as soon as the manager is activated.
    Probe* spark = Template("Spark");
    MakeManager({{Ref<GameObject>(&spark->gameObject()), 3}});

    const std::vector<Component*> idle = Idle("Spark");
    ASSERT_EQ(idle.size(), 3u);
    for (Component* c : idle) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().scene(), &world.scenes().PersistentScene());
        EXPECT_EQ(dynamic_cast<Probe*>(c)->PoolId(), "Spark");
    }
    // A prewarmed pool copies from its first object, not from the template.
    EXPECT_EQ(PoolManager::Instance()->FindPool("Spark")->Original(), idle[0]);

    std::vector<Component*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(PoolManager::Spawn(spark));
    EXPECT_EQ(spawned, idle);
    // The mark goes on the first copy alone. The queue is now empty, so the next spawn has to
    // copy, and the tag tells which object it copied.
    spawned[0]->gameObject().SetTag("Marked");

    Probe* fourth = PoolManager::Spawn(spark);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(std::find(idle.begin(), idle.end(), fourth), idle.end());
    EXPECT_EQ(fourth->gameObject().tag(), "Marked");  // copied from the first prewarmed object
    EXPECT_TRUE(fourth->gameObject().activeSelf());
    EXPECT_EQ(spark->gameObject().tag(), "Untagged");
}

TEST_F(PoolManagerTest, DelayedReturnsWaitTheirTimeEvenWhenTheCallerIsGone) {
    PoolManager* manager = MakeManager();
    Probe* spark = Template("Spark");
    Probe* late = PoolManager::Spawn(spark);
    Probe* early = PoolManager::Spawn(spark);
    Probe* doomed = PoolManager::Spawn(spark);
    {
        GameObject* caller = GameObject::Create("Caller");
        // Three overloads are covered: a component without a manager, then a game object and a
        // pool interface with one.
        PoolDelayExtension::ReturnToPoolDelayed(late, 2.0f);
        PoolDelayExtension::ReturnToPoolDelayed(manager, 1.0f, &early->gameObject());
        PoolDelayExtension::ReturnToPoolDelayed(manager, 1.0f, static_cast<IPoolObject*>(doomed));
        Destroy(caller);
    }
    const Ref<Component> doomedRef(doomed);
    // Destroyed long before its return is due, so the delayed call finds the object gone and must
    // not queue it.
    Destroy(&doomed->gameObject());

    StepSeconds(0.75f);
    EXPECT_TRUE(early->gameObject().activeSelf());
    // The fourth frame completes the first second: the early object goes back, while the late one
    // has another second to wait.
    StepSeconds(0.25f);  // 1 s
    EXPECT_FALSE(early->gameObject().activeSelf());
    EXPECT_TRUE(late->gameObject().activeSelf());
    StepSeconds(0.75f);
    EXPECT_TRUE(late->gameObject().activeSelf());
    EXPECT_EQ(late->returns, 0);
    StepSeconds(0.25f);  // 2 s
    EXPECT_FALSE(late->gameObject().activeSelf());
    EXPECT_FALSE(doomedRef);
    // The queue follows the order of return, not the order of spawning: early was spawned after
    // late but came back first.
    EXPECT_EQ(Idle("Spark"), (std::vector<Component*>{early, late}));
}

TEST_F(PoolManagerTest, IdleObjectDestroyedBySomeoneElseIsNeverHandedOut) {
    struct Case {
        const char* name;
        bool freedAtOnce;  // else only marked, freed at the end of the frame
    };
    for (const Case& c : {Case{"destroyed now", true}, Case{"destroy pending", false}}) {
        SCOPED_TRACE(c.name);
        // A world for each case, so the second one starts with its own template and manager. The
        // frame at the end must run on this world, not on the fixture's.
        World caseWorld;
        Probe* spark = Template("Spark");
        MakeManager({{Ref<GameObject>(&spark->gameObject()), 2}});
        const std::vector<Component*> idle = Idle("Spark");
        ASSERT_EQ(idle.size(), 2u);
        const Ref<Component> second(idle[1]);
        // The first prewarmed copy is also the pool's source: the pool must not copy it either.
        if (c.freedAtOnce)
            DestroyImmediate(&idle[0]->gameObject());
        else
            Destroy(&idle[0]->gameObject());

        // The front of the queue is destroyed or about to be, so the pool must pass over it and
        // hand out the second copy.
        Probe* a = PoolManager::Spawn(spark);
        EXPECT_EQ(a, second.Get());
        // The queue is empty and the first copy can't serve as the source any more, so the pool
        // has to find another object to copy.
        Probe* b = PoolManager::Spawn(spark);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b, a);
        EXPECT_FALSE(b->gameObject().IsDestroying());
        EXPECT_TRUE(b->gameObject().activeSelf());
        // This frame frees what was marked for destruction; the new copy must not go with it.
        caseWorld.Step(0.016f);
        EXPECT_TRUE(Ref<Component>(b));
        EXPECT_EQ(b->PoolId(), "Spark");
    }
}

TEST_F(PoolManagerTest, SecondReturnOfAnIdleObjectIsIgnoredAndLogged) {
    MakeManager();
    Probe* spark = Template("Spark");
    Probe* p = PoolManager::Spawn(spark);
    PoolManager::ReturnToPool(p);
    Events().clear();

    // Capture starts after the valid return, so the two warnings belong to the two repeated ones,
    // one through each overload.
    LogCapture log;
    PoolManager::ReturnToPool(p);
    PoolManager::ReturnToPool(&p->gameObject());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already idle"));
    EXPECT_TRUE(Events().empty());  // no hook, no second deactivation
    EXPECT_EQ(p->returns, 1);
    EXPECT_EQ(Idle("Spark").size(), 1u);

    // Had the object been queued twice, both spawns would hand out p and two users would share it.
    Probe* a = PoolManager::Spawn(spark);
    Probe* b = PoolManager::Spawn(spark);
    EXPECT_EQ(a, p);
    EXPECT_NE(b, p);
}

TEST_F(PoolManagerTest, LaterManagersRemoveThemselvesAndFillTheRecordedOnesPools) {
    Probe* spark = Template("Spark");
    PoolManager* first = MakeManager({{Ref<GameObject>(&spark->gameObject()), 1}});
    const Ref<PoolManager> firstRef(first);
    // The loader runs again at each visit, so a second manager with its own prewarm list appears
    // both times while the first is still recorded.
    world.scenes().Register("Level", [&](Scene&) {
        GameObject* levelPools = GameObject::Create("LevelPools");
        // A template kept in the scene below the manager, switched off, with a child of its own.
        GameObject* dust = GameObject::Create("Dust", &levelPools->transform());
        dust->AddComponent<Probe>();
        GameObject::Create("Glow", &dust->transform());
        dust->SetActive(false);
        auto* later = levelPools->AddComponent<PoolManager>();
        later->prewarmElements = {{Ref<GameObject>(&spark->gameObject()), 2}, {Ref<GameObject>(dust), 1}};
    });

    for (std::size_t visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        world.scenes().LoadScene("Level");
        world.Step(0.016f);
        EXPECT_TRUE(firstRef);
        EXPECT_EQ(PoolManager::Instance(), first);
        // The whole object of the later manager goes, and the "Dust" template below it too, yet
        // the copies made from that template stay in the pool.
        EXPECT_EQ(FindGameObject("LevelPools"), nullptr);
        // One copy from the first manager plus two per visit: 3 after the first visit, 5 after the
        // second.
        EXPECT_EQ(Idle("Spark").size(), 1 + 2 * visit);
        EXPECT_EQ(Idle("Dust").size(), visit);
        for (Component* c : Idle("Dust")) {
            EXPECT_EQ(c->gameObject().scene(), &world.scenes().PersistentScene());
            // The child "Glow" was copied along with its parent.
            EXPECT_EQ(c->transform().childCount(), 1);
        }
    }
}

TEST_F(PoolManagerTest, CopiesMadeWithoutAParentOutliveSceneChanges) {
    world.scenes().Register("A", [](Scene&) {});
    world.scenes().Register("B", [](Scene&) {});
    world.scenes().LoadScene("A");
    Probe* spark = Template("Spark");
    Probe* ember = Template("Ember");
    MakeManager({{Ref<GameObject>(&ember->gameObject()), 1}});
    GameObject* holder = GameObject::Create("Holder");

    // Without a parent the copy is placed outside scene A and survives its unloading; the next one
    // hangs below the holder and goes with the scene.
    const Ref<Component> loose(PoolManager::Spawn(spark));
    const Ref<Component> held(PoolManager::Spawn(spark, &holder->transform()));
    Probe* dropped = PoolManager::Spawn(spark, &holder->transform());
    const Ref<Component> droppedRef(dropped);
    // Being idle doesn't protect the object: returning detaches it but leaves it in scene A, so
    // the queue is left with an entry whose object is gone.
    PoolManager::ReturnToPool(dropped);  // idle at the root of scene A
    // The prewarmed source of "Ember" goes to work in scene A and dies with it.
    const Ref<Component> emberSource(PoolManager::Spawn(ember, &holder->transform()));
    ASSERT_EQ(emberSource.Get(), PoolManager::Instance()->FindPool("Ember")->Original());

    world.scenes().LoadScene("B");
    EXPECT_TRUE(loose);
    EXPECT_FALSE(held);
    EXPECT_FALSE(droppedRef);
    EXPECT_FALSE(emberSource);

    // The pool must skip the dead queue entry and make a fresh copy, since the loose object is
    // still in use.
    Probe* next = PoolManager::Spawn(spark);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Ref<Component>(next));
    EXPECT_NE(Ref<Component>(next), loose);
    // Here the pool's own source died with the scene, so the copy has to come from elsewhere and
    // still carry the id "Ember".
    Probe* newEmber = PoolManager::Spawn(ember);
    ASSERT_NE(newEmber, nullptr);
    EXPECT_EQ(newEmber->PoolId(), "Ember");

    // A second change of scene shows that copies made after these losses are placed outside the
    // scene as well.
    world.scenes().LoadScene("A");
    EXPECT_TRUE(loose);
    EXPECT_TRUE(Ref<Component>(next));
    EXPECT_TRUE(Ref<Component>(newEmber));
}

TEST_F(PoolManagerTest, RecordedManagerTakesItsIdleObjectsAlongWhenItGoes) {
    world.scenes().Register("A", [](Scene&) {});
    world.scenes().LoadScene("A");
    Probe* spark = Template("Spark");
    GameObject* go = GameObject::Create("ScenePools");  // lives in scene A only
    go->SetActive(false);
    go->AddComponent<PoolManager>()->prewarmElements = {{Ref<GameObject>(&spark->gameObject()), 2}};
    go->SetActive(true);
    // One of the two prewarmed copies goes into use and the other stays idle; the manager's end
    // must treat them differently.
    const Ref<Component> inUse(PoolManager::Spawn(spark));
    const Ref<Component> idle(Idle("Spark").at(0));

    // Loading the same scene again unloads its earlier content, including the manager, which
    // wasn't moved to the persistent scene.
    world.scenes().LoadScene("A");
    world.Step(0.016f);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    EXPECT_FALSE(idle);  // nobody could reach it any more
    EXPECT_TRUE(inUse);  // still its user's

    PoolManager* next = MakeManager();
    EXPECT_EQ(PoolManager::Instance(), next);
    // The new manager has no "Spark" pool, so the object is destroyed instead of queued; the frame
    // after it lets that finish.
    PoolManager::ReturnToPool(&inUse->gameObject());  // no pool of that name here
    world.Step(0.016f);
    EXPECT_FALSE(inUse);
}

TEST_F(PoolManagerTest, ReturnsWithoutAUsablePoolDestroyTheObject) {
    MakeManager();
    Probe* spark = Template("Spark");
    // The copy stays in use, so the idle queue is empty and a stray wrongly added to it would show
    // in the last check.
    PoolManager::Spawn(spark);  // the pool "Spark" exists

    struct Case {
        const char* name;
        const char* poolId;  // null: the object has no pooled component at all
    };
    for (const Case& c : {Case{"empty pool id", ""}, Case{"unknown pool", "Nowhere"}, Case{"not pooled", nullptr}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Stray");
        // Building a std::string from a null pointer is undefined, so the null case skips the
        // component, which is also what makes it "not pooled".
        if (c.poolId) go->AddComponent<SimplePoolObject>()->SetPoolId(c.poolId);
        const Ref<GameObject> ref(go);
        PoolManager::ReturnToPool(go);
        world.Step(0.016f);
        EXPECT_FALSE(ref);
    }
    EXPECT_TRUE(Idle("Spark").empty());
}

TEST_F(PoolManagerTest, SpawnWithoutManagerOrOriginalLogsAndGivesNothing) {
    Probe* spark = Template("Spark");
    LogCapture log;
    // The first of the two expected errors comes from the absent manager, the second from the null
    // original below.
    EXPECT_EQ(PoolManager::Spawn(spark), nullptr);
    EXPECT_EQ(PoolManager::Instance(), nullptr);
    MakeManager();
    // The type is written out because nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(PoolManager::Spawn<Probe>(nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The casts choose between the overloads. A null return just has to come back normally; these
    // calls follow the error count, so they don't affect it.
    PoolManager::ReturnToPool(static_cast<IPoolObject*>(nullptr));
    PoolManager::ReturnToPool(static_cast<GameObject*>(nullptr));
}

}  // namespace
