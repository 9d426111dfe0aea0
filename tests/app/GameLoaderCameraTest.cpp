// The level camera in the real level scene: the game starts straight into "Game_Loader" with a
// story level chosen, on a hidden window; the loader frames the level, and scripted fingers pan
// and pinch as far as they can; the view never leaves the zone's ground the level stands on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameContent.h"
#include "app/StoryLevelChoice.h"
#include "core/preferences/SerializablePreferences.h"
#include "core/saving/SaveCore.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/loading/LevelLoader.h"
#include "world/camera/CameraInput.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace {

namespace fs = std::filesystem;
using Engine::TouchPhase;
using Engine::Vec2;

// Drives the running game one fixed step at a time and, after each step once the level is open,
// asserts that the camera's view lies inside the renderer bounds of the "Ground" object. The
// graphics device is shared by the suite, while each test gets a new world and an emptied save
// folder. SetUp steps until the level is ready, then fills camera and groundBox, on which the
// check in Frame depends. Sweep and Pinch queue touches for coming frame numbers and then step
// through them, so a gesture is checked all along its way and not just at its end.
class GameLoaderCameraTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        // An SDL_VIDEODRIVER set in the environment is left to decide; otherwise no display is
        // needed. The hint has to come before the device is created, since SDL reads it when video
        // starts.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Engine::Gfx::DeviceOptions options;
        options.title = "level camera tests";
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        // The suite owns this raw pointer until TearDownTestSuite deletes it. It may be null, and
        // SetUp then skips the test.
        device_ = Engine::Gfx::GraphicsDevice::Create(options).release();
    }
    static void TearDownTestSuite() {
        Engine::Sprite::ClearCache();
        delete device_;
        device_ = nullptr;
    }

    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        const fs::path data = fs::path(FF_TEST_OUTPUT_DIR) / "game-loader-camera-data";
        // Emptied before the preferences load, so nothing saved by an earlier run shapes this one.
        fs::remove_all(data);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(data.string());
        Project::SavingSystem::SerializablePreferences::Load();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::Localization::Instance().Reset();
        world_ = std::make_unique<Engine::World>();
        auto level = App::FindStoryLevel("Forest_02");
        ASSERT_TRUE(level);
        App::StartGame({}, std::move(level));
        // At most 600 steps, ten seconds of game time. The camera is still null here, so Frame
        // only steps the world and checks nothing.
        for (int i = 0; i < 600 && !Ready(); ++i) Frame();
        ASSERT_TRUE(Ready()) << "the level scene did not open";
        // From here on Frame checks the view, so no frame may run before groundBox is filled
        // below.
        camera = Game::CameraInput::Instance();
        ASSERT_NE(camera, nullptr);
        Engine::GameObject* ground = Engine::FindGameObject("Ground");
        ASSERT_NE(ground, nullptr) << "the zone's backdrop is up";
        groundBox = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(*ground);
        ASSERT_GT(groundBox.Size().x, 0);
    }
    void TearDown() override {
        world_.reset();
        Engine::Localization::Instance().Reset();
    }

    // The grabber alone is not enough: the scene change must be over too. Services are asked for
    // only once the global object is ready.
    static bool Ready() {
        Game::Grabber* g = Game::Grabber::Instance();
        auto* scenes = Game::Global::IsReady() ? Game::Global::Get<Game::SceneController>() : nullptr;
        return g && g->IsGrabbingActive() && scenes && !scenes->IsChangingScene();
    }
    void Frame() {
        world_->Step(kDt);
        if (!camera) return;
        // Every frame of the run: the whole view is ground.
        const Engine::Bounds view = camera->Camera()->ViewBounds();
        // A fatal assertion leaves only this function, so callers that loop have to ask
        // HasFatalFailure themselves. The 1e-3 allows for rounding when the view rests exactly on
        // an edge.
        ASSERT_GE(view.Min().x, groundBox.Min().x - 1e-3f) << "frame " << world_->clock().frameCount;
        ASSERT_LE(view.Max().x, groundBox.Max().x + 1e-3f) << "frame " << world_->clock().frameCount;
        ASSERT_GE(view.Min().y, groundBox.Min().y - 1e-3f) << "frame " << world_->clock().frameCount;
        ASSERT_LE(view.Max().y, groundBox.Max().y + 1e-3f) << "frame " << world_->clock().frameCount;
    }
    // Stops at the first fatal failure, so one escape from the ground is not reported again for
    // every later frame.
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Frame();
    }
    std::int64_t Now() const { return world_->clock().frameCount; }
    Engine::ScriptedInput& script() { return Engine::InputSystem::Current().script(); }

    // One finger swept across the screen in steps, then lifted.
    void Sweep(Vec2 from, Vec2 to) {
        // With 20 steps the finger goes down on the next frame, rests for two, moves on frames
        // down + 3 to down + 22 and lifts on down + 23. The 30 frames run below leave six after
        // the lift.
        const std::int64_t down = Now() + 1;
        script().Finger(down, 0, TouchPhase::Down, from);
        constexpr int kSteps = 20;
        for (int i = 1; i <= kSteps; ++i)
            script().Finger(down + 2 + i, 0, TouchPhase::Move, from + (to - from) * (static_cast<float>(i) / kSteps));
        script().Finger(down + kSteps + 3, 0, TouchPhase::Up, to);
        Frames(kSteps + 10);
    }
    // Two fingers about the centre, from one gap to another.
    void Pinch(float fromGap, float toGap) {
        const std::int64_t down = Now() + 1;
        constexpr int kSteps = 15;
        for (int i = 0; i <= kSteps; ++i) {
            // The gap changes evenly: from 900 to 100 the fingers start at x 190 and 1090 and end
            // at 590 and 690. The cast keeps the division from being done in integers.
            const float gap = fromGap + (toGap - fromGap) * (static_cast<float>(i) / kSteps);
            const TouchPhase phase = i == 0 ? TouchPhase::Down : TouchPhase::Move;
            script().Finger(down + i, 0, phase, {640 - gap / 2, 360});
            script().Finger(down + i, 1, phase, {640 + gap / 2, 360});
        }
        script().Finger(down + kSteps + 1, 0, TouchPhase::Up, {640, 360});
        script().Finger(down + kSteps + 1, 1, TouchPhase::Up, {640, 360});
        Frames(kSteps + 60);  // and the zoom settles
    }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<Engine::World> world_;
    // Not owned: it belongs to the scene in world_. Null means the level is not open yet.
    Game::CameraInput* camera = nullptr;
    Engine::Bounds groundBox;
};

