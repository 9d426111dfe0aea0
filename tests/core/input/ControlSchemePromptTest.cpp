// Scheme prompts: each scheme's record decides whether the prompt shows, its picture, scale
// and colour; a scheme without a record hides it and restores what it had.
#include <gtest/gtest.h>

#include "core/input/ControlSchemeSpriteRenderer.h"
#include "core/input/ControlSchemeUiImage.h"
#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/utils/ServiceLocator.h"

using namespace Engine;

namespace {

// The input service sits below a Global object, as a child built by a registered resource, and is
// fetched through Global. Each test then puts a prompt together while it is inactive, activates
// it, and forces schemes to see what the prompt shows.
struct ControlSchemePromptTest : ::testing::Test {
    World world;
    Game::InputController* input = nullptr;
    std::shared_ptr<Sprite> tapHand = std::make_shared<Sprite>();

    void SetUp() override {
        world.resources().Register("Global", [](GameObject& root) {
            root.AddComponent<Game::Global>();
            auto* locator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            root.GetComponent<Game::Global>()->serviceLocator = locator;
            GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        });
        InstantiateResource("Global");
        input = Game::Global::Get<Game::InputController>();
        // A fatal failure in SetUp keeps the test body from running, where input is used without a
        // check.
        ASSERT_NE(input, nullptr);
    }

    // Everything but the scheme and the shown flag keeps its default, so a test has to switch on a
    // custom scale or colour itself.
    static Game::ControlSchemeImageConfiguration Record(Game::ControlScheme scheme, bool shown) {
        Game::ControlSchemeImageConfiguration c;
        c.Scheme = scheme;
        c.KeepImageEnabled = shown;
        return c;
    }
};

TEST_F(ControlSchemePromptTest, TheRecordOfTheSchemeDecidesAndAMissingOneRestores) {
    GameObject* go = GameObject::Create("Prompt");
    // The colour, scale and records must be in place before the prompt is first enabled, because
    // the colour and scale set here are the ones it has to give back later.
    go->SetActive(false);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetColor({0.2f, 0.4f, 0.6f, 1});
    go->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* prompt = go->AddComponent<Game::ControlSchemeSpriteRenderer>();
    // This record would hide the prompt. Were the first match used instead of the last, the
    // renderer would be disabled after activation.
    auto early = Record(Game::ControlScheme::MobileTouch, false);
    auto touch = Record(Game::ControlScheme::MobileTouch, true);  // a later record wins
    touch.Sprite = tapHand;
    touch.UseCustomScale = true;
    // One number serves all three axes, so the scale goes from (1.5, 1.5, 1) to (2, 2, 2), and z
    // has to be restored as well.
    touch.CustomScale = 2;
    touch.UseCustomColor = true;
    touch.customColor = {1, 0, 0, 1};
    prompt->schemeConfigurations = {early, Record(Game::ControlScheme::GenericGamepad, true), touch};
    go->SetActive(true);  // created and enabled: shows the touch record

    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->sprite(), tapHand);
    EXPECT_EQ(go->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(renderer->color(), (Color{1, 0, 0, 1}));

    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);  // no record
    EXPECT_FALSE(renderer->enabled());
    // The renderer had no sprite before the touch record gave it one, so restoring it means going
    // back to null.
    EXPECT_EQ(renderer->sprite(), nullptr);
    EXPECT_EQ(go->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(renderer->color(), (Color{0.2f, 0.4f, 0.6f, 1}));

    input->ForceControlScheme(Game::ControlScheme::GenericGamepad);
    EXPECT_TRUE(renderer->enabled());
    // The gamepad record asks for no custom scale, so the object's own 1.5 applies and the touch
    // record's 2 must not linger.
    EXPECT_EQ(go->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));

    // Once the prompt is gone the service's notices do not reach it.
    DestroyImmediate(go);
    input->ForceControlScheme(Game::ControlScheme::MobileTouch);
    // Counting the subscribers shows that the prompt removed its own subscription, not just that a
    // late notice did no harm.
    EXPECT_EQ(input->onControlSchemeChanged.Count(), 0);
}

TEST_F(ControlSchemePromptTest, DefaultRecordsHideAUiPromptOnTouch) {
    GameObject* go = GameObject::Create("Prompt");
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    auto* prompt = go->AddComponent<Game::ControlSchemeUiImage>();
    // Filled before activation, so the defaults already decide the first time the prompt is
    // enabled. No scheme is forced before that check.
    prompt->FillDefaultConfigurations();
    ASSERT_EQ(prompt->schemeConfigurations.size(), 3u);
    EXPECT_EQ(prompt->schemeConfigurations[2].name, "SwitchGamepad");
    go->SetActive(true);
    EXPECT_FALSE(image->enabled());  // this build plays touch
    input->ForceControlScheme(Game::ControlScheme::SwitchGamepad);
    EXPECT_TRUE(image->enabled());
    // The default record shows the image without tinting it.
    EXPECT_EQ(image->color(), Color::White());
}

}  // namespace
