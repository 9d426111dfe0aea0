// Layout widgets: scroll arrows, the counter punch, the safe area, the version label, the
// step zoom and the highlight hole.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/widgets/CanvasGroupButton.h"
#include "core/widgets/CanvasGroupDependingOnScrollView.h"
#include "core/widgets/ChangeCanvasSpace.h"
#include "core/widgets/CounterPunchAnimation.h"
#include "core/widgets/SafeArea.h"
#include "core/widgets/ScrollViewButton.h"
#include "core/widgets/UnmaskableController.h"
#include "core/widgets/VersionLabel.h"
#include "core/widgets/ZoomableElement.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/gfx/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace {

// These tests build small object trees in a local world, drive one widget at a time and read the
// result back from transforms, canvas groups or text. Widgets configured through fields are often
// added to an inactive object, which is activated once the fields are set, so that start-up code
// sees the final values. Where a result needs time, the test advances it by stepping the world
// with kDt, so no real clock is involved. The static helpers, such as the anchor arithmetic and
// the version format, are also checked directly with tables of cases.
constexpr float kDt = 1.0f / 16.0f;

// A list of five 100-wide elements inside a 300-wide viewport, and its two arrows.
struct ScrollButtonsTest : ::testing::Test {
    // The world lives as long as one test. The pointers below only refer to objects built in
    // SetUp, and the fixture deletes none of them.
    Engine::World world;
    Engine::RectTransform* viewport = nullptr;
    Engine::RectTransform* content = nullptr;
    Game::ScrollViewButton* next = nullptr;
    Game::ScrollViewButton* previous = nullptr;

    void SetUp() override {
        auto* root = Engine::GameObject::Create("List");
        root->AddComponent<Engine::RectTransform>()->SetSizeDelta({300, 100});
        // The viewport fills the list: its left offset is 0.
        auto* viewportGo = Engine::GameObject::Create("Viewport", &root->transform());
        viewport = viewportGo->AddComponent<Engine::RectTransform>();
        viewport->SetAnchors({0, 0}, {1, 1});
        viewport->SetSizeDelta({0, 0});
        auto* contentGo = Engine::GameObject::Create("Content", &viewportGo->transform());
        content = contentGo->AddComponent<Engine::RectTransform>();
        content->SetSizeDelta({300, 100});
        // The preferred width is the full length of the list, 5 * 100 = 500, while the rect stays
        // 300 wide. The limit checks of the arrows depend on both numbers.
        contentGo->AddComponent<Engine::LayoutElement>()->preferredWidth = 500;
        for (int i = 0; i < 5; ++i)
            Engine::GameObject::Create("Element", &contentGo->transform())
                ->AddComponent<Engine::RectTransform>()
                ->SetSizeDelta({100, 100});
        // The sign is the direction the content travels: Next pulls it left by one element,
        // Previous pushes it right.
        next = MakeArrow("Next", -1, true);
        previous = MakeArrow("Previous", 1, false);
        // The arrows can be linked only after both exist. The link lets a move finished by one
        // arrow refresh the other as well.
        next->complementButton = previous;
        previous->complementButton = next;
        world.Step(kDt);
    }

    // Builds an arrow whose button sits on a child, while the canvas group that dims sits on the
    // arrow itself. The ending flag picks the limit it watches: true for the end of the list,
    // false for the start.
    Game::ScrollViewButton* MakeArrow(const char* name, float amount, bool ending) {
        auto* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<Engine::CanvasGroup>();
        Engine::GameObject::Create("Arrow", &go->transform())->AddComponent<Engine::Button>();
        auto* arrow = go->AddComponent<Game::ScrollViewButton>();
        arrow->content = content;
        arrow->moveAmount = amount;
        arrow->moveOnX = true;
        arrow->disableOnLimits = true;
        arrow->isEndingLimit = ending;
        go->SetActive(true);
        return arrow;
    }
    // Runs whole frames and rounds up: Run(0.3f) steps at t = 0, 0.0625, 0.125, 0.1875 and 0.25,
    // which is five frames or 0.3125 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kDt) world.Step(kDt);
    }
    static Engine::Button& ArrowOf(Game::ScrollViewButton& b) { return *b.GetComponentInChildren<Engine::Button>(); }
    static float Alpha(Game::ScrollViewButton& b) { return b.GetComponent<Engine::CanvasGroup>()->alpha(); }
};