TEST_F(GameLoaderCameraTest, PansAndZoomsStayOnTheZoneGround) {
    EXPECT_TRUE(camera->AreBoundsSetup());
    // The loader frames the drawn items of the level.
    Engine::Bounds items;
    // The first item's box starts the union, so the default box, which belongs to no item, cannot
    // widen it. Still true after the loop, it means there were no items.
    bool first = true;
    for (const auto& ref : *Game::InstancedEntities::Instance()->Elements()) {
        const Game::Entity* e = ref.Get();
        ASSERT_NE(e, nullptr);
        const Engine::Bounds own = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(e->gameObject());
        if (first)
            items = own;
        else
            items.Encapsulate(own);
        first = false;
    }
    ASSERT_FALSE(first) << "the level has items";
    const float start = camera->Camera()->orthographicSize();
    // Framed on the level: its middle in view, about the loader's framing size (the level camera
    // settles the size within its zoom range).
    const float framed = Game::LevelEditor::LevelLoader::FramingOrthographicSize(items, camera->Camera()->aspect());
    // With a framed size of 4 and a minimum of 5, for example, a start from 3 to 5 would pass.
    EXPECT_GE(start, std::min(framed, camera->minOrthographicSize) * 0.75f);
    EXPECT_LE(start, framed * 1.25f) << "the scene opens framed on the level";
    // The view's own z is used, so only x and y decide.
    EXPECT_TRUE(camera->Camera()->ViewBounds().Contains({items.center.xy(), camera->Camera()->ViewBounds().center.z}))
        << "the level's middle is in view";

    // Out as far as it goes, then pans to every side.
    Pinch(900, 100);
    // Fingers closing together zoom out, and a larger orthographic size shows more of the level.
    EXPECT_GT(camera->Camera()->orthographicSize(), start);
    for (const auto& [from, to] : {std::pair<Vec2, Vec2>{{100, 360}, {1200, 360}}, {{1200, 360}, {100, 360}},
                                   {{640, 100}, {640, 700}}, {{640, 700}, {640, 100}}})
        Sweep(from, to);

    // In as close as it goes, and the same pans reach the play area's corners.
    for (int i = 0; i < 4; ++i) Pinch(100, 1100);
    EXPECT_NEAR(camera->Camera()->orthographicSize(), camera->minOrthographicSize, 0.05f);
    const Vec2 before = camera->Position().xy();
    // Dragging the content left and up moves the view right and down, towards the corner at Max x
    // and Min y. Zoomed in, one sweep covers little ground, hence the repeats.
    for (int i = 0; i < 12 && !HasFatalFailure(); ++i) Sweep({1200, 100}, {100, 700});
    const Vec2 after = camera->Position().xy();
    EXPECT_GT(after.x, before.x + 5) << "a pan moves the view";
    // The camera's position is the middle of its view, so it stops half a view short of the edge:
    // with an edge at 20 and a half width of 6, at 14.
    EXPECT_NEAR(after.x, camera->WorldBounds().Max().x - camera->Camera()->HalfExtents().x, 1e-3f)
        << "and stops at the edge";
    EXPECT_NEAR(after.y, camera->WorldBounds().Min().y + camera->Camera()->HalfExtents().y, 1e-3f);
}

}  // namespace
