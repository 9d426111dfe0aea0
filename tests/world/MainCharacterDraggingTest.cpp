// The main character leans in and reaches while the player carries an item, only once the
// carry has gone on past the grab controller's delay, and settles when the item is let go.
#include <gtest/gtest.h>

#include "engine/anim/AnimationAssetKinds.h"
#include "engine/anim/Animator.h"
#include "engine/data/Assets.h"
#include "engine/object/Resources.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "tests/world/GrabberFixture.h"
#include "world/characters/CharacterTemplates.h"
#include "world/characters/MainCharacterAnimations.h"

namespace {

using Engine::Vec2;

// Runs a scripted press, carry and release of a crate and watches the character's Animator
// respond. SetUp builds both in one world; the test then alternates scheduled input with RunTo,
// checking the Dragging flag and the state name between steps.
class MainCharacterDragging : public GrabTest::GrabberFixture {
protected:
    void SetUp() override {
        GrabberFixture::SetUp();
        // Set after the base SetUp, so this root is in force when the character is built below.
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::RegisterAnimationAssetKinds();
        Engine::RegisterAnimatedSpriteProperties();
        Game::RegisterCharacterAssetKinds();
        Game::CharacterTemplates::RegisterAll();
        Place("Crate", "Crate", {-6, -1});
        Engine::GameObject* character = Engine::InstantiateResource("Characters/MainCharacter");
        ASSERT_TRUE(character);
        animator = character->GetComponent<Engine::Animator>();
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }
    Engine::Animator* animator = nullptr;
};

TEST_F(MainCharacterDragging, ReachesOnlyForACarryPastTheDelay) {
    // SetUp asserts only that the character exists; this catches one without an Animator before it
    // is dereferenced.
    ASSERT_TRUE(animator);
    Down(2, {-6, -0.5f});
    RunTo(6);
    ASSERT_TRUE(grabber->IsGrabbing());
    EXPECT_FALSE(animator->GetBool("Dragging")) << "picked up, not moved";
    // The same carry is checked twice: at 8, one step after this move, and at 11, once the delay
    // has run out.
    MoveTo(7, {-1, -3.5f});
    RunTo(8);
    ASSERT_TRUE(grabber->IsDragging());
    EXPECT_FALSE(animator->GetBool("Dragging")) << "moving, but within the delay";
    MoveTo(9, {4, -2.2f});
    RunTo(11);
    EXPECT_TRUE(animator->GetBool("Dragging"));
    EXPECT_EQ(animator->CurrentStateName(), "DragReach");
    Up(12, {4, -2.2f});
    RunTo(16);
    EXPECT_FALSE(animator->GetBool("Dragging"));
    // The flag is already down at 16; the state name gets eight more steps, as leaving DragReach
    // takes the animator some time.
    RunTo(24);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

}  // namespace
