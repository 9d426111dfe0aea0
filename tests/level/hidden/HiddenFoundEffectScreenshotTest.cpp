// The found effect over a real item, drawn headless at 1280x720 into the test output for a look
// by eye: golden stars thrown out around the cup a moment after its find.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "foundation/pooling/PoolManager.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "tests/world/WorldShotFixture.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Engine::Vec2;
using Game::Scripts::HiddenSystem::HiddenObjectsController;

// Builds a small forest scene, reports the cup as found straight to the controller with no touch
// input, and saves a picture some frames later. The assertions check only that the effect could
// start; how the stars look is left to the viewer.
class HiddenFoundEffectScreenshot : public WorldShotFixture {
protected:
    void SetUp() override {
        WorldShotFixture::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be checked again
        // here before anything is built.
        if (IsSkipped()) return;
        MakeCamera({0, 1.0f}, 2.5f, Engine::Color::FromBytes(142, 200, 104));
        Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
    }
    static void Shot(const std::string& file) { Picture(file); }
};

TEST_F(HiddenFoundEffectScreenshot, StarsBurstOverTheFoundCup) {
    Place("Forest_MossyRock", {-2.4f, 0.2f});
    Game::Entity* cup = Place("Forest_Teacup", {0.3f, 0.6f});
    Place("Forest_Fern", {2.6f, 0.4f});
    ASSERT_NE(cup, nullptr);
    HiddenObjectsController& controller = Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo();
    ASSERT_TRUE(controller.vfx);
    // Hiding goes by definition but finding by placed item, so the cup's definition is registered
    // before the cup itself is reported.
    controller.RegisterHiddenObject(cup->SharedDefinition());
    Frames(1);
    ASSERT_TRUE(controller.RegisterFoundEntity(*cup));
    // The picture depends on this count: fewer frames show the burst at an earlier stage.
    Frames(14);
    Shot("hidden_found_effect.png");
}

}  // namespace
