// Switching the mask interaction of every sprite below an object.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/SetSpriteMaskState.h"

using namespace Engine;
using Game::Utils::SetSpriteMaskState;

namespace {

// Members are initialised in declaration order, so the world exists before the first GameObject is
// created, and each parent before its children. The tree gives three active renderers at or below
// root, one on a child that the constructor switches off, and one on an object with no link to
// root.
struct SetSpriteMaskStateTest : ::testing::Test {
    World world;
    GameObject* root = GameObject::Create("Window Frame");
    SpriteRenderer* own = root->AddComponent<SpriteRenderer>();
    SpriteRenderer* child = GameObject::Create("Pane", &root->transform())->AddComponent<SpriteRenderer>();
    SpriteRenderer* grandchild = GameObject::Create("Sill", &child->transform())->AddComponent<SpriteRenderer>();
    GameObject* hidden = GameObject::Create("Curtain", &root->transform());
    SpriteRenderer* inactive = hidden->AddComponent<SpriteRenderer>();
    SpriteRenderer* outside = GameObject::Create("Tree")->AddComponent<SpriteRenderer>();
    SetSpriteMaskState* state = root->AddComponent<SetSpriteMaskState>();

    // The constructor body runs after the member initialisers, so the curtain already has its
    // renderer when it is switched off, and it is off before a test makes the first mask call.
    SetSpriteMaskStateTest() { hidden->SetActive(false); }
};

TEST_F(SetSpriteMaskStateTest, EachSwitchSetsEveryActiveRendererBelowOnly) {
    struct Case {
        void (*call)(SetSpriteMaskState&);
        SpriteMaskInteraction expected;
    };
    // Each expected value differs from the one before it (the renderers start at None), so a
    // switch that did nothing would fail its row.
    const Case cases[] = {
        {[](SetSpriteMaskState& s) { s.SetMaskStateAsVisibleInsideMask(); }, SpriteMaskInteraction::VisibleInsideMask},
        {[](SetSpriteMaskState& s) { s.SetMaskStateAsVisibleOutsideMask(); }, SpriteMaskInteraction::VisibleOutsideMask},
        {[](SetSpriteMaskState& s) { s.SetMaskStateAsNone(); }, SpriteMaskInteraction::None},
        {[](SetSpriteMaskState& s) { s.SetMaskStateAsVisibleOutsideMask(); }, SpriteMaskInteraction::VisibleOutsideMask},
    };
    for (const Case& c : cases) {
        c.call(*state);
        for (SpriteRenderer* r : {own, child, grandchild}) EXPECT_EQ(r->maskInteraction(), c.expected);
        EXPECT_EQ(inactive->maskInteraction(), SpriteMaskInteraction::None) << "inactive when first used";
        EXPECT_EQ(outside->maskInteraction(), SpriteMaskInteraction::None);
    }
    // The list holds own, child and grandchild; the inactive renderer was left out when the first
    // call filled it.
    EXPECT_EQ(state->spriteRenderers.size(), 3u);

    // The list is made once: a renderer that shows up later is not switched.
    hidden->SetActive(true);
    state->SetMaskState(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(inactive->maskInteraction(), SpriteMaskInteraction::None);
}

TEST_F(SetSpriteMaskStateTest, ADestroyedRendererIsReportedAndSkipped) {
    // This call fills the list with all three renderers. Without it the list would first be made
    // after the destruction, from the survivors, and there would be no missing entry to report.
    state->SetMaskStateAsNone();
    Destroy(&child->gameObject());  // takes the grandchild along
    world.Step(0.02f);
    LogCapture log;
    state->SetMaskStateAsVisibleInsideMask();
    EXPECT_EQ(own->maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
    // The entries for child and grandchild are both dead, which gives two errors. The live
    // renderer in the same list is still switched.
    ASSERT_EQ(log.Count(LogLevel::Error), 2) << "one line per missing renderer";
    for (const LogMessage& m : log.Messages()) {
        EXPECT_EQ(m.text, "Error in: Window Frame");
        EXPECT_EQ(m.context, "Window Frame");
    }
}

}  // namespace