TEST_F(ScrollButtonsTest, ClickMovesOneElementAndIgnoresClicksWhileMoving) {
    ArrowOf(*next).Click();
    EXPECT_TRUE(next->IsMoving());
    world.Step(kDt);
    ArrowOf(*next).Click();  // still moving: ignored
    Run(0.3f);
    EXPECT_FALSE(next->IsMoving());
    // One click is worth one 100-wide element. Had the second click counted, the content would
    // have been sent further than -100.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100);
    ArrowOf(*previous).Click();
    Run(0.3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);

    // An empty list does not start a move that would never end.
    for (const auto& child : content->gameObject().children()) Engine::Destroy(child.get());
    // The frame gives the destroyed elements time to leave the list before Move looks for one to
    // measure.
    world.Step(kDt);
    next->Move();
    EXPECT_FALSE(next->IsMoving());
}

TEST_F(ScrollButtonsTest, ArrowsDimAtTheirEndOfTheList) {
    struct Case {
        float x;
        float startAlpha, endAlpha;
    };
    // The end arrow dims once |x| + 500 is past the content's 300 width; the start arrow at
    // and right of the left edge (within 1 pixel counts).
    const std::vector<Case> cases = {
        {0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.9f, 0.5f, 0.5f}, {-100, 1, 0.5f}, {200, 0.5f, 0.5f},
    };
    // At x = -100 the start is 100 pixels out of view, so Previous is lit, while 100 + 500 = 600
    // exceeds 300 and Next dims. Refresh is called by hand because no frame runs between the
    // cases.
    for (const Case& c : cases) {
        content->SetAnchoredPosition({c.x, 0});
        previous->Refresh();
        next->Refresh();
        EXPECT_FLOAT_EQ(Alpha(*previous), c.startAlpha) << "x = " << c.x;
        EXPECT_FLOAT_EQ(Alpha(*next), c.endAlpha) << "x = " << c.x;
    }
    // A shorter list: the end arrow lights up while there is more to see.
    content->GetComponent<Engine::LayoutElement>()->preferredWidth = 250;
    content->SetAnchoredPosition({-20, 0});
    // Now |-20| + 250 = 270 stays below 300, so Next lights up. Previous is deliberately not
    // refreshed: it is still dimmed from the last case, at x = 200, which makes the click below a
    // click on a dimmed arrow.
    next->Refresh();
    EXPECT_FLOAT_EQ(Alpha(*next), 1);
    // Dimmed arrows still scroll, and the finished move refreshes both arrows.
    ArrowOf(*previous).Click();
    Run(0.3f);
    // The move adds one element width: -20 + 100 = 80. That is right of the left edge, so Previous
    // is dim, and 80 + 250 = 330 exceeds 300, so Next dims too.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 80);
    EXPECT_FLOAT_EQ(Alpha(*previous), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(*next), 0.5f);
}

