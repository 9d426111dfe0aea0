// The show and hide of a window as its animator plays them: the canvas group's alpha and the
// panel's scale frame by frame, a hide that starts half way through the show, and Visible as
// the animator's bool.
#include <gtest/gtest.h>

#include <string>

#include "core/modals/ModalWindowAnimation.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/time/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/input/InputControllerFixture.h"

using namespace Game;

namespace {

using Engine::Ease;

struct ModalWindowAnimationTest : InputControllerFixture {
    Engine::LogCapture quiet;  // no audio manager here: the popup sound only logs

    void SetUp() override {
        InputControllerFixture::SetUp();
        RegisterModalWindowTemplates();
    }
    template <class W>
    static float Alpha(W& w) {
        return w.canvasGroup->alpha();
    }
    template <class W>
    static Engine::Vec3 PanelScale(W& w) {
        return w.popupBackground->transform().localScale();
    }
};

// The look the windows had when tweens drove them: fade in over 0.2 s (out-quad) and pop the
// panel from 0.85 over 0.3 s (out-back); fade out over 0.25 s and shrink to 0.9 (in-cubic).
float ShowAlpha(float t) { return Engine::Evaluate(Ease::OutQuad, t / 0.2f); }
float ShowScale(float t) { return 0.85f + 0.15f * Engine::Evaluate(Ease::OutBack, t / 0.3f); }
float HideAlpha(float from, float t) { return from * (1 - Engine::Evaluate(Ease::OutQuad, t / 0.25f)); }
float HideScale(float from, float to, float t) { return from + (to - from) * Engine::Evaluate(Ease::InCubic, t / 0.25f); }

TEST_F(ModalWindowAnimationTest, ShowAndHideFadeAndPopFrameByFrame) {
    SimpleModalWindow* w = SimpleModalWindow::Create(true);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->animator.Get(), nullptr);
    Frames(2);
    EXPECT_EQ(Alpha(*w), 0) << "hidden until shown";
    EXPECT_EQ(w->animator->CurrentStateName(), "Hidden");

    w->Show();
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(w->animator->GetBool(ModalWindowAnimation::kVisibleParameter));
    EXPECT_TRUE(w->canvasGroup->interactable());
    for (int frame = 1; frame <= 8; ++frame) {
        Frames(1);
        const float t = frame * kDt;
        SCOPED_TRACE("show, frame " + std::to_string(frame));
        EXPECT_NEAR(Alpha(*w), ShowAlpha(t), 1e-5f);
        EXPECT_NEAR(PanelScale(*w).x, ShowScale(t), 1e-5f);
        EXPECT_NEAR(PanelScale(*w).y, ShowScale(t), 1e-5f);
    }
    EXPECT_EQ(Alpha(*w), 1);
    EXPECT_EQ(PanelScale(*w), (Engine::Vec3{1, 1, 1}));

    w->Close();
    EXPECT_FALSE(w->Visible());
    EXPECT_FALSE(w->canvasGroup->interactable());
    EXPECT_FALSE(w->canvasGroup->blocksRaycasts());
    for (int frame = 1; frame <= 6; ++frame) {
        Frames(1);
        const float t = frame * kDt;
        SCOPED_TRACE("hide, frame " + std::to_string(frame));
        EXPECT_NEAR(Alpha(*w), HideAlpha(1, t), 1e-5f);
        EXPECT_NEAR(PanelScale(*w).x, HideScale(1, 0.9f, t), 1e-5f);
    }
    EXPECT_EQ(Alpha(*w), 0);
}

TEST_F(ModalWindowAnimationTest, AHideHalfWayThroughTheShowCarriesOnFromThere) {
    ToastModalWindow* w = ToastModalWindow::Create(true);
    ASSERT_NE(w, nullptr);
    w->SetDelay(0).Show();
    Frames(2);
    const float alpha = Alpha(*w);
    const float scale = PanelScale(*w).x;
    ASSERT_NEAR(alpha, ShowAlpha(2 * kDt), 1e-5f);
    w->Close();
    Frames(1);
    EXPECT_NEAR(Alpha(*w), HideAlpha(alpha, kDt), 1e-5f) << "no jump back to opaque";
    EXPECT_NEAR(PanelScale(*w).x, HideScale(scale, 0.9f, kDt), 1e-5f);
    // Shown again before it is gone: the pop starts over from its small size.
    w->Show();
    Frames(1);
    EXPECT_NEAR(PanelScale(*w).x, ShowScale(kDt), 1e-5f);
    EXPECT_GT(Alpha(*w), HideAlpha(alpha, kDt));
}

}  // namespace
