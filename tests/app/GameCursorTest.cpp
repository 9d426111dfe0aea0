// The pointer in the running game: started straight into a story level on a hidden window, the
// global object carries the cursor view and the level scene the world cursor, the touch scheme
// leaves the system pointer and switches the drawn one and the mask off, and a finger on the
// level moves the world cursor that the input service reports.
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/input/SystemCursor.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/app/GameSceneFixture.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorMask.h"
#include "world/cursor/CursorView.h"
#include "world/grabbing/Grabber.h"

namespace {

class GameCursorTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        Engine::SystemCursor::SetVisible(false);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        Engine::SystemCursor::SetVisible(true);
    }
};

TEST_F(GameCursorTest, TheGlobalObjectDrawsThePointerTheLevelHasTheWorldCursorAndTouchUsesOnlyThat) {
    ASSERT_TRUE(StartGameInLevel("Forest_01", [] {
        const Game::Grabber* g = Game::Grabber::Instance();
        return g && g->IsGrabbingActive();
    }))
        << "the level scene did not open";

    auto* input = Game::Global::Get<Game::InputController>();
    auto* view = Game::Global::Get<Game::CursorView>();
    ASSERT_TRUE(input && view);
    auto* cursor = dynamic_cast<Game::CursorController*>(input->cursorController.Get());
    ASSERT_NE(cursor, nullptr) << "the input service moves the level's world cursor";
    ASSERT_NE(cursor->gameObject().scene(), nullptr);
    EXPECT_EQ(cursor->gameObject().scene()->name(), "Game_Loader") << "it is the level's";
    EXPECT_EQ(Game::Global::Instance()->GetComponentInChildren<Game::CursorController>(true), nullptr)
        << "the global object has none of its own";

    EXPECT_TRUE(Engine::SystemCursor::IsVisible());
    EXPECT_FALSE(view->enabled());
    ASSERT_TRUE(view->canvas);
    EXPECT_FALSE(view->canvas->enabled());
    auto* mask = cursor->gameObject().GetComponentInChildren<Game::CursorMask>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->gameObject().activeSelf()) << "no mask with touch, even in a level";
    for (const auto& picture : view->cursorViewData) EXPECT_TRUE(picture.sprite) << "the pictures load";

    const Engine::Vec2 screen{900, 200};
    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, screen);
    Frame();
    const Engine::Vec2 world = Engine::Camera::Main()->ScreenToWorldPoint({screen, 0}).xy();
    EXPECT_NEAR(cursor->Position().x, world.x, 1e-3f);
    EXPECT_NEAR(cursor->Position().y, world.y, 1e-3f);
    EXPECT_EQ(input->CursorWorldPosition(), cursor->Position());
    script().Finger(Now() + 1, 0, Engine::TouchPhase::Up, screen);
    Frames(4);
}

}  // namespace
