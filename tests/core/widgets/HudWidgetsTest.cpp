// Heads-up widgets: hide keys, the star rating and the button scale feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/startup/Global.h"
#include "core/widgets/DisableCanvasGroupOnDemo.h"
#include "core/widgets/RateUIElement.h"
#include "core/widgets/RatingInput.h"
#include "core/widgets/SelectableScaleAnimation.h"
#include "core/widgets/UIController.h"
#include "engine/object/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace {

// A power of two, so adding it up is exact in floating point: 0.25 s is precisely four steps.
constexpr float kDt = 1.0f / 16.0f;

struct HideKeysTest : ::testing::Test {
    Engine::World world;
    Game::UIController* controller = nullptr;
    std::vector<Engine::Canvas*> canvases;

    void SetUp() override {
        controller = Engine::GameObject::Create("UI")->AddComponent<Game::UIController>();
        // Two canvases, so that a change reaching only one of them is noticed.
        for (const char* name : {"Hud", "Counters"}) {
            auto* canvas = Engine::GameObject::Create(name)->AddComponent<Engine::Canvas>();
            canvases.push_back(canvas);
            controller->canvases.push_back(canvas);
        }
        world.Step(kDt);
    }

    // Both the component and its object, for every managed canvas.
    bool Shown() const {
        // Both start true and are narrowed by each canvas. If one is on and the other off, both
        // end false and the check below fails instead of returning a misleading answer.
        bool all = true, none = true;
        for (auto* c : canvases) {
            const bool on = c->enabled() && c->gameObject().activeSelf();
            all = all && on;
            none = none && !on;
        }
        EXPECT_TRUE(all || none) << "managed canvases disagree";
        return all;
    }
};

// One call on the controller and the visibility expected right after it, without a world step in
// between.
struct KeyStep {
    bool hide;
    const char* key;
    bool shownAfter;
};

TEST_F(HideKeysTest, CanvasesStayHiddenWhileAnyKeyHoldsThem) {
    const std::vector<std::vector<KeyStep>> scripts = {
        // The level camera: drag and zoom overlap; the first release must not show the HUD.
        {{true, "end_screen_movement", false}, {true, "zoom_screen", false}, {false, "zoom_screen", false},
         {false, "end_screen_movement", true}},
        // The same key twice is one key: one show is enough.
        {{true, "zoom_screen", false}, {true, "zoom_screen", false}, {false, "zoom_screen", true}},
        // Showing a key that was never hidden does nothing, with or without other keys.
        {{false, "never", true}, {true, "zoom_screen", false}, {false, "never", false}, {false, "zoom_screen", true}},
    };
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        for (std::size_t i = 0; i < scripts[s].size(); ++i) {
            const KeyStep& step = scripts[s][i];
            if (step.hide)
                controller->HideCanvas(step.key);
            else
                controller->ShowCanvas(step.key);
            EXPECT_EQ(Shown(), step.shownAfter) << "script " << s << ", step " << i << " (" << step.key << ")";
        }
        // All scripts run on the same controller, so a key left behind would keep the canvases
        // hidden in the next one.
        EXPECT_TRUE(controller->HideKeys().empty());
    }
}

TEST_F(HideKeysTest, ShowingAnUnknownKeyDoesNotUndoACapture) {
    // The snap capture switches only the components; a stray show must not turn them back on.
    controller->SpecialEnableOnlyCanvas(false);
    for (auto* c : canvases) {
        EXPECT_FALSE(c->enabled());
        // The object stays active: the capture switch and the hide keys work on different flags,
        // which is how they can be told apart here.
        EXPECT_TRUE(c->gameObject().activeSelf());
    }
    // No key is held, so this show has nothing to release and must leave the switched-off
    // components alone.
    controller->ShowCanvas("zoom_screen");
    for (auto* c : canvases) EXPECT_FALSE(c->enabled());
    controller->SpecialEnableOnlyCanvas(true);
    EXPECT_TRUE(Shown());
}

TEST_F(HideKeysTest, InstanceFollowsTheLiveController) {
    EXPECT_EQ(Game::UIController::Instance(), controller);
    auto* canvas = canvases[0];
    // Only the component goes, not its object. From here on the first pointer in canvases is
    // stale, so the check below uses the second alone and Shown must not be called.
    Engine::Destroy(canvas->gameObject().GetComponent<Engine::Canvas>());
    world.Step(kDt);
    // A managed canvas that is gone is skipped, not touched.
    controller->HideCanvas("zoom_screen");
    EXPECT_FALSE(canvases[1]->gameObject().activeSelf());
    // An inactive controller gives up its place, so the one created next becomes the instance.
    controller->gameObject().SetActive(false);
    auto* other = Engine::GameObject::Create("UI 2")->AddComponent<Game::UIController>();
    EXPECT_EQ(Game::UIController::Instance(), other);
}

// ---- rating ----

