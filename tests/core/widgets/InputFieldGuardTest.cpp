// The text-field guard: typing into a field with a keyboard pauses gameplay input, and the
// pause never outlives the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "core/widgets/BlockInputWhileEditingInputField.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "foundation/utils/ServiceLocator.h"

namespace {

// Each test builds a Global object holding a service locator and an input controller, then edits a
// text field by selecting its object through the event system. The controller's stop keys are the
// shared state under test: a field edited with mouse and keyboard adds its object's name there,
// and IsActive turns false until that key goes. SetUp has to succeed first, because the tests
// force a control scheme on the controller it stores.
struct InputFieldGuardTest : ::testing::Test {
    Engine::World world;
    Game::InputController* input = nullptr;

    void SetUp() override {
        // The locator is assigned before the InputController child is created, so a lookup made
        // while that child starts up would already find it.
        world.resources().Register("Global", [](Engine::GameObject& root) {
            root.AddComponent<Game::Global>();
            auto* locator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            root.GetComponent<Game::Global>()->serviceLocator = locator;
            Engine::GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        });
        Engine::InstantiateResource("Global");
        input = Game::Global::Get<Game::InputController>();
        // A fatal failure in SetUp makes the framework skip the test body, so no test dereferences
        // a null controller.
        ASSERT_NE(input, nullptr);
    }

    Engine::InputField* MakeField(const char* name) {
        auto* go = Engine::GameObject::Create(name);
        // The object stays inactive until inputField is assigned, so the guard is fully wired by
        // the time it is activated.
        go->SetActive(false);
        auto* field = go->AddComponent<Engine::InputField>();
        go->AddComponent<Game::BlockInputWhileEditingInputField>()->inputField = field;
        go->SetActive(true);
        return field;
    }
    bool Holds(const std::string& key) const {
        const auto keys = input->StopKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

TEST_F(InputFieldGuardTest, KeyboardEditingPausesGameplayInputUntilDeselected) {
    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    auto* field = MakeField("Level name field");
    Engine::EventSystem::Current().SetSelectedGameObject(&field->gameObject());
    EXPECT_TRUE(Holds("Level name field"));
    EXPECT_FALSE(input->IsActive());
    Engine::EventSystem::Current().SetSelectedGameObject(nullptr);
    EXPECT_FALSE(Holds("Level name field"));
    EXPECT_TRUE(input->IsActive());
}

TEST_F(InputFieldGuardTest, AFieldDestroyedWhileEditingReleasesItsPause) {
    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    auto* field = MakeField("Search field");
    Engine::EventSystem::Current().SetSelectedGameObject(&field->gameObject());
    ASSERT_TRUE(Holds("Search field"));
    Engine::Destroy(&field->gameObject());
    // Nothing deselects the field here, so its destruction alone must drop the key. Two frames are
    // allowed for that.
    world.Step(1.0f / 16);
    world.Step(1.0f / 16);
    EXPECT_FALSE(Holds("Search field"));
    EXPECT_TRUE(input->IsActive());
}

TEST_F(InputFieldGuardTest, TouchAndGamepadDoNotPause) {
    for (auto scheme : {Game::ControlScheme::MobileTouch, Game::ControlScheme::GenericGamepad}) {
        input->ForceControlScheme(scheme);
        auto* field = MakeField("Field");
        Engine::EventSystem::Current().SetSelectedGameObject(&field->gameObject());
        EXPECT_TRUE(input->IsActive()) << static_cast<int>(scheme);
        // The selection is cleared before the field is destroyed, so the next scheme does not
        // start with a selected object that is gone.
        Engine::EventSystem::Current().SetSelectedGameObject(nullptr);
        Engine::Destroy(&field->gameObject());
        world.Step(1.0f / 16);
    }
}

}  // namespace
