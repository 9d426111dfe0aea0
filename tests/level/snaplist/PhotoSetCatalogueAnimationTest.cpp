// The snaps panel's open and close runs on a stepped clock: its closed look when it starts
// closed, a run's share of its full time taken from where the panel stands, the fade of the
// cards, and the cards' layout switched on only once the panel is fully open.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "level/snaplist/PhotoSetCatalogueAnimation.h"

namespace {

using Game::UI::PhotoSets::PhotoSetCatalogueAnimation;

constexpr float kDt = 0.01f;
constexpr Engine::Vec2 kOpened{400, 100};
constexpr Engine::Vec2 kClosed{0, 100};

class SnapsPanelAnimation : public ::testing::Test {
protected:
    PhotoSetCatalogueAnimation& Make(bool openByDefault) {
        auto* root = Engine::GameObject::Create("Panel");
        root->SetActive(false);
        window = root->AddComponent<Engine::RectTransform>();
        window->SetSizeDelta(kOpened);
        auto* list = Engine::GameObject::Create("List", &root->transform());
        group = list->AddComponent<Engine::CanvasGroup>();
        layout = list->AddComponent<Engine::HorizontalLayoutGroup>();
        anim = root->AddComponent<PhotoSetCatalogueAnimation>();
        anim->isOpenByDefault = openByDefault;
        anim->windowRectTransform = window;
        anim->closedSize = kClosed;
        anim->scrollElementsCanvasGroup = group;
        anim->scrollContentLayourGroup = layout;
        root->SetActive(true);
        world.Step(kDt);
        return *anim;
    }
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kDt) world.Step(kDt);
    }
    float Width() const { return window->sizeDelta().x; }
    bool ListTakesFingers() const { return group->interactable() && group->blocksRaycasts(); }

    Engine::World world;
    Engine::RectTransform* window = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::LayoutGroup* layout = nullptr;
    PhotoSetCatalogueAnimation* anim = nullptr;
};

TEST_F(SnapsPanelAnimation, StartsAsItsSwitchSaysAndTogglesBetweenItsTwoSizes) {
    for (const bool openByDefault : {false, true}) {
        SCOPED_TRACE(openByDefault ? "open by default" : "closed by default");
        auto& panel = Make(openByDefault);
        EXPECT_EQ(panel.IsOpen(), openByDefault);
        EXPECT_EQ(panel.OpenedSize(), kOpened) << "the size it was built with";
        EXPECT_FLOAT_EQ(Width(), openByDefault ? kOpened.x : kClosed.x);
        EXPECT_FLOAT_EQ(group->alpha(), openByDefault ? 1.0f : 0.0f);
        EXPECT_EQ(ListTakesFingers(), openByDefault);

        panel.Toggle();
        EXPECT_EQ(panel.IsOpen(), !openByDefault);
        EXPECT_EQ(ListTakesFingers(), !openByDefault) << "switched at once, not at the end of the run";
        Seconds(0.5f + 2 * kDt);
        EXPECT_FLOAT_EQ(Width(), openByDefault ? kClosed.x : kOpened.x);
        EXPECT_FLOAT_EQ(window->sizeDelta().y, 100);
        EXPECT_FLOAT_EQ(group->alpha(), openByDefault ? 0.0f : 1.0f);
        EXPECT_EQ(layout->enabled(), !openByDefault);
        Engine::Destroy(&anim->gameObject());
        world.Step(kDt);
    }
}

// Reopening a panel closed halfway takes half the opening time; the cards fade in over 70 %
// of the run and are laid out again only once it has ended.
TEST_F(SnapsPanelAnimation, AReopenedHalfClosedPanelTakesItsShareOfTheOpeningTime) {
    auto& panel = Make(true);
    panel.Close();
    EXPECT_FALSE(layout->enabled()) << "no layout while the panel changes size";
    while (Width() > kOpened.x * 0.5f) world.Step(kDt);
    const float share = 1 - Width() / kOpened.x;
    ASSERT_NEAR(share, 0.5f, 0.05f);

    panel.Open();
    const float run = panel.openAnimationDuration * share;
    Seconds(run * PhotoSetCatalogueAnimation::kFadeShare + kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the fade ends first";
    EXPECT_LT(Width(), kOpened.x);
    EXPECT_FALSE(layout->enabled());
    Seconds(run * (1 - PhotoSetCatalogueAnimation::kFadeShare) + kDt);
    EXPECT_FLOAT_EQ(Width(), kOpened.x) << "well before the full opening time";
    EXPECT_TRUE(layout->enabled());
    EXPECT_TRUE(ListTakesFingers());
}

// A close that interrupts an open stops its pending layout switch: the cards are not laid out
// again in the middle of the close.
TEST_F(SnapsPanelAnimation, AnInterruptedOpenNeverSwitchesTheLayoutBackOn) {
    auto& panel = Make(false);
    panel.Open();
    Seconds(0.2f);
    panel.Close();
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(kDt);
        ASSERT_FALSE(layout->enabled()) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(Width(), kClosed.x);
    EXPECT_FALSE(ListTakesFingers());
    panel.Stop();
    EXPECT_FALSE(panel.IsOpen());
}

}  // namespace
