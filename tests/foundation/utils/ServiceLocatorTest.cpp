/*
 * Checks a locator that collects the services below its object into a table keyed by concrete
 * class. The table is built once, in the created step or on the first read, whichever comes first,
 * so services have to be in place before that. A failed lookup gives null and logs an error.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "foundation/utils/ServiceLocator.h"

using namespace Engine;
using Quellis::Utils::ServiceLocatorPattern::IService;
using Quellis::Utils::ServiceLocatorPattern::ServiceLocator;

namespace {

// AudioService has a class of its own between itself and the interface, so the tests can ask for a
// base that is not the concrete type.
class BaseService : public Component, public IService {};
class AudioService : public BaseService {};
class SceneService : public Component, public IService {};

struct LocatorTest : ::testing::Test {
    World world;
    GameObject* root = nullptr;
    void SetUp() override { root = GameObject::Create("Global"); }
    // A default argument cannot name a non-static member, so null stands for root.
    GameObject* Child(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, &(parent ? parent : root)->transform());
    }
};

TEST_F(LocatorTest, RegistersByConcreteClassIncludingInactiveObjects) {
    GameObject* hidden = Child("hidden");
    hidden->SetActive(false);
    // The audio object is itself switched on but inactive through its parent, and must still be
    // found.
    auto* audio = Child("audio", hidden)->AddComponent<AudioService>();
    auto* scenes = Child("scenes")->AddComponent<SceneService>();
    auto* locator = root->AddComponent<ServiceLocator>();
    EXPECT_EQ(locator->Services().size(), 2u);
    EXPECT_EQ(locator->Get<AudioService>(), audio);
    EXPECT_EQ(locator->Get<SceneService>(), scenes);
}

TEST_F(LocatorTest, BaseClassOrInterfaceIsNotAService) {
    Child("audio")->AddComponent<AudioService>();
    auto* locator = root->AddComponent<ServiceLocator>();
    // The capture starts after the locator is built, so the two errors counted come from the two
    // failed lookups.
    LogCapture log;
    EXPECT_EQ(locator->Get<BaseService>(), nullptr);
    EXPECT_EQ(locator->Get<IService>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(LocatorTest, TwoServicesOfOneClassFailTheBuild) {
    Child("a")->AddComponent<SceneService>();
    Child("b")->AddComponent<SceneService>();
    // Here the capture must start first, because the error is logged while AddComponent builds the
    // table.
    LogCapture log;
    auto* locator = root->AddComponent<ServiceLocator>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Two services"));
    // A clash leaves the table empty; the first of the two services is not kept.
    EXPECT_TRUE(locator->Services().empty());
    EXPECT_EQ(locator->Get<SceneService>(), nullptr);
}

TEST_F(LocatorTest, TableIsBuiltOnceServicesAddedLaterAreNotSeen) {
    root->SetActive(false);  // the created step waits; the first read builds the table
    auto* locator = root->AddComponent<ServiceLocator>();
    Child("a")->AddComponent<SceneService>();
    EXPECT_EQ(locator->Services().size(), 1u);
    Child("b")->AddComponent<AudioService>();
    // Activating root lets the created step run. It must keep the table it finds, so the count
    // stays 1 although two services are now below root.
    root->SetActive(true);
    EXPECT_EQ(locator->Services().size(), 1u);
}

}  // namespace
