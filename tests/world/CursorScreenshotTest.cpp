// The pointer pictures drawn headless into the test output for a look by eye: the cursor over
// forest items under a scripted mouse (the open hand over a focused item, the faded closed
// hand while one is dragged), and a sheet of the pictures at 32 and 48 pixels over dark,
// light, green and brown backdrops.
#include <gtest/gtest.h>

#include <string>

#include "core/input/InputController.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SystemCursor.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessDevice.h"
#include "world/colliders/GrabCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorTemplates.h"
#include "world/cursor/CursorView.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"
#include "world/ui/IDraggableCanvasElement.h"

namespace {

using Engine::Color;
using Engine::Vec2;
using Game::CursorViewType;
using Game::Entity;

// Shares one hidden 1280 by 720 device across the suite, while each test gets its own fixture
// object and so its own world_. A test builds its scene, steps it with Frames until the wanted
// state is reached, asserts that state, and then calls Shot, which saves the pixels the last step
// left in the default target. A step between the assertion and Shot would let the saved picture
// differ from the state that was checked.
class CursorScreenshot : public ::testing::Test {
protected:
    // The result may be null; that does not fail the suite, because SetUp turns it into a skip of
    // each test.
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("cursor", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        // A skip returns from SetUp at once and keeps the test body from running, but gtest still
        // calls TearDown, so everything there has to work without a device.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        // The same size as the hidden device and the rectangle read in Shot; change them together.
        Engine::Screen::SetFallbackSize(1280, 720);
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    }
    void TearDown() override {
        // All three settings go through static calls and would otherwise outlast this test's
        // world_ and reach the next test. TearDown runs before the fixture's members are
        // destroyed, so the world still exists here.
        Game::IDraggableCanvasElement::SetCursorRegistration({});
        Engine::SystemCursor::SetVisible(true);
        Engine::Assets::SetRoot("");
    }

    // A failed read leaves Shot before a file is saved, but the ASSERT returns from this function
    // only: the calling test goes on, marked as failed.
    static void Shot(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{1280, 720, {}};
        ASSERT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
    }
    // A frame is 1/16 s, which a float holds exactly, so ten frames are exactly 0.625 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(1.0f / 16.0f);
    }

