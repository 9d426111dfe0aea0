// The world cursor: where the input service puts it for a mouse, a pad's virtual pointer and
// a finger, how the clamp keeps it inside the camera's view, that the service's world pointer
// position is read from it, and the cursor mask that travels with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/utils/ServiceLocator.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/world/CursorFixture.h"

namespace CursorTest {
namespace {

// Scripts pointer input, steps the world and checks where the cursor and its mask end up. The
// first suite runs its tests once for each device listed here, and a table of positions then
// covers the clamp for a view away from the origin. The mask tests build a small global object
// with its services, choose a control scheme, create the cursor pieces and raise scene notices by
// hand. Scripted input is entered for a coming frame and takes effect once the world is stepped to
// it, so the order is always script, step, check.
const Device kDevices[] = {Device::Mouse, Device::Pad, Device::Touch};
const char* DeviceName(Device d) { return d == Device::Mouse ? "Mouse" : d == Device::Pad ? "Pad" : "Touch"; }

class WorldCursorPerDevice : public CursorFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        CursorFixture::SetUp();
        StartWith(GetParam());
        // A finger has no position until it touches, so it is put down first and the later moves
        // have something to move. Both calls name the same frame, because the current frame only
        // advances inside the run.
        if (GetParam() == Device::Touch) {
            Down(Now() + 1, {0, 0});
            RunTo(Now() + 1);
        }
    }
    // Enters the move two frames ahead and runs up to that same frame, so from frame 10 the
    // pointer is at its place when frame 12 is done. The frame is stored first because the current
    // one changes during the run.
    void PointAt(Vec2 world) {
        const std::int64_t frame = Now() + 2;  // the pad's pointer is placed a frame ahead
        MoveTo(frame, world);
        RunTo(frame);
    }
};

TEST_P(WorldCursorPerDevice, FollowsThePointerAndIsTheServicesWorldPosition) {
    for (const Vec2 world : {Vec2{3, 2}, Vec2{-7.5f, -4}, Vec2{0.25f, 4.5f}}) {
        PointAt(world);
        // The pointer's path to the world gets a small tolerance. The service's answer and the
        // mask below are compared exactly, since both must be the cursor's own position and not a
        // second calculation.
        EXPECT_NEAR(CursorAt().x, world.x, 1e-4f) << DeviceName(GetParam());
        EXPECT_NEAR(CursorAt().y, world.y, 1e-4f) << DeviceName(GetParam());
        EXPECT_EQ(cursor->transform().position().z, 0);
        EXPECT_EQ(input->CursorWorldPosition(), CursorAt()) << "read from the world cursor";
        EXPECT_EQ(mask->transform().position().xy(), CursorAt()) << "the mask travels with the cursor";
    }
    // Whatever places the cursor, the service reports that spot (the grabber, the click
    // targets and the catalogue read it there).
    cursor->SetPosition({1.5f, -2.5f});
    // No frame runs between the two calls, so the service has to read the cursor when asked and
    // cannot answer with a value kept from the last update.
    EXPECT_EQ(input->CursorWorldPosition(), Vec2(1.5f, -2.5f));
}

TEST_P(WorldCursorPerDevice, ARestingPointerKeepsItsWorldSpotWhileTheViewMovesButNeverLeavesTheView) {
    PointAt({2, 1});
    Engine::Transform& eye = camera->transform();
    // The view moves by (1.5, 0.5). A finger fixed on the screen therefore points at (3.5, 1.5)
    // afterwards, while a resting mouse or pad pointer keeps its world spot (2, 1).
    eye.SetPosition(eye.position() + Engine::Vec3{1.5f, 0.5f, 0});
    Frames(2);
    if (GetParam() == Device::Touch) {
        // With touch the cursor is placed at the finger on every update: it moves with the view.
        EXPECT_NEAR(CursorAt().x, 3.5f, 1e-4f);
        EXPECT_NEAR(CursorAt().y, 1.5f, 1e-4f);
    } else {
        EXPECT_NEAR(CursorAt().x, 2, 1e-4f);
        EXPECT_NEAR(CursorAt().y, 1, 1e-4f);
    }
    // The view moves far to the right and up: the cursor is held on its lower-left edges.
    eye.SetPosition(eye.position() + Engine::Vec3{40, 30, 0});
    Frames(1);
    if (GetParam() == Device::Touch) return;  // still under the finger, inside the view
    // The old spot now lies left of and below the view, so both axes are clamped to their low
    // edge. The comparison is exact because the cursor must take the edge value itself.
    const Engine::Vec3 low = camera->ViewportToWorldPoint({0, 0, 0});
    EXPECT_EQ(CursorAt().x, low.x);
    EXPECT_EQ(CursorAt().y, low.y);
}

