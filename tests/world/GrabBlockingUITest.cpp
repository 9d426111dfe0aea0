// The user interface that keeps the pointer from the level world: grab-blocking elements and
// draggable windows, through the engine's pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "world/grabbing/LevelCamera.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/DraggableWindow.h"

namespace {

using Engine::Vec2;
using Game::BlockGrabberUIElement;
using Game::DraggableWindow;

// Sends mouse events and direct handler calls to elements on one canvas, steps the world, then
// reads the static answers IsAnyBeingTouched and IsAnyBeingGrabbed. Those answers and the two
// hooks cleared in TearDown are shared by all instances, so a test has to check both the single
// element and the class. Mouse events take effect in the next Frame(), while OnPointer calls made
// directly on an element are checked without one.
struct GrabBlockingUITest : ::testing::Test {
    Engine::World world;
    Engine::Canvas* canvas = nullptr;

    void SetUp() override {
        Engine::Screen::SetFallbackSize(1280, 720);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        // The camera keeps its default size: the drag test counts on 720 pixels covering 10 world
        // units, 72 pixels a unit, with the screen's centre at world (0, 0).
        cam->AddComponent<Engine::Camera>();
        canvas = UiTest::MakeCanvas();
    }
    void TearDown() override {
        // Both hooks are static and hold lambdas that capture locals of a test by reference. Left
        // in place, they would be called by a later test after those locals are gone.
        Game::LevelCamera::SetStopDragging({});
        Game::IDraggableCanvasElement::SetCursorRegistration({});
    }
    template <class T>
    T* Element(const char* name, Vec2 centre, Vec2 size = {200, 200}) {
        // The centre is in the same pixels as the mouse points: the default size at {200, 360}
        // covers x 100 to 300 and y 260 to 460.
        return UiTest::MakeBox(name, canvas->transform(), centre, size)->AddComponent<T>();
    }
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(GrabBlockingUITest, BlockingElementsCountWhileEnteredOrPressed) {
    auto* left = Element<BlockGrabberUIElement>("Left", {200, 360});
    Element<BlockGrabberUIElement>("Right", {1000, 360});
    Frame();
    EXPECT_FALSE(BlockGrabberUIElement::IsAnyBeingTouched());

    UiTest::MouseMove({200, 360});  // hovering already blocks (mouse play)
    Frame();
    EXPECT_TRUE(BlockGrabberUIElement::IsAnyBeingTouched());
    UiTest::MouseButton({200, 360}, true);
    UiTest::MouseButton({200, 360}, false);  // a lift over the element keeps it counted
    Frame();
    EXPECT_TRUE(BlockGrabberUIElement::IsAnyBeingTouched());
    // x 640 lies between Left, which ends at 300, and Right, which starts at 900, so the pointer
    // is over neither.
    UiTest::MouseMove({640, 360});
    Frame();
    EXPECT_FALSE(BlockGrabberUIElement::IsAnyBeingTouched());

    // Two entered, one left: still blocking; the other disabled: free.
    Engine::PointerEventData data;
    // The last one found is taken to be Right; the steps below need it to be a different element
    // from left.
    auto* right = Engine::FindObjectsOfType<BlockGrabberUIElement>().back();
    left->OnPointerEnter(data);
    right->OnPointerDown(data);
    // Right was pressed but never entered, so the press alone has to keep it counted once Left is
    // out.
    left->OnPointerExit(data);
    EXPECT_TRUE(BlockGrabberUIElement::IsAnyBeingTouched());
    // No pointer-up or exit is sent to Right, so being disabled has to take it out of the count by
    // itself.
    right->gameObject().SetActive(false);
    EXPECT_FALSE(BlockGrabberUIElement::IsAnyBeingTouched());
    left->OnPointerEnter(data);
    Engine::Destroy(&left->gameObject());
    Frame();
    EXPECT_FALSE(BlockGrabberUIElement::IsAnyBeingTouched()) << "a destroyed element leaves the set";
}

TEST_F(GrabBlockingUITest, ADraggedWindowKeepsItsGrabOffsetAndStopsTheCameraDrag) {
    int stops = 0;
    Game::LevelCamera::SetStopDragging([&] { ++stops; });
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    // The target stands away from the pointer on purpose: if it jumped there, it would end at (1,
    // 1) and not at (3, 2).
    target->transform().SetPosition({2, 1, 0});
    auto* window = Element<DraggableWindow>("Window", {640, 360}, {300, 300});
    window->target = target;
    Frame();

    // 72 pixels a world unit: a press 1 unit left of the target, then 1 unit up.
    const Vec2 press{640, 360};
    UiTest::MouseMove(press);
    UiTest::MouseButton(press, true);
    Frame();
    EXPECT_TRUE(window->IsGrabbing());
    EXPECT_TRUE(DraggableWindow::IsAnyBeingGrabbed());
    // The offset is target minus pointer in world units: (2, 1) - (0, 0) = (2, 1). Added to the
    // later pointer point (1, 1), it gives (3, 2).
    EXPECT_NEAR(window->Offset().x, 2, 1e-3f);
    EXPECT_NEAR(window->Offset().y, 1, 1e-3f);
    UiTest::MouseMove(press + Vec2{36, 72});
    UiTest::MouseMove(press + Vec2{72, 72});
    Frame();
    EXPECT_NEAR(target->transform().position().x, 3, 1e-3f) << "no jump to the pointer";
    EXPECT_NEAR(target->transform().position().y, 2, 1e-3f);
    // Two moves fall into one frame, so only a lower bound is checked: one stop for the press and
    // at least one for the drag.
    EXPECT_GE(stops, 2) << "the press and every drag stop a starting camera drag";

    UiTest::MouseButton(press + Vec2{72, 72}, false);
    Frame();
    EXPECT_FALSE(window->IsGrabbing());
    EXPECT_FALSE(DraggableWindow::IsAnyBeingGrabbed());
}

TEST_F(GrabBlockingUITest, AWindowGoingAwayWhileHeldLeavesNoFlag) {
    Engine::LogCapture captured;
    auto* window = Element<DraggableWindow>("Window", {640, 360});
    Engine::PointerEventData data;
    data.position = {640, 360};
    window->OnPointerDown(data);
    ASSERT_TRUE(DraggableWindow::IsAnyBeingGrabbed());
    // Drops what the press itself logged, so the last check sees only lines written while the
    // window is disabled.
    captured.Clear();
    // The window gets no pointer-up, so disabling it must clear both its own state and the answer
    // for the whole class.
    window->gameObject().SetActive(false);
    EXPECT_FALSE(window->IsGrabbing());
    EXPECT_FALSE(DraggableWindow::IsAnyBeingGrabbed());
    EXPECT_FALSE(captured.Contains("UI_Release")) << "dropped without a sound";
}

TEST_F(GrabBlockingUITest, EachEnterRegistersWithTheCursorOnceAndEachExitRemovesOne) {
    // A list and not a set, so that a second registration of the same window shows up as a second
    // entry.
    std::vector<Game::IDraggableCanvasElement*> registered;
    Game::IDraggableCanvasElement::SetCursorRegistration(
        {[&](Game::IDraggableCanvasElement& e) { registered.push_back(&e); },
         [&](Game::IDraggableCanvasElement& e) {
             // Takes out the first match only, so one exit cannot remove both entries; the check
             // for end() is needed because erasing end() is undefined.
             auto it = std::find(registered.begin(), registered.end(), &e);
             if (it != registered.end()) registered.erase(it);
         }});
    auto* window = Element<DraggableWindow>("Window", {640, 360});
    Engine::PointerEventData data;
    window->OnPointerEnter(data);
    window->OnPointerEnter(data);
    EXPECT_EQ(registered.size(), 2u);
    window->OnPointerExit(data);
    EXPECT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered.front(), window);
}

}  // namespace
