/*
 * Drives scene loading through a World's scene manager: builders are registered by name, and a
 * load runs the builder to fill the scene. A direct load takes effect at once, while an async load
 * hands back an object whose isDone and failed fields tell how far it got as World::Step passes
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

class Marker : public Component {
public:
    int value = 0;
};

TEST(SceneTest, AsyncLoadReplacesScenesAndKeepsSurvivors) {
    World world;
    auto& scenes = world.scenes();
    scenes.Register("A", [](Scene&) { GameObject::Create("inA")->AddComponent<Marker>()->value = 1; });
    scenes.Register("B", [](Scene&) { GameObject::Create("inB")->AddComponent<Marker>()->value = 2; });
    ASSERT_TRUE(scenes.LoadScene("A"));
    EXPECT_EQ(scenes.ActiveSceneName(), "A");
    GameObject* keeper = GameObject::Create("keeper");
    // Marked before the load, so it outlives scene A, while inA, created by A's builder, does not.
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> inA(FindGameObject("inA"));
    ASSERT_TRUE(inA);

    auto load = scenes.LoadSceneAsync("B");
    EXPECT_FALSE(load->isDone);
    world.Step(0.016f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(scenes.ActiveSceneName(), "B");
    EXPECT_FALSE(inA);
    EXPECT_NE(FindGameObject("keeper"), nullptr);
    ASSERT_NE(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 2);
}

TEST(SceneTest, UnregisteredSceneFailsCleanly) {
    World world;
    LogCapture log;
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    auto load = world.scenes().LoadSceneAsync("Nowhere");
    // An unknown name is settled at once: done and failed without any step.
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
}

TEST(SceneTest, AsyncDelayHoldsTheLoad) {
    World world;
    world.scenes().Register("Slow", [](Scene&) {});
    world.scenes().SetAsyncLoadDelay(0.5f);
    auto load = world.scenes().LoadSceneAsync("Slow");
    int frames = 0;
    // The frame cap ends the loop if the load never finishes; 0.5 at 0.1 a step takes 5 steps.
    while (!load->isDone && frames < 100) {
        world.Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

}  // namespace
