// The pointer in the running game: started straight into "Game_Loader" on a hidden window, the
// global object carries the cursor view and the world cursor, the touch scheme leaves the
// system pointer and switches the drawn one and the mask off, and a finger on the level moves
// the world cursor that the input service reports.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameContent.h"
#include "core/input/InputController.h"
#include "core/preferences/SerializablePreferences.h"
#include "core/saving/SaveCore.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SystemCursor.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorMask.h"
#include "world/cursor/CursorView.h"
#include "world/grabbing/Grabber.h"

namespace {

namespace fs = std::filesystem;

class GameCursorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Engine::Gfx::DeviceOptions options;
        options.title = "cursor in the game";
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        device_ = Engine::Gfx::GraphicsDevice::Create(options).release();
    }
    static void TearDownTestSuite() {
        Engine::Sprite::ClearCache();
        delete device_;
        device_ = nullptr;
    }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        const fs::path data = fs::path(FF_TEST_OUTPUT_DIR) / "game-cursor-data";
        fs::remove_all(data);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(data.string());
        Project::SavingSystem::SerializablePreferences::Load();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::Localization::Instance().Reset();
        Engine::SystemCursor::SetVisible(false);
        world_ = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        world_.reset();
        Engine::Localization::Instance().Reset();
        Engine::SystemCursor::SetVisible(true);
    }
    static bool Ready() {
        auto* scenes = Game::Global::IsReady() ? Game::Global::Get<Game::SceneController>() : nullptr;
        return Game::Grabber::Instance() && scenes && !scenes->IsChangingScene();
    }
    void Frame() { world_->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine::World> world_;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(GameCursorTest, TheGlobalObjectCarriesThePointerAndTouchUsesOnlyTheWorldCursor) {
    App::StartGame("Game_Loader");
    for (int i = 0; i < 600 && !Ready(); ++i) Frame();
    ASSERT_TRUE(Ready()) << "the level scene did not open";

    auto* input = Game::Global::Get<Game::InputController>();
    auto* view = Game::Global::Get<Game::CursorView>();
    ASSERT_TRUE(input && view);
    auto* cursor = dynamic_cast<Game::CursorController*>(input->cursorController.Get());
    ASSERT_NE(cursor, nullptr) << "the input service moves the global object's world cursor";
    EXPECT_EQ(cursor->transform().parent(), &Game::Global::Instance()->transform()) << "it lives across scenes";

    EXPECT_TRUE(Engine::SystemCursor::IsVisible());
    EXPECT_FALSE(view->enabled());
    ASSERT_TRUE(view->canvas);
    EXPECT_FALSE(view->canvas->enabled());
    auto* mask = cursor->gameObject().GetComponentInChildren<Game::CursorMask>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->gameObject().activeSelf()) << "no mask with touch, even in a level";
    for (const auto& picture : view->cursorViewData) EXPECT_TRUE(picture.sprite) << "the pictures load";

    const Engine::Vec2 screen{900, 200};
    Engine::InputSystem::Current().script().Finger(world_->clock().frameCount + 1, 0, Engine::TouchPhase::Down,
                                                   screen);
    Frame();
    const Engine::Vec2 world = Engine::Camera::Main()->ScreenToWorldPoint({screen, 0}).xy();
    EXPECT_NEAR(cursor->Position().x, world.x, 1e-3f);
    EXPECT_NEAR(cursor->Position().y, world.y, 1e-3f);
    EXPECT_EQ(input->CursorWorldPosition(), cursor->Position());
    Engine::InputSystem::Current().script().Finger(world_->clock().frameCount + 1, 0, Engine::TouchPhase::Up,
                                                   screen);
    for (int i = 0; i < 4; ++i) Frame();
}

}  // namespace