    Engine::World world_;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

// Plays one continuous mouse session and takes three pictures from it, so each part starts from
// the pointer position and focus that the part before it left.
TEST_F(CursorScreenshot, TheCursorOverForestItems) {
    Game::RegisterWorldAssetKinds();
    Game::EntityTemplates::RegisterAll();
    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    // Finds the item by its asset name. A lambda that returns a pointer cannot use ASSERT, so a
    // missing name records a failure and gives null. Only the pumpkin and the mushroom are checked
    // for null afterwards, since only they are used again.
    const auto place = [&](const char* name, Vec2 at) -> Entity* {
        for (const auto& d : registry->entitiesDatabase->SortedElements())
            if (d->AssetName() == name) return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        ADD_FAILURE() << name;
        return nullptr;
    };
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 1.4f, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(3.2f);
    camera->SetBackgroundColor(Color::FromBytes(142, 200, 104));
    auto* input = Engine::GameObject::Create("InputController")->AddComponent<Game::InputController>();
    auto* grabber = Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
    grabber->SetActive(true);

    place("Forest_TreeStump", {-3.8f, 0.2f});
    place("Forest_Fern", {-1.4f, 2.6f});
    Entity* pumpkin = place("Forest_GiantPumpkin", {3.4f, 1.6f});
    Entity* mushroom = place("Forest_Mushroom", {0.2f, -0.6f});
    place("Forest_MossyRock", {4.2f, -1.0f});
    ASSERT_TRUE(pumpkin && mushroom);

    // Mouse play, then the pointer's pieces as the global object carries them.
    input->PlayerInput()->autoSwitch = false;
    // Must come before the pointer's pieces are instantiated, because their created steps read the
    // scheme. With autoSwitch off beforehand, the scheme stays the one forced here.
    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    world_.resources().Register("CursorShot/Pointer", [](Engine::GameObject& root) {
        Game::CursorTemplates::BuildWorldCursor(root, Game::CursorTemplates::DefaultMaskSprite());
        Game::CursorTemplates::BuildView(root, Game::CursorTemplates::DefaultPictures());
    });
    Engine::GameObject* pieces = Engine::InstantiateResource("CursorShot/Pointer");
    auto* view = pieces->GetComponentInChildren<Game::CursorView>(true);
    input->cursorController = pieces->GetComponentInChildren<Game::CursorController>(true);
    for (const auto& data : view->cursorViewData) ASSERT_TRUE(data.sprite) << "every picture loads";

    auto& script = Engine::InputSystem::Current().script();
    // Takes a world point, turns it into screen pixels through the camera, and plans the motion
    // for the next frame, which the single step then plays. Each call therefore costs one frame.
    const auto mouse = [&](Vec2 world) {
        script.MouseMove(world_.clock().frameCount + 1, camera->WorldToScreenPoint({world, 0}).xy());
        Frames(1);
    };
    // The mouse's first position comes without a motion, so a second, slightly different one is
    // needed before the world cursor follows.
    mouse({-1.6f, 0.4f});
    mouse({-1.5f, 0.5f});
    Frames(1);
    ASSERT_EQ(view->CurrentType(), CursorViewType::Pointing);
    Shot("cursor_pointing.png");

    // Resting on the pumpkin: the open hand after the focus delay.
    const Vec2 onPumpkin = pumpkin->Grabbable()->GrabCollider()->Collider()->WorldBounds().center.xy();
    mouse(onPumpkin);
    // The open hand needs more than 0.5 s of focus, which is 8 frames, so it shows 9 frames after
    // the focus starts. Ten leaves one to spare.
    Frames(10);
    ASSERT_EQ(view->CurrentType(), CursorViewType::GrabOpen);
    Shot("cursor_hover.png");

    // The mushroom picked up and dragged: the closed hand, faded over the item.
    const Vec2 onMushroom = mushroom->Grabbable()->GrabCollider()->Collider()->WorldBounds().center.xy();
    mouse(onMushroom);
    // The same wait before the press, so that the focus is already old enough when the mushroom is
    // picked up.
    Frames(10);
    script.MouseButton(world_.clock().frameCount + 1, camera->WorldToScreenPoint({onMushroom, 0}).xy(), true);
    Frames(1);
    // Six moves of two frames each carry the pointer 1.5 units left and 0.72 up from the press.
    // The button is not released, so the picture is taken in the middle of the drag.
    for (int i = 1; i <= 6; ++i) {
        mouse(onMushroom + Vec2{-0.25f * static_cast<float>(i), 0.12f * static_cast<float>(i)});
        Frames(1);
    }
    ASSERT_TRUE(grabber->IsDragging());
    ASSERT_EQ(view->CurrentType(), CursorViewType::GrabClose);
    Shot("cursor_drag.png");
}

TEST_F(CursorScreenshot, ThePicturesOnEveryKindOfBackdrop) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->SetBackgroundColor(Color::FromBytes(40, 40, 40));
    Engine::GameObject* root = Engine::GameObject::Create("Sheet");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();  // one canvas unit a pixel

    // With both anchors and the pivot at the bottom left, the position given is simply the offset
    // in pixels between the parent's corner and the box's own. The Image is returned so the caller
    // can give it either a colour or a picture.
    const auto box = [](Engine::Transform& parent, Vec2 bottomLeft, Vec2 size) {
        Engine::GameObject* go = Engine::GameObject::Create("Box", &parent);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(bottomLeft);
        return go->AddComponent<Engine::Image>();
    };
    const Color backdrops[] = {Color::FromBytes(30, 36, 51), Color::FromBytes(244, 236, 216),
                               Color::FromBytes(142, 200, 104), Color::FromBytes(122, 90, 58)};
    const auto pictures = Game::CursorTemplates::DefaultPictures();
    for (int column = 0; column < 4; ++column) {
        // Columns start at x = 20, 330, 640 and 950. Each is 300 wide, so the last ends at 1250,
        // inside the 1280 pixel screen.
        const float x = 20 + 310.0f * static_cast<float>(column);
        // Made before the pictures of its column, which are its siblings and have to lie over it.
        box(root->transform(), {x, 20}, {300, 680})->SetColor(backdrops[column]);
        for (std::size_t row = 0; row < pictures.size(); ++row) {
            // Rows start at y = 500, 280 and 60. A fourth picture would land at -160, below the
            // screen.
            const float y = 500 - 220.0f * static_cast<float>(row);
            ASSERT_TRUE(pictures[row].sprite);
            // The 32 and 48 pixel boxes share the centre line y + 76. The 144 pixel enlargement
            // ends at x + 284, still on the backdrop.
            box(root->transform(), {x + 20, y + 60}, {32, 32})->SetSprite(pictures[row].sprite);
            box(root->transform(), {x + 70, y + 52}, {48, 48})->SetSprite(pictures[row].sprite);
            box(root->transform(), {x + 140, y}, {144, 144})->SetSprite(pictures[row].sprite);
        }
    }
    Frames(1);
    Shot("cursor_pictures.png");
}

}  // namespace
