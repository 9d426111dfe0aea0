// The main menu as a player meets it with a keyboard, a gamepad or a mouse, on the real
// start-up path: focus stays inside what is open, the focused control is framed, Return /
// Space / pad A press it, Escape / pad B go back, and every button clicks.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/localization/LocalizedText.h"
#include "core/widgets/SliderValueLabel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "core/localization/VennickLocalization.h"
#include "engine/gfx/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "foundation/canvasviews/View.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/objectives/LevelSelectedView.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "tests/app/GameSceneFixture.h"
#include "world/cursor/CursorTemplates.h"
#include "tests/support/HeadlessDevice.h"

namespace {

using Engine::GameObject;
using Game::UI::LevelSelector::LevelSelectedView;
using Game::UI::MainMenu::DisplayZonesController;

class MenuUsabilityTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(StartGameIn("MainMenu_Landscape",
                                [] { return Engine::FindObjectOfType<DisplayZonesController>() != nullptr; }));
        map_ = Engine::FindObjectOfType<DisplayZonesController>();
        Frames(120);  // the map's first refresh and the views settled
    }

    // ---- input, on the path the window's own events take ----

    void Key(SDL_Scancode key, Uint16 mods = KMOD_NONE) {
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = Engine::ScriptedInput::KeycodeOf(key);
            e.key.keysym.mod = mods;
            script().RawEvent(Now() + (down ? 1 : 2), e);
        }
        Frames(3);
    }
    void Pad(Engine::GamepadButton button) {
        if (!padConnected_) {
            script().ConnectGamepad(Now() + 1, 0);
            Frames(1);
            padConnected_ = true;
        }
        script().PadButton(Now() + 1, 0, button, true).PadButton(Now() + 2, 0, button, false);
        Frames(3);
    }
    // Moves the mouse onto the middle of the object, presses and lets go there.
    void Click(GameObject* go) {
        ASSERT_NE(go, nullptr);
        const Engine::Rect r = go->GetComponent<Engine::RectTransform>()->WorldRect();
        const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        script().MouseMove(Now() + 1, at).MouseButton(Now() + 2, at, true).MouseButton(Now() + 3, at, false);
        Frames(4);
    }
    void Click(const std::string& name) { Click(Engine::FindGameObject(name)); }

    // ---- what the player sees ----

    static GameObject* Focused() { return Engine::EventSystem::Current().currentSelectedGameObject(); }
    // A control's name as a player would tell it: the sliders by their row.
    static std::string NameOf(const GameObject* go) {
        if (!go) return "(nothing)";
        if (go->GetName() == "Slider" && go->parentObject()) return go->parentObject()->GetName() + " Slider";
        return go->GetName();
    }
    static Quellis::CanvasViews::View* ViewNamed(const std::string& name) {
        for (auto* view : Engine::FindObjectsOfType<Quellis::CanvasViews::View>(true))
            if (view->gameObject().GetName() == name) return view;
        return nullptr;
    }
    static bool ViewOpen(const std::string& name) {
        const auto* view = ViewNamed(name);
        return view && view->IsVisible();
    }
    static bool PopupOpen() { return LevelSelectedView::IsActive(); }

    // ---- the places a player can be ----

    void OpenView(const std::string& button) {
        Click(button);
        Frames(30);  // the view fades in
    }
    void OpenPopup() {
        auto* marker = map_->CurrentZone()->firstLevelButton.Get();
        ASSERT_NE(marker, nullptr);
        marker->Select();
        Frames(60);
        ASSERT_TRUE(PopupOpen());
    }
    // The map paged to its second zone with every zone open: both arrows can be used.
    void PageToSecondZone() {
        auto* objectives = Game::LevelObjectives::LevelObjectivesController::Find();
        ASSERT_NE(objectives, nullptr);
        objectives->ForceUnlockAll(true);
        map_->RefreshZones();
        map_->Next();
        Frames(150);
        ASSERT_EQ(map_->CurrentZoneIndex(), 1);
    }

    // Closes whatever is open.
    void BackToTheMap() {
        if (ViewOpen("Settings")) Click("Settings Back");
        if (ViewOpen("Languages")) Click("Back");
        if (PopupOpen()) LevelSelectedView::Instance()->Close();
        Frames(30);
    }

    // Every control focus meets while a player presses `presses` keys, pad buttons.
    std::set<std::string> Walk(int presses) {
        std::set<std::string> met;
        const auto note = [&] { met.insert(NameOf(Focused())); };
        for (int i = 0; i < presses; ++i) Key(SDL_SCANCODE_TAB), note();
        for (int i = 0; i < presses; ++i) Key(SDL_SCANCODE_TAB, KMOD_LSHIFT), note();
        for (const SDL_Scancode arrow : {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT})
            for (int i = 0; i < presses; ++i) Key(arrow), note();
        using B = Engine::GamepadButton;
        for (const B dpad : {B::DpadUp, B::DpadLeft, B::DpadDown, B::DpadRight})
            for (int i = 0; i < presses; ++i) Pad(dpad), note();
        return met;
    }
    // Tabs until the named control has the focus.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 12; ++i) {
            if (NameOf(Focused()) == name) return true;
            Key(SDL_SCANCODE_TAB);
        }
        return NameOf(Focused()) == name;
    }

    // Times "UI_Click" was started since the world began.
    static int Clicks() {
        int n = 0;
        for (const auto& play : Engine::AudioSystem::Current().History())
            n += play.clip.find("UI_Click") != std::string::npos;
        return n;
    }

    DisplayZonesController* map_ = nullptr;
    bool padConnected_ = false;
    Engine::LogCapture log_;
};