TEST(CanvasGroupButtonTest, StartsAsConfiguredAndSwitchesTheWholeGroup) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Card button");
    go->SetActive(false);
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    go->AddComponent<Game::CanvasGroupButton>()->disableByDefault = true;
    go->SetActive(true);
    // No frame has been stepped, so activation alone must apply the disabled look and stop the
    // group from taking input.
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    go->GetComponent<Game::CanvasGroupButton>()->SetEnable(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST(ScrollDependentGroupTest, UsableOnlyWhileAScrollbarShows) {
    Engine::World world;
    auto* scrollGo = Engine::GameObject::Create("Scroll view");
    scrollGo->AddComponent<Engine::RectTransform>();
    auto* scroll = scrollGo->AddComponent<Engine::ScrollRect>();
    auto* horizontal = Engine::GameObject::Create("Horizontal", &scrollGo->transform());
    auto* vertical = Engine::GameObject::Create("Vertical", &scrollGo->transform());
    scroll->horizontalScrollbar = horizontal->AddComponent<Engine::Scrollbar>();
    scroll->verticalScrollbar = vertical->AddComponent<Engine::Scrollbar>();
    auto* groupGo = Engine::GameObject::Create("Arrows");
    auto* group = groupGo->AddComponent<Engine::CanvasGroup>();
    auto* dependent = groupGo->AddComponent<Game::CanvasGroupDependingOnScrollView>();
    dependent->canvasGroup = group;
    dependent->scrollRect = scroll;

    struct Case {
        bool horizontalShown, verticalShown, usable;
    };
    // Either scrollbar is enough to make the group usable. The bars are switched through their
    // objects' active state, not through the scroll view.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        horizontal->SetActive(c.horizontalShown);
        vertical->SetActive(c.verticalShown);
        // The group is read one frame after the bars change, so it may lag behind them by that
        // much.
        world.Step(kDt);
        EXPECT_EQ(group->interactable(), c.usable) << c.horizontalShown << c.verticalShown;
        EXPECT_EQ(group->blocksRaycasts(), c.usable);
        EXPECT_FLOAT_EQ(group->alpha(), c.usable ? 1.0f : 0.5f);
    }
}

TEST(CanvasSpaceTest, ToggleSwitchesModesAndGivesACameraCanvasACamera) {
    Engine::World world;
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Engine::Camera>();
    auto* go = Engine::GameObject::Create("Hud");
    auto* canvas = go->AddComponent<Engine::Canvas>();
    auto* space = go->AddComponent<Game::ChangeCanvasSpace>();
    space->Toggle();
    EXPECT_EQ(canvas->renderMode(), Engine::CanvasRenderMode::ScreenSpaceCamera);
    // The test never hands the camera to the canvas or to the widget, so the switch to camera
    // space must have found it by itself.
    EXPECT_EQ(canvas->worldCamera(), camera);
    space->Toggle();
    EXPECT_EQ(canvas->renderMode(), Engine::CanvasRenderMode::ScreenSpaceOverlay);
    // Unlike Toggle, the direct calls name the mode they want, so asking for the current one
    // changes nothing.
    space->ToOverlaySpace();
    EXPECT_EQ(canvas->renderMode(), Engine::CanvasRenderMode::ScreenSpaceOverlay);
    space->ToCameraSpace();
    EXPECT_EQ(canvas->renderMode(), Engine::CanvasRenderMode::ScreenSpaceCamera);
}

// ---- counter punch ----

