// The settings toggle: the "Pause" action opens the settings view and closes it again, and a
// destroyed toggle stops listening.
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "core/widgets/SettingsMenuController.h"
#include "engine/object/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/canvasviews/ViewsRig.h"
#include "foundation/utils/ServiceLocator.h"

namespace {

// Plays scripted key presses through the input system and checks which view the rig shows. The
// Global object with its input controller has to exist before the toggle is activated, and the
// toggle gets its view while still inactive. Pressing the key from Menu leads to Settings and
// pressing it again leads back; once the toggle is destroyed, the same key changes nothing.
TEST(SettingsToggleTest, PauseOpensAndClosesTheSettingsView) {
    ViewsTesting::ViewsRig rig;
    rig.world.resources().Register("Global", [](Engine::GameObject& root) {
        root.AddComponent<Game::Global>();
        auto* locator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
        root.GetComponent<Game::Global>()->serviceLocator = locator;
        Engine::GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
    });
    Engine::InstantiateResource("Global");
    ASSERT_NE(Game::Global::Get<Game::InputController>(), nullptr);

    rig.AddView("Menu", {"red"}, false);
    auto* settingsView = rig.AddView("Settings", {"blue"});
    auto* toggleGo = Engine::GameObject::Create("SettingsToggle");
    toggleGo->SetActive(false);
    toggleGo->AddComponent<Game::SettingsMenuController>()->view = settingsView;
    toggleGo->SetActive(true);
    rig.Start();
    ASSERT_EQ(rig.Shown(), "Menu");

    const auto pause = [&rig] {
        // Script entries are tied to absolute frame numbers, so they are placed after the current
        // frame: down in the next one, up in the one after. The release lets the next call count
        // as a new press.
        const auto now = rig.world.clock().frameCount;
        Engine::InputSystem::Current().script().Key(now + 1, SDL_SCANCODE_F10, true).Key(now + 2, SDL_SCANCODE_F10, false);
        rig.Wait(1);
    };
    pause();
    EXPECT_EQ(rig.Shown(), "Settings");
    pause();
    EXPECT_EQ(rig.Shown(), "Menu");

    Engine::Destroy(toggleGo);
    // A frame passes so the destroyed toggle is gone before the key is pressed. If it still
    // listened, Settings would open.
    rig.Step();
    pause();
    EXPECT_EQ(rig.Shown(), "Menu");
}

}  // namespace