// The lambda turns the device into the end of the test name, such as /Pad, in place of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Cursor, WorldCursorPerDevice, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(DeviceName(info.param)); });

TEST_F(CursorFixture, TheClampKeepsTheCursorInsideTheViewByItsMargin) {
    StartWith(Device::Mouse);
    // Moving the camera off the origin exposes a clamp that takes the view to be centred on zero.
    camera->transform().SetPosition({10, -3, -10});
    const Engine::Vec3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const Engine::Vec3 high = camera->ViewportToWorldPoint({1, 1, 0});
    const Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};

    // The expected result for one axis: the position is kept, held at the low or high limit, or
    // put in the middle when the margins leave no room between the limits.
    enum class Edge { Keep, Low, High, Middle };
    const struct {
        const char* what;
        Vec2 at;
        bool margin;
        Vec2 extents;
        Edge x, y;
    } rows[] = {
        {"inside", {11, -2}, false, {}, Edge::Keep, Edge::Keep},
        {"beyond the right and top", {60, 40}, false, {}, Edge::High, Edge::High},
        {"beyond the left and bottom", {-60, -40}, false, {}, Edge::Low, Edge::Low},
        {"on the edge exactly", {high.x, low.y}, false, {}, Edge::High, Edge::Low},
        {"margin from the right, bottom", {60, -40}, true, {1, 0.5f}, Edge::High, Edge::Low},
        {"margin, inside it", {11, -2}, true, {1, 0.5f}, Edge::Keep, Edge::Keep},
        {"margin wider than half the view", {12, -2}, true, {20, 0.5f}, Edge::Middle, Edge::Keep},
        {"margin taller than half the view", {12, -2}, true, {1, 9}, Edge::Keep, Edge::Middle},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Clears the margin of the row before. Setting bounds has to raise the flag by itself,
        // which the check below confirms.
        cursor->hasClampBounds = false;
        if (r.margin) cursor->SetClampBounds({{0, 0, 0}, {r.extents.x, r.extents.y, 0}});
        EXPECT_EQ(cursor->hasClampBounds, r.margin);
        // Writes the transform directly, so that the clamp call alone produces the result. The
        // depth of 3 is there to show that clamping also returns z to 0.
        cursor->transform().SetPosition({r.at.x, r.at.y, 3});
        cursor->Clamp();
        // Without a margin this is zero, so one formula serves both kinds of row.
        const Vec2 m = r.margin ? r.extents : Vec2{};
        // Works out one axis. With a margin of 20 in x, the low limit lies beyond the high one, so
        // no position satisfies both and the middle is expected: the camera stands at 10, and x
        // moves from 12 to 10.
        const auto expect = [](Edge e, float at, float lo, float hi, float middle) {
            switch (e) {
                case Edge::Keep: return at;
                case Edge::Low: return lo;
                case Edge::High: return hi;
                case Edge::Middle: return middle;
            }
            return at;
        };
        EXPECT_EQ(CursorAt().x, expect(r.x, r.at.x, low.x + m.x, high.x - m.x, centre.x));
        EXPECT_EQ(CursorAt().y, expect(r.y, r.at.y, low.y + m.y, high.y - m.y, centre.y));
        EXPECT_EQ(cursor->transform().position().z, 0);
    }

    // The bounds of the last row are still set here, and centring must reach the middle of the
    // view regardless.
    cursor->ToCenteredPosition();
    EXPECT_NEAR(CursorAt().x, centre.x, 1e-4f);
    EXPECT_NEAR(CursorAt().y, centre.y, 1e-4f);

    // Without a main camera the cursor is neither placed nor clamped.
    Engine::DestroyImmediate(&camera->gameObject());
    // The point (99, 99) is far outside the view used above, so any clamping that still took place
    // would show as a changed position.
    cursor->SetPosition({99, 99});
    cursor->UpdateProcess();
    EXPECT_EQ(CursorAt(), Vec2(99, 99));
    script().MouseMove(Now() + 1, {100, 100});
    Frame();
    EXPECT_EQ(CursorAt(), Vec2(99, 99));
}

