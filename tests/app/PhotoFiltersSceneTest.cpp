// Colour filters and the magnifier in the real level scene: a level's filter is on the camera
// once the level is built, every filter of the pack drawn over one level for a look by eye, and
// the magnifier switched on from the heads-up button and dragged by a finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "level/filters/MagnifyGlass.h"
#include "level/filters/MagnifyGlassEnableButton.h"
#include "level/filters/MagnifyGlassMask.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "level/loading/LevelLoader.h"
#include "tests/app/GameSceneFixture.h"
#include "world/grabbing/Grabber.h"

namespace {

using Game::PhotoFilters::PhotoFiltersDatabase;

// Both tests wait for one ready state through Open, then act on the running scene and read the
// outcome from the camera and the scene's objects. The filter test swaps the main camera's colour
// lookup for each database entry in turn and saves a picture of it. The magnifier test plans
// finger events for coming frames, steps the frames that deliver them, then compares positions in
// screen pixels.
class PhotoFiltersScene : public GameSceneFixture {
protected:
    // Ready means a loader that has finished and a grabber with grabbing active. Both pointers are
    // checked first, so the condition can be asked before either object exists.
    bool Open(const std::string& level) {
        return StartGameInLevel(level, [] {
            const auto* loader = Game::LevelEditor::LevelLoader::Instance();
            const Game::Grabber* grabber = Game::Grabber::Instance();
            return loader && !loader->IsLoading() && grabber && grabber->IsGrabbingActive();
        });
    }
};

TEST_F(PhotoFiltersScene, TheLevelsFilterIsOnTheCameraAndEveryFilterShowsOverALevel) {
    ASSERT_TRUE(Open("Beach_02")) << "the level scene did not open";
    const auto database = PhotoFiltersDatabase::LoadDefault();
    ASSERT_TRUE(database);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->colorLookup(), nullptr) << "Beach_02 carries the warm filter";
    // The camera holds just a lookup, so it is turned back into its database entry and compared
    // with the entry found by name.
    EXPECT_EQ(database->Get(camera->colorLookup().get()), database->Get(std::string("Warm")));

    for (const auto& filter : database->Filters()) {
        SCOPED_TRACE(filter.name);
        if (filter.HasLut()) {
            ASSERT_TRUE(camera->SetColorLookup(filter.Lut()));
        } else {
            // Without this, a filter that has no lookup would be pictured under the one left by
            // the previous pass.
            camera->ClearColorLookup();
        }
        Frames(2);
        Shot("filter_" + filter.name + ".png");
    }
}

TEST_F(PhotoFiltersScene, TheMagnifierComesOnInTheMiddleAndAFingerDragsIt) {
    ASSERT_TRUE(Open("Forest_01")) << "the level scene did not open";
    Game::UI::Misc::MagnifyGlassEnableButton* toggle = nullptr;
    for (auto* button : Engine::FindObjectsOfType<Game::UI::Misc::MagnifyGlassEnableButton>()) toggle = button;
    ASSERT_NE(toggle, nullptr);
    Engine::GameObject* lens = toggle->magnifyGlass.Get();
    ASSERT_NE(lens, nullptr);
    // The lens must start switched off, or the check after the tap would prove nothing.
    EXPECT_FALSE(lens->activeSelf());

    // The button's position serves directly as a touch point, while the lens has to go through
    // WorldToScreenPoint.
    const Engine::Vec2 button = toggle->transform().position().xy();
    // Down comes at frame 1 and up at frame 3, so the six frames stepped next cover the whole tap.
    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, button);
    script().Finger(Now() + 3, 0, Engine::TouchPhase::Up, button);
    Frames(6);
    ASSERT_TRUE(lens->activeSelf()) << "the button switched the lens on";
    Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vec2 middle{kWidth * 0.5f, kHeight * 0.5f};
    Engine::Vec2 onScreen = camera->WorldToScreenPoint(lens->transform().position()).xy();
    EXPECT_NEAR(onScreen.x, middle.x, 1.0f);
    EXPECT_NEAR(onScreen.y, middle.y, 1.0f);

    // A finger on the lens carries the lens, not the item under it nor the view.
    const Engine::Vec3 cameraBefore = camera->transform().position();
    const Engine::Vec2 to = middle + Engine::Vec2{-260, 90};
    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, middle);
    // The moves fall on frames 4, 7, 10, 13, 16 and 19. At step 3 the finger is halfway, offset by
    // (-130, 45) from the middle.
    for (int step = 1; step <= 6; ++step)
        script().Finger(Now() + 1 + step * 3, 0, Engine::TouchPhase::Move, middle + (to - middle) * (step / 6.0f));
    script().Finger(Now() + 24, 0, Engine::TouchPhase::Up, to);
    // These 22 frames end before the lift at frame 24; the six frames after the loop deliver it.
    for (int i = 0; i < 22; ++i) {
        Frame();
        EXPECT_FALSE(Game::Grabber::Instance()->IsGrabbing());
    }
    Frames(6);
    onScreen = camera->WorldToScreenPoint(lens->transform().position()).xy();
    EXPECT_NEAR(onScreen.x, to.x, 2.0f);
    EXPECT_NEAR(onScreen.y, to.y, 2.0f);
    EXPECT_NEAR(camera->transform().position().x, cameraBefore.x, 1e-4f) << "the view stayed";
    const auto* mask = Game::Scripts::Utils::MagnifyGlassMask::Instance();
    ASSERT_NE(mask, nullptr);
    // The mask is a separate object and has to travel with the lens.
    EXPECT_NEAR(mask->transform().position().x, lens->transform().position().x, 1e-4f);
    Shot("magnifier_in_level.png");
}

}  // namespace