struct RatingTest : ::testing::Test {
    Engine::World world;
    Engine::GameObject* starTemplate = nullptr;
    Engine::GameObject* widget = nullptr;
    Engine::GameObject* parent = nullptr;

    void SetUp() override {
        starTemplate = Engine::GameObject::Create("Star");
        auto* star = starTemplate->AddComponent<Game::RateUIElement>();
        // The star's parts are assigned by hand, and the template stays outside the widget so that
        // clearing the star parent cannot remove it.
        star->image = starTemplate->AddComponent<Engine::Image>();
        star->button = starTemplate->AddComponent<Engine::Button>();
        star->selectedSprite = std::make_shared<Engine::Sprite>();
        widget = Engine::GameObject::Create("Rating");
        parent = Engine::GameObject::Create("Stars", &widget->transform());
        // A leftover child: building the stars clears it.
        Engine::GameObject::Create("Leftover", &parent->transform());
        widget->SetActive(false);
    }

    // Fields are set before the widget wakes, as a template would give them.
    Game::RatingInput* Make(bool readOnly = false, bool canBeZero = false, Engine::GameObject* under = nullptr) {
        // Switched off again here because an earlier call leaves the widget active, and the new
        // component would then wake before its fields are set.
        widget->SetActive(false);
        auto* rating = widget->AddComponent<Game::RatingInput>();
        rating->uiElementTemplate = starTemplate->GetComponent<Game::RateUIElement>();
        // A second rating on the same widget needs a parent of its own: building the stars clears
        // the parent's children and would take those of the first.
        rating->elementParent = under ? under : parent;
        rating->isReadOnly = readOnly;
        rating->canBeZero = canBeZero;
        widget->SetActive(true);
        world.Step(kDt);
        return rating;
    }

    static std::vector<float> Fills(const Game::RatingInput& r) {
        std::vector<float> out;
        for (const auto& e : r.Elements()) out.push_back(e->image->fillAmount());
        return out;
    }
};

TEST_F(RatingTest, BuildsItsStarsUnderTheParentAndStartsAtTheDefault) {
    auto* rating = Make();
    // Stops the test on a wrong count, as the checks below index five stars.
    ASSERT_EQ(rating->Elements().size(), 5u);
    EXPECT_EQ(parent->children().size(), 5u);  // the leftover is gone
    // Stars count from 1, so the one at index 0 stands for a rating of 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rating->Elements()[i]->Value(), i + 1);
    EXPECT_FLOAT_EQ(rating->Value(), 3);
    EXPECT_EQ(Fills(*rating), (std::vector<float>{1, 1, 1, 0, 0}));
}

TEST_F(RatingTest, ValuesAreBoundedAndPartialStarsReadEmptier) {
    auto* rating = Make();
    struct Case {
        float in;
        float value;
        std::vector<float> fills;
    };
    // Without canBeZero the value is held between 1 and 5, so 0 and -3 become 1 and 7 becomes 5.
    // At 2.5 the third star is filled to 0.45 and not 0.5, while at 4.995 the last star is filled
    // to 0.995.
    const std::vector<Case> cases = {
        {0, 1, {1, 0, 0, 0, 0}},     {-3, 1, {1, 0, 0, 0, 0}},        {7, 5, {1, 1, 1, 1, 1}},
        {2.5f, 2.5f, {1, 1, 0.45f, 0, 0}}, {4.995f, 4.995f, {1, 1, 1, 1, 0.995f}},
    };
    for (const Case& c : cases) {
        rating->SetValue(c.in);
        EXPECT_FLOAT_EQ(rating->Value(), c.value) << "SetValue(" << c.in << ")";
        const auto fills = Fills(*rating);
        ASSERT_EQ(fills.size(), c.fills.size());
        for (std::size_t k = 0; k < fills.size(); ++k)
            EXPECT_NEAR(fills[k], c.fills[k], 1e-5f) << "SetValue(" << c.in << ") star " << k;
    }
    auto* zeroable = Make(false, true, Engine::GameObject::Create("Other stars", &widget->transform()));
    // With zero allowed the lower bound moves to 0, but a negative value is still held at it.
    zeroable->SetValue(-1);
    EXPECT_FLOAT_EQ(zeroable->Value(), 0);
}

