/*
 * Drives the main menu scene with synthetic SDL mouse events and checks language switching, the
 * settings view, the menu covering the screen behind it, and the quit button. The fixture loads
 * the scene directly instead of starting the whole game, so it installs the language preference,
 * scene registrations and sound services itself. Tests alternate Click, which acts at once through
 * the event system, with Steps, which lets views animate; they then read labels, view visibility,
 * focus and the world's quit flag. Each case gets the base fixture's fresh world and save folder,
 * so a language chosen in one does not reach the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/audio/AudioServices.h"
#include "core/localization/LanguagePreference.h"
#include "core/localization/LanguagesMenuController.h"
#include "core/localization/LocalizedText.h"
#include "core/preferences/SerializablePreferences.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/canvasviews/View.h"
#include "foundation/pooling/PoolManager.h"
#include "tests/app/GameSceneFixture.h"
#include "world/zones/ZoneBackdrops.h"

namespace {

using Engine::GameObject;
using Project::Localization::LocalizedText;
using Prefs = Project::SavingSystem::SerializablePreferences;

// The real scene on a hidden 1280 x 720 window with the game's sound services, driven by mouse
// events on the path the window's own events take.
class MainMenuTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // GTEST_SKIP in the base only returns from the base's own SetUp, so without this check the
        // rest would run with no device and no world.
        if (IsSkipped()) return;
        Project::Localization::LanguagePreference::Install();
        // Scenes and backdrops must be registered before LoadScene. If the load fails, the fatal
        // assertion ends SetUp and googletest does not run the test body, though TearDown still
        // runs.
        App::RegisterGameScenes();
        Game::ZoneBackdrops::RegisterAll();  // the zone map stands on the zones' backdrops
        ASSERT_TRUE(Engine::SceneManager::Current().LoadScene("MainMenu_Landscape"));
        // The buttons click: the sound services of the game's global object.
        GameObject* sounds = GameObject::Create("Sounds");
        // Kept inactive while the pool manager and the audio services are added, and activated
        // only when both are on the object.
        sounds->SetActive(false);
        sounds->AddComponent<Quellis::Pooling::PoolManager>();
        Game::Audio::BuildAudioServices(*sounds);
        sounds->SetActive(true);
        Steps(2);
    }
    void TearDown() override {
        // The world and its labels go first, and the language preference is uninstalled after
        // them.
        GameSceneFixture::TearDown();
        Project::Localization::LanguagePreference::Uninstall();
    }

    // Steps are twice as long as the fixture's default frame: Steps(20) covers 20/30 s, about 0.67
    // s of game time, in only 20 frames.
    void Steps(int n) { Frames(n, 1.0f / 30); }
    static GameObject* Find(const std::string& name) {
        GameObject* go = Engine::FindGameObject(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // Moves the mouse onto the object's middle, presses and releases there.
    static void Click(const std::string& name) {
        GameObject* go = Find(name);
        // Find has already recorded a failure for a missing object, so returning here lets the
        // test report it instead of crashing on the null pointer.
        if (!go) return;
        const Engine::Rect r = go->GetComponent<Engine::RectTransform>()->WorldRect();
        const int x = static_cast<int>(r.x + r.width / 2);
        // UI rectangles count y from the bottom. With a height of 720, a rectangle at y 100 that
        // is 40 high has its middle at 120, which becomes 600 for SDL.
        const int y = Engine::Screen::height() - static_cast<int>(r.y + r.height / 2);  // SDL counts from the top
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Engine::EventSystem::Current().HandleSdlEvent(e);
        // Press and release are both handled before any frame is stepped, so whatever a test sees
        // right after Click happened inside these event calls.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e = SDL_Event{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            Engine::EventSystem::Current().HandleSdlEvent(e);
        }
    }
    // Every localised label of the scene that is up (a closed popup's labels catch up when it
    // opens), by its term key.
    static std::map<std::string, std::string> Labels() {
        std::map<std::string, std::string> labels;
        // The search takes in inactive objects too, hence the filter. Active labels sharing a key
        // collapse into one entry holding the last text read.
        for (LocalizedText* t : Engine::FindObjectsOfType<LocalizedText>(true))
            if (t->gameObject().activeInHierarchy()) labels[t->key] = t->label->text();
        return labels;
    }
    static std::vector<std::string> LanguageButtonLabels() {
        std::vector<std::string> out;
        auto* menu = Engine::FindObjectOfType<Project::UI::Menus::Languages::LanguagesMenuController>(true);
        if (!menu) return out;
        for (const auto& b : menu->languageButtons()) out.push_back(b->label->text());
        return out;
    }
    // Gives the first view whose object has exactly this name, or null when there is none.
    static Quellis::CanvasViews::View* ViewNamed(const std::string& name) {
        for (auto* view : Engine::FindObjectsOfType<Quellis::CanvasViews::View>(true))
            if (view->gameObject().GetName() == name) return view;
        return nullptr;
    }
    static Quellis::CanvasViews::View* LanguagesView() { return ViewNamed("Languages"); }

    // Built with the fixture object, before SetUp, so errors logged while the scene loads count as
    // well.
    Engine::LogCapture log_;
};

TEST_F(MainMenuTest, TheLanguagesMenuSwitchesEveryLabelAtOnce) {
    const std::map<std::string, std::string> english = {{"MENU_COMMON_GAME_TITLE", "Fairy Finds"},
                                                        {"MENU_COMMON_QUIT", "Quit"},
                                                        {"MENU_COMMON_LANGUAGES", "Languages"},
                                                        {"MENU_COMMON_CHOOSE_LANGUAGE", "Choose your language"},
                                                        {"MENU_COMMON_BACK", "Back"},
                                                        {"MENU_SETTINGS_TITLE", "Settings"},
                                                        {"MENU_SETTINGS_MUSIC", "Music"},
                                                        {"MENU_SETTINGS_EFFECTS", "Sound effects"},
                                                        {"MENU_SETTINGS_CURSOR_SPEED", "Cursor speed"}};
    const std::map<std::string, std::string> spanish = {{"MENU_COMMON_GAME_TITLE", "Fairy Finds"},
                                                        {"MENU_COMMON_QUIT", "Salir"},
                                                        {"MENU_COMMON_LANGUAGES", "Idiomas"},
                                                        {"MENU_COMMON_CHOOSE_LANGUAGE", "Elige tu idioma"},
                                                        {"MENU_COMMON_BACK", "Volver"},
                                                        {"MENU_SETTINGS_TITLE", "Ajustes"},
                                                        {"MENU_SETTINGS_MUSIC", "Música"},
                                                        {"MENU_SETTINGS_EFFECTS", "Efectos de sonido"},
                                                        {"MENU_SETTINGS_CURSOR_SPEED", "Velocidad del cursor"}};
    // The maps are compared whole, so a missing or an additional active label fails as surely as a
    // wrong text.
    EXPECT_EQ(Labels(), english);
    ASSERT_FALSE(LanguagesView()->IsVisible());

    Click("Languages Button");
    Steps(20);  // the view fades in
    ASSERT_TRUE(LanguagesView()->IsVisible());
    EXPECT_EQ(LanguageButtonLabels(), (std::vector<std::string>{"\u2713 English", "Español"})) << "the one in use is marked";
    // Opening the menu must put the focus on the button of the language in use.
    ASSERT_NE(Engine::EventSystem::Current().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(Engine::EventSystem::Current().currentSelectedGameObject()->GetName(), "Language en");

    Click("Language es");
    EXPECT_EQ(Labels(), spanish);  // in the same moment, before another frame
    EXPECT_EQ(LanguageButtonLabels(), (std::vector<std::string>{"English", "\u2713 Español"}));  // their own names
    EXPECT_FALSE(LanguagesView()->IsVisible());
    EXPECT_EQ(Prefs::Get(Project::Localization::LanguagePreference::preferenceKey, ""), "es");
    // Lets the closing view finish before the button behind it is clicked again.
    Steps(20);

    // Open again: Spanish is focused now; "Volver" closes and changes nothing.
    Click("Languages Button");
    Steps(20);
    ASSERT_TRUE(LanguagesView()->IsVisible());
    EXPECT_EQ(Engine::EventSystem::Current().currentSelectedGameObject()->GetName(), "Language es");
    Click("Back");
    EXPECT_FALSE(LanguagesView()->IsVisible());
    EXPECT_EQ(Labels(), spanish);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0);
}

TEST_F(MainMenuTest, TheSettingsViewOpensAndClosesLikeTheLanguages) {
    auto* settings = ViewNamed("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsVisible());
    Click("Settings Button");
    Steps(20);
    EXPECT_TRUE(settings->IsVisible());
    // Guards against one button opening both views.
    EXPECT_FALSE(LanguagesView()->IsVisible());
    EXPECT_NE(Find("SettingsView"), nullptr);
    Click("Settings Back");
    Steps(20);
    EXPECT_FALSE(settings->IsVisible());
}

// While the menu is open, the screen behind it takes no click.
TEST_F(MainMenuTest, TheOpenMenuCoversTheScreenBehind) {
    Click("Languages Button");
    Steps(20);
    auto& events = Engine::EventSystem::Current();
    const Engine::Rect r = Find("Languages Button")->GetComponent<Engine::RectTransform>()->WorldRect();
    // The raycast takes the rectangle's own bottom-up coordinates, so y is not flipped here as it
    // is in Click.
    const auto hits = events.RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_FALSE(hits.empty());
    EXPECT_NE(hits.front().gameObject->GetName(), "Languages Button");
}

}  // namespace

namespace {

// A player can leave the game from the menu.
TEST_F(MainMenuTest, TheQuitButtonAsksTheGameToQuit) {
    // Checked beforehand so that the flag seen after the click can only come from the click.
    EXPECT_FALSE(Engine::World::Current().QuitRequested());
    Click("Quit Button");
    EXPECT_TRUE(Engine::World::Current().QuitRequested());
}

}  // namespace
