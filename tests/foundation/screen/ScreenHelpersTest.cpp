// Small scene helpers: the hover highlight of a control, UI that follows a world point or
// faces the camera, and the relay of trigger contacts with one tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "foundation/profanity/BuildKind.h"
#include "foundation/screen/ScreenUIFollowsWorldSpacePoint.h"
#include "foundation/screen/SelectableToggleObject.h"
#include "foundation/screen/TriggerEventRelay.h"
#include "foundation/screen/WorldSpaceUILookAtCamera.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using Quellis::Utils::WorldSpaceUI::ScreenUIFollowsWorldSpacePoint;
using Quellis::Utils::WorldSpaceUI::WorldSpaceUILookAtCamera;

namespace {

// gtest builds a new fixture for each test, so every test starts with a World of its own and no
// object from an earlier test can be found in it.
struct ScreenHelpersTest : ::testing::Test {
    World world;
    void Frame() { world.Step(1.0f / 60.0f); }

    // The orthographic size is half the visible height, so 5 shows 10 world units. The tag has to
    // be there because the tests below never hand this camera to the components: they find it by
    // themselves.
    static Camera* MakeMainCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        return camera;
    }
};

// ---- hover highlight ----

TEST_F(ScreenHelpersTest, TheHighlightShowsOnlyWhileThePointerRestsOnAnInteractableControl) {
    Canvas* canvas = UiTest::MakeCanvas();
    const Vec2 at{300, 300};
    GameObject* buttonObject = UiTest::MakeBox("Button", canvas->transform(), at, {100, 60});
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* highlight = GameObject::Create("Highlight", &buttonObject->transform());
    highlight->SetActive(false);
    // The object is switched off while the component is added, so the target is already set when
    // the component first becomes active.
    buttonObject->SetActive(false);
    buttonObject->AddComponent<SelectableToggleObject>()->target = highlight;
    buttonObject->SetActive(true);
    // No frame is stepped in this test, so the layout is brought up to date by hand before pointer
    // events ask which control lies under a point.
    Canvas::ForceUpdateCanvases();

    UiTest::MouseMove(at);
    EXPECT_TRUE(highlight->activeSelf());
    UiTest::MouseButton(at, true);  // pressing hides it
    EXPECT_FALSE(highlight->activeSelf());
    UiTest::MouseButton(at, false);
    // After the release the pointer is still over the button. It has to leave and come back, since
    // it is the fresh entry that shows the highlight again.
    UiTest::MouseMove({900, 600});
    UiTest::MouseMove(at);
    ASSERT_TRUE(highlight->activeSelf());
    UiTest::MouseMove({900, 600});  // leaving hides it
    EXPECT_FALSE(highlight->activeSelf());

    UiTest::MouseMove(at);
    ASSERT_TRUE(highlight->activeSelf());
    buttonObject->GetComponent<SelectableToggleObject>()->SetEnabled(false);  // disabling hides it
    EXPECT_FALSE(highlight->activeSelf());
    // Switched on again for the last part, then the pointer moves away so that the next move onto
    // the button counts as an entry.
    buttonObject->GetComponent<SelectableToggleObject>()->SetEnabled(true);
    UiTest::MouseMove({900, 600});

    button->SetInteractable(false);
    UiTest::MouseMove(at);
    EXPECT_FALSE(highlight->activeSelf());
    // Shown by hand, because a highlight that is already hidden could not tell whether leaving was
    // ignored or had hidden it.
    highlight->SetActive(true);  // a control that cannot be used hides nothing either
    UiTest::MouseMove({900, 600});
    EXPECT_TRUE(highlight->activeSelf());
}

TEST_F(ScreenHelpersTest, WithoutATargetTheControlItselfIsTheHighlight) {
    GameObject* go = GameObject::Create("Plain");
    auto* toggle = go->AddComponent<SelectableToggleObject>();
    EXPECT_EQ(&toggle->Target(), go);
    EXPECT_TRUE(toggle->isInteractable());  // no selectable: always
}

// ---- following a world point, facing the camera ----