TEST_F(RatingTest, InactiveWidgetKeepsItsValueAndClicksFollowReadOnly) {
    auto* rating = Make();
    ASSERT_EQ(rating->Elements().size(), 5u);
    // The star at index 3 has the value 4, so clicking it rates 4.
    rating->Elements()[3]->Button()->Click();
    EXPECT_FLOAT_EQ(rating->Value(), 4);
    widget->SetActive(false);
    // Ignored while inactive and not kept for later: the value is still 4 here and after the
    // widget is active again.
    rating->SetValue(1);
    EXPECT_FLOAT_EQ(rating->Value(), 4);
    widget->SetActive(true);
    // Not-a-number compares false with both bounds, so bounding alone would not stop it. It has to
    // be refused, leaving the 4 in place.
    rating->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(rating->Value(), 4);

    // Removes the first rating, so that the click below concerns the read-only one alone.
    Engine::Destroy(rating);
    world.Step(kDt);
    auto* readOnly = Make(true);
    ASSERT_EQ(readOnly->Elements().size(), 5u);
    // The fifth star would set 5; the value stays at the default of 3 because a read-only rating
    // makes its buttons non-interactable.
    readOnly->Elements()[4]->Button()->Click();
    EXPECT_FLOAT_EQ(readOnly->Value(), 3);
    EXPECT_FALSE(readOnly->Elements()[4]->Button()->interactable());
}

// ---- scale feedback ----

struct ScaleFeedbackTest : ::testing::Test {
    Engine::World world;
    Engine::GameObject* go = nullptr;
    Engine::Button* button = nullptr;
    Game::SelectableScaleAnimation* anim = nullptr;
    Engine::PointerEventData data;

    void SetUp() override {
        go = Engine::GameObject::Create("Button");
        // Starting from 2 and not 1 shows that the feedback multiplies the object's own scale: 2 ×
        // 1.15 is 2.3 under the pointer and 2 × 0.75 is 1.5 when pressed.
        go->transform().SetLocalScale({2, 2, 2});
        button = go->AddComponent<Engine::Button>();
        anim = go->AddComponent<Game::SelectableScaleAnimation>();
        world.Step(kDt);
    }
    void Run(float seconds) {
        // Rounds up to whole steps: 0.3 s takes five of them, which is 0.3125 s.
        for (float t = 0; t < seconds; t += kDt) world.Step(kDt);
    }
    float Scale() const { return go->transform().localScale().x; }
};

TEST_F(ScaleFeedbackTest, PointerNoticesScaleFromTheObjectsOwnScale) {
    anim->OnPointerEnter(data);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 2.3f, 1e-4f);
    anim->OnPointerDown(data);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    // Letting go returns to the object's own scale, not to the larger one under the pointer.
    anim->OnPointerUp(data);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);

    // With the button disabled, entering must leave the scale as it is.
    button->SetInteractable(false);
    anim->OnPointerEnter(data);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(ScaleFeedbackTest, PressDuringAPulseLeavesThePulseRunning) {
    anim->SetLoopAnimation(true);
    Run(0.3f);
    // Press and release come without a step between them, so the check covers both notices taking
    // over the running tween.
    anim->OnPointerDown(data);
    anim->OnPointerUp(data);
    // The pulse swings between 2 and 2.3 for as long as it runs; a press would have shrunk it.
    float low = 10, high = 0;
    // Forty steps are 2.5 s of pulse. The starting values 10 and 0 lie outside the swing, so the
    // first sample replaces both.
    for (int i = 0; i < 40; ++i) {
        world.Step(kDt);
        low = std::min(low, Scale());
        high = std::max(high, Scale());
    }
    EXPECT_GE(low, 2.0f - 1e-4f);
    // A wider tolerance than for the low end, because steps of 1/16 s may pass the peak without
    // sampling it exactly.
    EXPECT_NEAR(high, 2.3f, 0.02f);
    EXPECT_TRUE(Engine::Tween::IsTweening(go));

    // Ending the loop must bring the scale back to 2 and leave no tween running, wherever in the
    // swing it was stopped.
    anim->SetLoopAnimation(false);
    Run(0.25f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
    EXPECT_FALSE(Engine::Tween::IsTweening(go));
}

// ---- demo dimming ----

TEST(DemoDimmingTest, GreysOutTheGroupOnlyInADemoBuild) {
    Engine::World world;
    auto& demo = Game::Global::DemoSettings();
    // The demo switch is global to the process, so its value is put back at the end; otherwise
    // later tests would run with the last value set here.
    const bool wasDemo = demo.IsEnabled();
    for (bool isDemo : {false, true}) {
        demo.SetEnabled(isDemo);
        auto* go = Engine::GameObject::Create("Online buttons");
        // The component is added while the object is inactive and wakes with the demo switch
        // already set and the group beside it.
        go->SetActive(false);
        auto* group = go->AddComponent<Engine::CanvasGroup>();
        go->AddComponent<Game::DisableCanvasGroupOnDemo>();
        go->SetActive(true);
        // A demo build leaves the group visible at half strength but takes away both its input and
        // its blocking of clicks; otherwise it stays as created.
        EXPECT_FLOAT_EQ(group->alpha(), isDemo ? 0.5f : 1.0f) << isDemo;
        EXPECT_EQ(group->interactable(), !isDemo);
        EXPECT_EQ(group->blocksRaycasts(), !isDemo);
    }
    demo.SetEnabled(wasDemo);
}

}  // namespace