TEST(CounterPunchTest, RepeatedPunchRestartsFromScaleOneAndEndsThere) {
    Engine::World world;
    auto* counter = Engine::GameObject::Create("Coins");
    auto* punch = counter->AddComponent<Game::CounterPunchAnimation>();
    punch->animationForce = 0.3f;
    punch->Animate();
    float peak = 1;
    // The highest scale over three frames, 0.1875 s, is kept because a punch swings and could
    // already be on its way back in the last of them.
    for (int i = 0; i < 3; ++i) {
        world.Step(kDt);
        peak = std::max(peak, counter->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.01f);
    punch->Animate();
    // This is compared exactly and before any frame runs: Animate itself must put the scale back
    // to one. Otherwise the second punch would start from a swollen counter and could settle at
    // the wrong size.
    EXPECT_EQ(counter->transform().localScale(), (Engine::Vec3{1, 1, 1}));
    for (int i = 0; i < 10; ++i) world.Step(kDt);  // 0.625 s: past one punch
    EXPECT_FALSE(punch->IsAnimating());
    EXPECT_FALSE(Engine::Tween::IsTweening(counter));  // the first punch did not linger
    const Engine::Vec3 s = counter->transform().localScale();
    EXPECT_NEAR(s.x, 1, 1e-5f);
    EXPECT_NEAR(s.y, 1, 1e-5f);
}

// ---- safe area ----

TEST(SafeAreaTest, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    struct Case {
        Engine::Rect safe;
        int w, h;
        Engine::Vec2 min, max;
    };
    // The minimum is the near edge and the maximum the far edge, each over the screen size. With
    // the side notch the far edge is 88 + 2248 = 2336 of 2436 pixels. A zero screen size has to be
    // handled apart, since it would otherwise be a divisor.
    const std::vector<Case> cases = {
        {{0, 0, 1280, 720}, 1280, 720, {0, 0}, {1, 1}},
        {{88, 0, 2248, 1125}, 2436, 1125, {88.0f / 2436, 0}, {2336.0f / 2436, 1}},  // side notch
        {{0, 102, 1170, 2330}, 1170, 2532, {0, 102.0f / 2532}, {1, 2432.0f / 2532}},
        {{0, 0, 0, 0}, 0, 0, {0, 0}, {1, 1}},  // no screen yet: keep the whole rectangle
    };
    for (const Case& c : cases) {
        Engine::Vec2 min, max;
        Game::SafeArea::ComputeAnchors(c.safe, c.w, c.h, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-6f);
        EXPECT_NEAR(min.y, c.min.y, 1e-6f);
        EXPECT_NEAR(max.x, c.max.x, 1e-6f);
        EXPECT_NEAR(max.y, c.max.y, 1e-6f);
    }

    Engine::World world;
    // The size is set before the widget is activated, so the widget and the comparison below work
    // from the same screen.
    Engine::Screen::SetFallbackSize(1280, 720);
    auto* go = Engine::GameObject::Create("Safe");
    go->SetActive(false);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Game::SafeArea>();
    go->SetActive(true);
    Engine::Vec2 min, max;
    // The expected anchors come from the same function and the same screen values, which is why
    // exact equality holds. This part shows that the result reaches the rectangle; the table above
    // covers the arithmetic.
    Game::SafeArea::ComputeAnchors(Engine::Screen::safeArea(), Engine::Screen::width(), Engine::Screen::height(),
                                   min, max);
    EXPECT_EQ(rect->anchorMin(), min);
    EXPECT_EQ(rect->anchorMax(), max);
}

// ---- version label ----

TEST(VersionLabelTest, ShowsTheApplicationVersion) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Version");
    go->SetActive(false);
    auto* text = go->AddComponent<Engine::Text>();
    go->AddComponent<Game::VersionLabel>();
    go->SetActive(true);
    // With an empty version the next check would pass on a bare prefix, so that is ruled out
    // first.
    ASSERT_FALSE(Engine::Application::Version().empty());
    EXPECT_EQ(text->text(), "v: " + Engine::Application::Version());

    // Every occurrence of the placeholder is replaced, while text without a complete placeholder
    // comes back unchanged.
    EXPECT_EQ(Game::VersionLabel::Format("{version} ({version})", "1.2"), "1.2 (1.2)");
    EXPECT_EQ(Game::VersionLabel::Format("build", "1.2"), "build");
    EXPECT_EQ(Game::VersionLabel::Format("{versio", "1.2"), "{versio");
}

// ---- step zoom ----

TEST(ZoomableElementTest, StepsWithinLimitsAndCounterScalesLabels) {
    Engine::World world;
    auto* holder = Engine::GameObject::Create("Preview");
    holder->SetActive(false);
    auto* picture = Engine::GameObject::Create("Picture", &holder->transform());
    auto* label = Engine::GameObject::Create("Label", &picture->transform());
    auto* zoom = holder->AddComponent<Game::ZoomableElement>();
    zoom->targets.push_back(picture);
    // The label is a child of the picture and inherits its scale, so it needs the reciprocal to
    // keep its size: at 1.25 it gets 0.8, and 1.25 * 0.8 = 1.
    zoom->inverseTargets.push_back(label);
    holder->SetActive(true);

    struct Case {
        float from;
        bool in;
        float expected;
    };
    // A step is 0.25, as 1 becomes 1.25. From 0.6 a step out would give 0.35, which is held at the
    // lower limit of 0.5, and 1.75 is already the upper limit.
    const std::vector<Case> cases = {{1.75f, true, 1.75f}, {0.6f, false, 0.5f}, {1, true, 1.25f}, {0.5f, false, 0.5f}};
    for (const Case& c : cases) {
        // The scale is written straight to the picture, so a step must start from the target's
        // present scale and not from a remembered one.
        picture->transform().SetLocalScale({c.from, c.from, c.from});
        c.in ? zoom->ZoomIn() : zoom->ZoomOut();
        EXPECT_FLOAT_EQ(zoom->CurrentScale(), c.expected) << c.from << (c.in ? " in" : " out");
        EXPECT_FLOAT_EQ(picture->transform().localScale().z, c.expected);
        EXPECT_FLOAT_EQ(label->transform().localScale().x, 1 / c.expected);
    }
    zoom->minScale = 2;  // limits do not bind a reset
    zoom->ResetScale();
    // A reset held to the new minimum would give 2 here.
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);

    // Without targets nothing breaks.
    auto* empty = Engine::GameObject::Create("Empty")->AddComponent<Game::ZoomableElement>();
    empty->ZoomIn();
    // With no target to read, the zoom starts from 1 and still takes its 0.25 step.
    EXPECT_FLOAT_EQ(empty->CurrentScale(), 1.25f);
}