TEST_F(ScreenHelpersTest, AScreenElementSitsWhereTheCameraSeesItsWorldPoint) {
    Camera* camera = MakeMainCamera();
    // The camera stands off the origin on purpose: a follower that ignored the camera's position
    // would put the point 3 * 72 = 216 pixels right of the centre instead of 144.
    camera->transform().SetPosition({1, 0, -10});
    GameObject* character = GameObject::Create("Character");
    character->transform().SetPosition({3, 2, 0});
    GameObject* marker = GameObject::Create("Marker");
    marker->SetActive(false);
    auto* follower = marker->AddComponent<ScreenUIFollowsWorldSpacePoint>();
    follower->target = character;
    follower->autoUpdate = true;
    // The camera is looked up during activation: the check below comes before any frame. The
    // camera must therefore exist by now, and the fields must be filled in.
    marker->SetActive(true);
    EXPECT_EQ(follower->cachecCamera.Get(), camera);

    Frame();
    // 720 pixels see 10 world units: (3 - 1) * 72 right of and 2 * 72 above the centre.
    EXPECT_NEAR(marker->transform().position().x, 640 + 144, 1e-3f);
    EXPECT_NEAR(marker->transform().position().y, 360 + 144, 1e-3f);

    // Straight below the camera: x differs by 0, so the marker is at 640, and y by -1, so it is at
    // 360 - 72 = 288.
    character->transform().SetPosition({1, -1, 0});
    Frame();
    EXPECT_NEAR(marker->transform().position().x, 640, 1e-3f);
    EXPECT_NEAR(marker->transform().position().y, 360 - 72, 1e-3f);

    follower->autoUpdate = false;  // then only a call moves it
    // One unit right of the camera would be 640 + 72 = 712. The frame leaves the marker at 640,
    // and the direct call then moves it at once, without a frame.
    character->transform().SetPosition({2, 0, 0});
    Frame();
    EXPECT_NEAR(marker->transform().position().x, 640, 1e-3f);
    follower->SetToWorldPosition({2, 0, 0});
    EXPECT_NEAR(marker->transform().position().x, 640 + 72, 1e-3f);
}

TEST_F(ScreenHelpersTest, ADemoBuildFollowsTheDemoTargetWhenThereIsOne) {
    MakeMainCamera();
    GameObject* full = GameObject::Create("Full");
    GameObject* demo = GameObject::Create("Demo");
    // The query is asked while an object is being activated, and the choice is written into target
    // there. That is why the first two markers keep their result after the query is cleared.
    Game::Scripts::Utils::BuildKind::SetDemoQuery([] { return true; });
    const auto make = [&](GameObject* demoTarget) {
        GameObject* go = GameObject::Create("Marker");
        go->SetActive(false);
        auto* f = go->AddComponent<ScreenUIFollowsWorldSpacePoint>();
        f->target = full;
        f->demoTarget = demoTarget;
        go->SetActive(true);
        return f;
    };
    auto* withDemo = make(demo);
    auto* withoutDemo = make(nullptr);
    // The query is static and would outlive this test, so it is cleared here. The third marker,
    // made afterwards, has a demo target too but stays with the full one.
    Game::Scripts::Utils::BuildKind::SetDemoQuery(nullptr);
    auto* fullBuild = make(demo);
    EXPECT_EQ(withDemo->target.Get(), demo);
    EXPECT_EQ(withoutDemo->target.Get(), full);
    EXPECT_EQ(fullBuild->target.Get(), full);
}

TEST_F(ScreenHelpersTest, AWorldSpaceElementTakesTheCameraRotationAfterTheCameraHasTurned) {
    // Turns its object by 10 degrees in each Update, so the camera stands at 10 after the first
    // frame and at 20 after the second.
    struct Turner : Component {
        void Update() override { transform().SetEulerAngles({0, 0, transform().eulerAngles().z + 10}); }
    };
    Camera* camera = MakeMainCamera();
    camera->gameObject().AddComponent<Turner>();
    GameObject* label = GameObject::Create("Label");
    // The label starts at 45 so that copying is visible. It must read 10 after one frame: a copy
    // taken before the camera's Update would lag behind and read 0.
    label->transform().SetEulerAngles({0, 0, 45});
    label->AddComponent<WorldSpaceUILookAtCamera>();
    Frame();
    EXPECT_FLOAT_EQ(label->transform().eulerAngles().z, 10);
    Frame();
    EXPECT_FLOAT_EQ(label->transform().eulerAngles().z, 20);
}

// ---- trigger relay ----

TEST_F(ScreenHelpersTest, TriggerContactsWithTheTagBecomeSceneEvents) {
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* relay = zone->AddComponent<TriggerEventRelay>();
    relay->triggerToTag = "Player";
    std::vector<std::string> heard;
    relay->onTriggerEnterEvent.Add([&] { heard.push_back("enter"); });
    relay->onTriggerStayEvent.Add([&] { heard.push_back("stay"); });
    relay->onTriggerExitEvent.Add([&] { heard.push_back("exit"); });

    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({5, 0, 0});
    player->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    // The bird stays at the origin, inside the zone, through all the frames. Without the tag check
    // its contacts would add entries to the list.
    GameObject* bird = GameObject::Create("Bird");  // untagged: never heard
    bird->AddComponent<CircleCollider2D>()->SetRadius(0.2f);

    // The first frame has the player outside, the second brings the enter, the third the stay and
    // the fourth the exit. The exact list also shows that the frame of the enter does not report a
    // stay as well.
    Frame();
    player->transform().SetPosition({0, 0, 0});
    Frame();
    Frame();
    player->transform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "stay", "exit"}));
}

}  // namespace