// The cursor mask needs the game state, so this scene has a small global object: its scene
// controller's notices are raised by hand, as a finished scene change raises them.
class CursorMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetFallbackSize(1280, 720);
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>();
        auto& resources = world.resources();
        resources.Register("Gameplay", [](Engine::GameObject&) {});
        resources.Register("Global", [](Engine::GameObject& root) {
            // The right side of an assignment is evaluated first, so the locator is added to the
            // object before the global component that refers to it.
            root.AddComponent<Game::Global>()->serviceLocator =
                root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            Engine::GameObject::Create("SceneController", &root.transform())->AddComponent<Game::SceneController>();
            Engine::GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        });
        global = Engine::InstantiateResource("Global");
        ASSERT_NE(global, nullptr);
        input = Game::Global::Get<Game::InputController>();
        scenes = Game::Global::Get<Game::SceneController>();
        // A fatal failure during set-up makes GoogleTest skip the test body, so the tests can use
        // both services without checking them again.
        ASSERT_TRUE(input && scenes);
    }
    // The visibility of the system cursor outlives the world, and one test hides it, so it is
    // restored for whatever runs next.
    void TearDown() override { Engine::SystemCursor::SetVisible(true); }

    void UseMouse() {
        // Automatic switching goes off first, so that device activity cannot replace the scheme
        // forced on the next line.
        input->PlayerInput()->autoSwitch = false;
        input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    }
    // Builds the pieces under the global object and hands the cursor to the input service, then
    // steps one frame with everything connected. The searches include inactive objects because the
    // mask may already be switched off.
    void MakeWorldCursor() {
        world.resources().Register("CursorTest/WorldCursor", [](Engine::GameObject& root) {
            Game::CursorTemplates::BuildWorldCursor(root, Picture({0.5f, 0.5f}));
        });
        Engine::GameObject* pieces = Engine::InstantiateResource("CursorTest/WorldCursor", &global->transform());
        cursor = pieces->GetComponentInChildren<Game::CursorController>(true);
        mask = pieces->GetComponentInChildren<Game::CursorMask>(true);
        input->cursorController = cursor;
        Frame();
    }
    // The finishing notice carries no name, so listeners have to learn the scene from the first
    // notice. The order of the two therefore matters.
    void SceneChanged(const std::string& name) {
        scenes->onPrepareSceneLoading.Invoke(name);
        scenes->onSceneChangedProcessFinished.Invoke();
    }
    // Enters the move for the next frame and steps exactly one, so the new position holds on
    // return.
    void Mouse(Vec2 screen) {
        Engine::InputSystem::Current().script().MouseMove(world.clock().frameCount + 1, screen);
        Frame();
    }
    // A sixteenth of a second is exact in binary, so repeated steps add no rounding error.
    void Frame() { world.Step(1.0f / 16.0f); }
    // The mask counts as on only if both its object is active and its component is enabled.
    bool MaskOn() const { return mask->gameObject().activeSelf() && mask->IsEnabled(); }

    // The pointers below refer to objects living in this world and own nothing.
    Engine::World world;
    Engine::GameObject* global = nullptr;
    Game::InputController* input = nullptr;
    Game::SceneController* scenes = nullptr;
    Game::CursorController* cursor = nullptr;
    Game::CursorMask* mask = nullptr;
};

TEST_F(CursorMaskTest, OnOnlyForMousePlayInLevelScenes) {
    UseMouse();
    MakeWorldCursor();
    EXPECT_FALSE(MaskOn()) << "started outside a level";
    ASSERT_NE(mask->Mask(), nullptr);

    const struct {
        bool touch;
        const char* scene;
        bool on;
    } rows[] = {
        {false, "Game_Loader", true},  {false, "MainMenu_Landscape", false}, {false, "Game_Editor", true},
        {false, "Menu_Extras", false}, {true, "Game_Loader", false},         {true, "Game_Editor", false},
        {false, "Game_Loader", true},
    };
    for (const auto& r : rows) {
        // The scheme is set before the scene notices, so the mask finds the new scheme when it
        // decides. No frame is stepped in between, so the decision has to be complete when the
        // notices return.
        input->ForceControlScheme(r.touch ? Game::ControlScheme::MobileTouch : Game::ControlScheme::MouseKeyboard);
        SceneChanged(r.scene);
        EXPECT_EQ(MaskOn(), r.on) << r.scene << (r.touch ? " with touch" : " with a mouse");
        // Object and component must switch together; a false result above would also come from
        // just one of them being off.
        EXPECT_EQ(mask->gameObject().activeSelf(), mask->IsEnabled());
    }
    // Switched off and on again, the world cursor itself never stopped working.
    Mouse({100, 600});
    EXPECT_EQ(input->CursorWorldPosition(), cursor->Position());
    EXPECT_EQ(mask->transform().position().xy(), cursor->Position());
}

