/*
 * Checks the cache that remembers which component of a type an object has. A found component is
 * stored; a miss is not, so the next request searches again. If the stored component is destroyed,
 * the answer is null and no replacement is looked up. The cache's host component belongs to a
 * scene, but the stored table outlives it.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "foundation/utils/ComponentsCache.h"

using namespace Engine;
using Quellis::Utils::Common::ComponentsCacheManager;

namespace {

class Thing : public Component {};
class IFace {
public:
    virtual ~IFace() = default;
};
// IFace does not derive from Component, so a lookup by it has to find this component through its
// second base.
class Pooled : public Component, public IFace {};

TEST(ComponentsCacheTest, AbsentIsAskedAgainPresentIsKeptDestroyedReadsEmpty) {
    World world;
    GameObject* go = GameObject::Create("item");
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<Thing>(go), nullptr);
    auto* thing = go->AddComponent<Thing>();
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<Thing>(go), thing);
    // A second live Thing makes the null below meaningful: a fresh search would have found this
    // one.
    auto* second = go->AddComponent<Thing>();
    (void)second;
    Destroy(thing);
    world.Step(0.016f);
    // The stored component went away: the cache answers empty, never the other Thing.
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<Thing>(go), nullptr);
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<Thing>(nullptr), nullptr);
}

TEST(ComponentsCacheTest, InterfacesAndHostRebuiltAfterSceneChange) {
    World world;
    world.scenes().Register("A", [](Scene&) {});
    world.scenes().LoadScene("A");
    GameObject* go = GameObject::Create("item");
    // The item is kept through the scene load, so its cached entry still refers to a live
    // component afterwards.
    SceneManager::DontDestroyOnLoad(go);
    auto* pooled = go->AddComponent<Pooled>();
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<IFace>(go), pooled);
    // A Ref turns false when its component is destroyed, which a raw pointer could not show.
    Ref<Component> host(ComponentsCacheManager::Cache());
    world.scenes().LoadScene("A");
    EXPECT_FALSE(host);  // the host went with its scene
    EXPECT_EQ(ComponentsCacheManager::GetCachedComponent<IFace>(go), pooled);  // the table stayed
    // The lookup just above brought a host object back into the scene.
    EXPECT_NE(FindGameObject("ComponentsCache"), nullptr);
}

}  // namespace