// ---- highlight hole ----

TEST(HighlightHoleTest, FollowsItsTargetOnlyWhileTheTargetIsActive) {
    Engine::World world;
    auto* window = Engine::GameObject::Create("Tutorial");
    window->SetActive(false);
    auto* holeGo = Engine::GameObject::Create("Hole", &window->transform());
    auto* controller = window->AddComponent<Game::UnmaskableController>();
    controller->unmaskRect = holeGo->AddComponent<Engine::RectTransform>();
    controller->image = holeGo->AddComponent<Engine::Image>();
    window->SetActive(true);
    auto* target = Engine::GameObject::Create("Shop button");
    target->transform().SetPosition({40, 30, 5});

    controller->SetPosition(target, true);
    // The hole moves at once, before any frame, and takes only x and y: the target's z of 5 is not
    // copied.
    EXPECT_EQ(holeGo->transform().position(), (Engine::Vec3{40, 30, 0}));
    world.Step(kDt);
    EXPECT_TRUE(Engine::Tween::IsTweening(holeGo));  // the pulse

    target->SetActive(false);
    // The target is moved while inactive, so a hole that still followed it would show up at the
    // new place.
    target->transform().SetPosition({-60, 10, 0});
    world.Step(kDt);
    EXPECT_EQ(holeGo->transform().position(), (Engine::Vec3{40, 30, 0}));  // stays put

    target->SetActive(true);
    world.Step(kDt);
    // Following resumes from where the target is now, including the move made while it was
    // inactive.
    EXPECT_EQ(holeGo->transform().position(), (Engine::Vec3{-60, 10, 0}));

    // Pointed at an inactive target that it must follow: the hole hides until the target shows.
    auto* later = Engine::GameObject::Create("Later");
    later->SetActive(false);
    controller->SetPosition(later, true);
    // The hole's own flag is checked, since its parent window stays active throughout. The
    // controller sits on that window, so it keeps updating while the hole is hidden and can show
    // it again.
    EXPECT_FALSE(holeGo->activeSelf());
    later->SetActive(true);
    world.Step(kDt);
    EXPECT_TRUE(holeGo->activeSelf());

    controller->SetSize(120, 80);
    EXPECT_EQ(controller->unmaskRect->sizeDelta(), (Engine::Vec2{120, 80}));
}

// ---- art ----

TEST(WidgetArtTest, EveryWidgetPictureDecodes) {
    for (const char* name : {"star_selected.svg", "star_unselected.svg", "scroll_arrow.svg", "highlight_hole.svg"}) {
        const std::string path = std::string(FF_DEFAULT_ASSETS_DIR) + "/art/widgets/" + name;
        SDL_Surface* surface = IMG_Load(path.c_str());
        // A failed load returns null and the surface is dereferenced below, so the test stops here
        // instead of carrying on.
        ASSERT_NE(surface, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GE(surface->w, 64) << name;
        EXPECT_GE(surface->h, 64) << name;
        // The caller owns a surface returned by IMG_Load. The size checks above do not end the
        // test when they fail, so this line is still reached.
        SDL_FreeSurface(surface);
    }
}

}  // namespace