TEST_F(CursorMaskTest, HiddenWhileThePointerIsOverTheUserInterface) {
    UseMouse();
    MakeWorldCursor();
    SceneChanged("Game_Loader");
    Engine::Canvas* canvas = UiTest::MakeCanvas(5, "Hud");
    // The panel is centred on (200, 600) and covers x from 100 to 300 and y from 540 to 660. Of
    // the rows below, (200, 600) and (150, 580) fall inside it.
    UiTest::MakeBox("Panel", canvas->transform(), {200, 600}, {200, 120});
    const struct {
        Vec2 screen;
        bool overUi;
    } rows[] = {{{640, 360}, false}, {{200, 600}, true}, {{900, 200}, false}, {{150, 580}, true}};
    for (const auto& r : rows) {
        Mouse(r.screen);
        // Stops here if the hit test itself disagrees, so that the next check speaks only about
        // the mask.
        ASSERT_EQ(input->IsCursorOverUI(), r.overUi);
        EXPECT_EQ(mask->Mask()->enabled(), !r.overUi) << r.screen.x << "," << r.screen.y;
        EXPECT_TRUE(mask->gameObject().activeSelf()) << "only the mask's drawing stops";
    }
}

TEST_F(CursorMaskTest, TheGlobalObjectsPointerWithTouch) {
    // The pieces as the global object's template builds them, at start-up with touch.
    world.resources().Register("CursorTest/Global", [](Engine::GameObject& root) {
        root.AddComponent<Game::Global>()->serviceLocator =
            root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
        Engine::GameObject::Create("SceneController", &root.transform())->AddComponent<Game::SceneController>();
        Engine::GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        Game::CursorTemplates::Build(root);
    });
    // The fixture's global object must be gone at once, before the second one registers its
    // services. From here on the fixture's own service pointers are stale, which is why this test
    // fetches new ones.
    Engine::DestroyImmediate(global);
    // Hidden beforehand, so that finding it visible later proves that start-up with touch turned
    // it on.
    Engine::SystemCursor::SetVisible(false);
    Engine::GameObject* g = Engine::InstantiateResource("CursorTest/Global");
    ASSERT_NE(g, nullptr);
    Frame();
    auto* service = Game::Global::Get<Game::InputController>();
    auto* view = Game::Global::Get<Game::CursorView>();
    ASSERT_TRUE(service && view) << "the cursor view is one of the global services";
    auto* worldCursor = g->GetComponentInChildren<Game::CursorController>(true);
    ASSERT_NE(worldCursor, nullptr);
    EXPECT_EQ(service->cursorController.Get(), worldCursor) << "the service moves the copy's own cursor";
    EXPECT_EQ(view->cursorViewData.size(), 3u);
    EXPECT_TRUE(Engine::SystemCursor::IsVisible());
    // With touch the drawn cursor is off altogether: the view, its canvas and the mask's object.
    // The world cursor still has to work, as the finger below shows.
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(view->canvas->enabled());
    EXPECT_FALSE(g->GetComponentInChildren<Game::CursorMask>(true)->gameObject().activeSelf());

    Engine::InputSystem::Current().script().Finger(world.clock().frameCount + 1, 0, Engine::TouchPhase::Down, {960, 540});
    Frame();
    // On the 1280 by 720 screen this point lies three quarters of the way along both axes. The
    // camera supplies the expected world point, so the test does not depend on the size of the
    // view.
    const Vec2 expected = Engine::Camera::Main()->ScreenToWorldPoint({960, 540, 0}).xy();
    EXPECT_NEAR(service->CursorWorldPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(service->CursorWorldPosition().y, expected.y, 1e-4f);
    EXPECT_EQ(service->CursorWorldPosition(), worldCursor->Position());
}

}  // namespace
}  // namespace CursorTest