// Where the player is, how they get there, and the only controls keys and the pad may reach.
struct Place {
    const char* name;
    std::function<void()> open;
    std::set<std::string> controls;
};

// Tab, Shift+Tab, the arrows and the d-pad reach every control of the open view or window
// and nothing behind it (dimmed) or hidden in it (the language buttons' model).
TEST_F(MenuUsabilityTest, KeysAndThePadStayInsideWhatIsOpen) {
    const Place places[] = {
        {"Settings", [this] { OpenView("Settings Button"); },
         {"Music Slider", "Effects Slider", "Cursor Speed Slider", "Settings Back"}},
        {"Languages", [this] { OpenView("Languages Button"); }, {"Language en", "Language es", "Back"}},
        {"the level popup", [this] { OpenPopup(); }, {"Close", "ResetProgress", "Play"}},
        {"the map", [this] { PageToSecondZone(); },
         {"Zone Back Arrow", "Zone Next Arrow", "Languages Button", "Settings Button", "Quit Button"}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        place.open();
        const std::set<std::string> met = Walk(static_cast<int>(place.controls.size()) + 1);
        EXPECT_EQ(met, place.controls);
        BackToTheMap();
    }
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0);
}

// Return, Space and pad A press the focused control; Escape and pad B close what is open.
TEST_F(MenuUsabilityTest, TheFocusedControlIsPressedAndBackCloses) {
    using B = Engine::GamepadButton;
    struct Press {
        const char* name;
        std::function<void()> open;       // where the player is
        std::string control;              // focused with Tab
        std::function<void()> press;      // the key or pad button
        std::function<bool()> happened;   // what the press does
    };
    const auto key = [this](SDL_Scancode k) { return [this, k] { Key(k); }; };
    const auto pad = [this](B b) { return [this, b] { Pad(b); }; };
    const Press presses[] = {
        {"Return on Settings opens it", [] {}, "Settings Button", key(SDL_SCANCODE_RETURN),
         [] { return ViewOpen("Settings"); }},
        {"Space on Languages opens it", [] {}, "Languages Button", key(SDL_SCANCODE_SPACE),
         [] { return ViewOpen("Languages"); }},
        {"pad A on a language takes it", [this] { OpenView("Languages Button"); }, "Language es", pad(B::Confirm),
         [] { return Project::Localization::VennickLocalization::CurrentLanguageCode() == "es" && !ViewOpen("Languages"); }},
        {"Space on Back closes Settings", [this] { OpenView("Settings Button"); }, "Settings Back",
         key(SDL_SCANCODE_SPACE), [] { return !ViewOpen("Settings"); }},
        {"Escape closes Settings", [this] { OpenView("Settings Button"); }, "Music Slider", key(SDL_SCANCODE_ESCAPE),
         [] { return !ViewOpen("Settings"); }},
        {"pad B closes Languages", [this] { OpenView("Languages Button"); }, "Language en", pad(B::Cancel),
         [] { return !ViewOpen("Languages"); }},
        {"Return on the popup's close closes it", [this] { OpenPopup(); }, "Close", key(SDL_SCANCODE_RETURN),
         [] { return !PopupOpen(); }},
        {"Escape closes the popup", [this] { OpenPopup(); }, "Play", key(SDL_SCANCODE_ESCAPE),
         [] { return !PopupOpen(); }},
        {"pad B closes the popup", [this] { OpenPopup(); }, "ResetProgress", pad(B::Cancel),
         [] { return !PopupOpen(); }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        p.open();
        ASSERT_TRUE(TabTo(p.control)) << "focus is on " << NameOf(Focused());
        EXPECT_FALSE(p.happened());
        p.press();
        Frames(30);
        EXPECT_TRUE(p.happened());
        BackToTheMap();
    }
    EXPECT_FALSE(Engine::World::Current().QuitRequested());
}

// Every button of the menu, its views and the map plays the click, pressed by mouse or key.
TEST_F(MenuUsabilityTest, EveryButtonClicks) {
    struct Step {
        const char* name;
        std::function<void()> before;  // makes the button usable
        std::function<void()> press;   // empty: a click on the named button
    };
    const auto none = [] {};
    const Step steps[] = {
        {"Settings Button", none, {}},
        {"Settings Back", none, {}},
        {"Settings Button by Return", [this] { ASSERT_TRUE(TabTo("Settings Button")); }, [this] { Key(SDL_SCANCODE_RETURN); }},
        {"Settings Back by Escape", none, [this] { Key(SDL_SCANCODE_ESCAPE); }},
        {"Languages Button", none, {}},
        {"Back", none, {}},
        {"Language es", [this] { Click("Languages Button"); }, {}},
        {"Zone Next Arrow", [this] {
             Game::LevelObjectives::LevelObjectivesController::Find()->ForceUnlockAll(true);
             map_->RefreshZones();
         }, {}},
        {"Zone Back Arrow", [this] { Frames(120); }, {}},
        {"Close", [this] { OpenPopup(); }, {}},
        {"ResetProgress", [this] { OpenPopup(); }, {}},
        {"Quit Button", [] { LevelSelectedView::Instance()->Close(); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        Frames(30);
        const int before = Clicks();
        if (step.press)
            step.press();
        else
            Click(step.name);
        EXPECT_EQ(Clicks(), before + 1);
    }
    EXPECT_TRUE(Engine::World::Current().QuitRequested());
}

// The frame marks the focused control of every kind on the menu; the pictures go to the
// tests' output.
TEST_F(MenuUsabilityTest, TheFocusFrameShowsAroundEveryKindOfControl) {
    struct Kind {
        const char* name;
        std::function<void()> open;
        const char* control;
        const char* picture;
    };
    const Kind kinds[] = {
        {"a menu button", [] {}, "Settings Button", "menu-focus-button.png"},
        {"a slider", [this] { OpenView("Settings Button"); }, "Effects Slider", "menu-focus-slider.png"},
        {"a language button", [this] { OpenView("Languages Button"); }, "Language es", "menu-focus-language.png"},
        {"a popup button", [this] { OpenPopup(); }, "Play", "menu-focus-popup.png"},
        {"a zone arrow", [this] { PageToSecondZone(); }, "Zone Next Arrow", "menu-focus-arrow.png"},
    };
    const Engine::FocusFrame& frame = Engine::EventSystem::Current().focusFrame();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.open();
        ASSERT_TRUE(TabTo(kind.control)) << "focus is on " << NameOf(Focused());
        Frames(2);
        ASSERT_TRUE(frame.shown());
        const Engine::Rect control = Focused()->GetComponent<Engine::RectTransform>()->WorldRect();
        const Engine::Rect framed = frame.framed();
        EXPECT_NEAR(framed.x, control.x, 1.0f);
        EXPECT_NEAR(framed.y, control.y, 1.0f);
        EXPECT_NEAR(framed.width, control.width, 1.0f);
        EXPECT_NEAR(framed.height, control.height, 1.0f);
        // The bright line shows above the control's middle (nothing drawn over it).
        const auto picture = Shot(kind.picture);
        const int x = static_cast<int>(control.x + control.width / 2);
        const int y = kHeight - static_cast<int>(control.y + control.height + Engine::FocusFrame::kGap +
                                                 Engine::FocusFrame::kThickness / 2);
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        EXPECT_GT(picture.pixels[i], 230);
        EXPECT_GT(picture.pixels[i + 1], 170);
        EXPECT_LT(picture.pixels[i + 2], 90);

        script().MouseButton(Now() + 1, {10, 10}, true).MouseButton(Now() + 2, {10, 10}, false);
        Frames(3);
        EXPECT_FALSE(frame.shown()) << "a pointer took over";
        BackToTheMap();
    }
}

// Each setting's slider shows its value beside it, and keeps showing it as keys move it.
TEST_F(MenuUsabilityTest, TheSettingsSlidersShowTheirValue) {
    OpenView("Settings Button");
    std::set<std::string> rows;
    for (Game::SliderValueLabel* shown : Engine::FindObjectsOfType<Game::SliderValueLabel>()) {
        const std::string row = shown->gameObject().parentObject()->GetName();
        SCOPED_TRACE(row);
        rows.insert(row);
        Engine::Slider* slider = shown->slider.Get();
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(shown->label->text(), Game::SliderValueLabel::Format(slider->normalizedValue()));
        ASSERT_TRUE(TabTo(row + " Slider"));
        const float before = slider->normalizedValue();
        Key(before < 0.5f ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
        Frames(2);
        EXPECT_NE(slider->normalizedValue(), before);
        EXPECT_EQ(shown->label->text(), Game::SliderValueLabel::Format(slider->normalizedValue()));
    }
    EXPECT_EQ(rows, (std::set<std::string>{"Music", "Effects", "Cursor Speed"}));
}

// The menu on a window resized from the smallest the game allows to 4K, upright included.
// The suite's window is opened the way the game opens its own (the same minimum size).
class MenuLayoutTest : public MenuUsabilityTest {
protected:
    static constexpr float kMarkerReach = 0.6f;  // world units: the radius a marker takes taps in

    static void SetUpTestSuite() { device_ = Open(kWidth, kHeight); }

    static Engine::Gfx::GraphicsDevice* Open(int width, int height) {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        const Engine::AppOptions game;
        Engine::Gfx::DeviceOptions options;
        options.title = "menu layout";
        options.width = width;
        options.height = height;
        options.minWidth = game.minWidth;
        options.minHeight = game.minHeight;
        options.hidden = true;
        options.vsync = false;
        return Engine::Gfx::GraphicsDevice::Create(options).release();
    }
    // The game started again on a window opened at this size. (The offscreen driver keeps a
    // resized window's drawing surface at its first size, so pictures need a new window.)
    void RestartAt(int width, int height) {
        world_.reset();
        TestSupport::CloseHiddenDevice(device_);
        device_ = Open(width, height);
        ASSERT_NE(device_, nullptr);
        world_ = std::make_unique<Engine::World>();
        padConnected_ = false;
        ASSERT_TRUE(StartGameIn("MainMenu_Landscape",
                                [] { return Engine::FindObjectOfType<DisplayZonesController>() != nullptr; }));
        map_ = Engine::FindObjectOfType<DisplayZonesController>();
        Frames(60);
    }

    void TearDown() override {
        MenuUsabilityTest::TearDown();
        if (device_ && (Engine::Screen::width() != kWidth || Engine::Screen::height() != kHeight)) {
            TestSupport::CloseHiddenDevice(device_);  // the next case expects the suite's size
            device_ = Open(kWidth, kHeight);
        }
    }

    void Resize(int width, int height) {
        SDL_SetWindowSize(device_->Window(), width, height);
        Frames(3);  // the canvases take the new size
    }
    // The screen now at its own size, also written to the tests' output.
    static Engine::Gfx::ImageRGBA ShotAtScreenSize(const std::string& file) {
        device_->BindDefaultTarget();
        const int w = Engine::Screen::width(), h = Engine::Screen::height();
        Engine::Gfx::ImageRGBA picture{w, h, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, w, h, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }

    // Drawn over the screen: active, on an enabled overlay canvas all the way up, not faded
    // out. (The markers' labels stand in the map's world, each zone in its place.)
    bool Drawn(const Engine::Component& c) const {
        if (!c.isActiveAndEnabled() || Engine::CanvasGroup::AlphaAt(c.gameObject()) < 0.01f) return false;
        const auto* rt = c.GetComponent<Engine::RectTransform>();
        const Engine::Canvas* root = rt ? rt->rootCanvas() : nullptr;
        if (!root || root->renderMode() != Engine::CanvasRenderMode::ScreenSpaceOverlay || root->DrawingCamera())
            return false;
        if (!OfTheShownZone(c.gameObject())) return false;
        for (const GameObject* go = &c.gameObject(); go; go = go->parentObject())
            if (const auto* canvas = go->GetComponent<Engine::Canvas>(); canvas && !canvas->enabled()) return false;
        return true;
    }
    // A marker's badge follows its marker on the map: it is on the screen when its zone is.
    bool OfTheShownZone(const GameObject& go) const {
        for (const GameObject* at = &go; at; at = at->parentObject())
            if (const auto* marker = at->GetComponent<Game::UI::LevelSelector::LevelButton>()) {
                const auto& shown = map_->CurrentZone()->levelButtons;
                return std::any_of(shown.begin(), shown.end(), [&](const auto& m) { return m.Get() == marker; });
            }
        return true;
    }
    // What an element belongs to: the view or popup it is part of, else the map.
    static const GameObject* LayerOf(const GameObject& go) {
        for (const GameObject* at = &go; at; at = at->parentObject())
            if (at->GetComponent<Quellis::CanvasViews::View>() || at->GetComponent<LevelSelectedView>()) return at;
        return nullptr;
    }
    static std::string PathOf(const GameObject* go) {
        std::string path;
        for (; go; go = go->parentObject()) path = "/" + go->GetName() + path;
        return path;
    }
    static bool Related(const GameObject& a, const GameObject& b) {
        for (const GameObject* at = &a; at; at = at->parentObject())
            if (at == &b) return true;
        for (const GameObject* at = &b; at; at = at->parentObject())
            if (at == &a) return true;
        return false;
    }

    // Every control and label shown lies whole on the screen, every label's text fits its
    // rectangle, and no two of the same view cover each other; the map's markers are on it.
    void ExpectNothingCutOff() {
        const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
        struct Element {
            const GameObject* go;
            Engine::Rect rect;
        };
        std::vector<Element> shown;
        const auto onScreen = [&](const GameObject& go, const Engine::Rect& r) {
            EXPECT_GE(r.x, -0.5f) << PathOf(&go);
            EXPECT_GE(r.y, -0.5f) << PathOf(&go);
            EXPECT_LE(r.x + r.width, w + 0.5f) << PathOf(&go);
            EXPECT_LE(r.y + r.height, h + 0.5f) << PathOf(&go);
        };
        for (Engine::Selectable* control : Engine::FindObjectsOfType<Engine::Selectable>()) {
            if (!Drawn(*control)) continue;
            const Engine::Rect r = control->GetComponent<Engine::RectTransform>()->WorldRect();
            onScreen(control->gameObject(), r);
            if (control->IsInteractable()) shown.push_back({&control->gameObject(), r});
        }
        for (Engine::Text* label : Engine::FindObjectsOfType<Engine::Text>()) {
            if (!Drawn(*label) || label->text().empty()) continue;
            const auto* rt = label->GetComponent<Engine::RectTransform>();
            const Engine::Rect r = rt->WorldRect();
            onScreen(label->gameObject(), r);
            const Engine::Vec2 room = rt->size(), text = label->PreferredSize();
            EXPECT_LE(text.x, room.x + 1) << PathOf(&label->gameObject()) << " \"" << label->text() << "\"";
            EXPECT_LE(text.y, room.y + 1) << PathOf(&label->gameObject()) << " \"" << label->text() << "\"";
            shown.push_back({&label->gameObject(), r});
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Element &a = shown[i], &b = shown[j];
                if (LayerOf(*a.go) != LayerOf(*b.go) || Related(*a.go, *b.go)) continue;
                const bool apart = a.rect.x + a.rect.width <= b.rect.x + 0.5f || b.rect.x + b.rect.width <= a.rect.x + 0.5f ||
                                   a.rect.y + a.rect.height <= b.rect.y + 0.5f || b.rect.y + b.rect.height <= a.rect.y + 0.5f;
                EXPECT_TRUE(apart) << PathOf(a.go) << " and " << PathOf(b.go) << " overlap";
            }
        // An open view or popup dims everything behind it: nothing but the focus frame and the
        // pointer is drawn over it.
        const GameObject* open = nullptr;
        for (const char* name : {"Settings", "Languages"})
            if (ViewOpen(name)) open = &ViewNamed(name)->gameObject();
        if (PopupOpen()) open = &LevelSelectedView::Instance()->gameObject();
        if (open) {
            const int openOrder = open->GetComponent<Engine::RectTransform>()->rootCanvas()->sortingOrder();
            const Engine::GameObject* frame = Engine::EventSystem::Current().focusFrame().root();
            for (Engine::Graphic* graphic : Engine::FindObjectsOfType<Engine::Graphic>()) {
                if (!Drawn(*graphic) || graphic->color().a <= 0) continue;
                const Engine::Canvas* root = graphic->GetComponent<Engine::RectTransform>()->rootCanvas();
                if (root->sortingOrder() <= openOrder || (frame && Related(root->gameObject(), *frame)) ||
                    root->sortingOrder() >= Game::CursorTemplates::kCanvasSortingOrder)
                    continue;
                ADD_FAILURE() << PathOf(&graphic->gameObject()) << " is drawn over the open " << open->GetName();
            }
        }
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The markers are on the screen, and none under a paging arrow (a tap there would page).
        const float pixelsPerUnit = h / (2 * camera->orthographicSize());
        for (const auto& marker : map_->CurrentZone()->levelButtons) {
            const Engine::Vec3 p = camera->WorldToScreenPoint(marker->transform().position());
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, w);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, h);
            for (const char* arrow : {"Zone Back Arrow", "Zone Next Arrow"}) {
                const GameObject* go = Engine::FindGameObject(arrow);
                ASSERT_NE(go, nullptr);
                Engine::Rect r = go->GetComponent<Engine::RectTransform>()->WorldRect();
                const float reach = kMarkerReach * pixelsPerUnit;
                const bool clear = p.x + reach <= r.x || p.x - reach >= r.x + r.width || p.y + reach <= r.y ||
                                   p.y - reach >= r.y + r.height;
                EXPECT_TRUE(clear) << marker->gameObject().GetName() << " under " << arrow;
            }
        }
    }
};

// Opened at each size, in each language: the map closed, Settings open, Languages open.
// 3840 x 2160 is drawn by the software renderer as it is.
TEST_F(MenuLayoutTest, NothingIsCutOffFromTheSmallestWindowTo4K) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{640, 360}, {1280, 720}, {3840, 2160}, {720, 1280}, {1024, 768}, {640, 1386}};
    for (const Size& size : sizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(where);
        RestartAt(size.width, size.height);
        ASSERT_EQ(Engine::Screen::width(), size.width);
        ASSERT_EQ(Engine::Screen::height(), size.height);
        for (const char* language : {"en", "es"}) {
            SCOPED_TRACE(language);
            Project::Localization::VennickLocalization::SetCurrentLanguage(language);
            Project::Localization::VennickLocalization::ExecuteOnLanguageChangedEvent();
            Frames(2);
            const std::string file = std::string("menu-") + language + "-" + where;
            {
                SCOPED_TRACE("the map");
                ExpectNothingCutOff();
                ShotAtScreenSize(file + ".png");
            }
            for (const auto& [button, view] :
                 {std::pair{"Settings Button", "Settings"}, std::pair{"Languages Button", "Languages"}}) {
                SCOPED_TRACE(view);
                OpenView(button);
                ASSERT_TRUE(ViewOpen(view));
                ExpectNothingCutOff();
                ShotAtScreenSize(file + "-" + view + ".png");
                Key(SDL_SCANCODE_ESCAPE);
                Frames(30);
                ASSERT_FALSE(ViewOpen(view));
            }
        }
    }
}

// A window resized while the menu shows (a turned phone, a dragged edge) lays the menu out
// again at once: the map's camera, the views and the buttons follow.
TEST_F(MenuLayoutTest, AResizedWindowLaysTheMenuOutAgain) {
    struct Size {
        int width, height;
    };
    for (const Size& size : {Size{640, 1386}, Size{3840, 2160}, Size{720, 1280}, Size{640, 360}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Resize(size.width, size.height);
        ASSERT_EQ(Engine::Screen::width(), size.width);
        ExpectNothingCutOff();
        OpenView("Settings Button");
        ExpectNothingCutOff();
        Key(SDL_SCANCODE_ESCAPE);
        Frames(30);
    }
}

// The window cannot be made smaller than the game's minimum; the menu then fills it.
TEST_F(MenuLayoutTest, TheWindowStopsAtItsMinimumSize) {
    const Engine::AppOptions game;
    EXPECT_EQ(game.minWidth, 640);
    EXPECT_EQ(game.minHeight, 360);
    Resize(320, 180);
    EXPECT_EQ(Engine::Screen::width(), 640);
    EXPECT_EQ(Engine::Screen::height(), 360);
}

}  // namespace
