#include "app/scenes/MainMenuScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/templates/UiBuild.h"
#include "app/scenes/SettingsView.h"
#include "core/audio/MusicController.h"
#include "core/audio/OnClickAudioPlayer.h"
#include "core/clickers/WorldClicker.h"
#include "core/input/InputController.h"
#include "core/scenes/QuitGameButton.h"
#include "core/localization/LanguagesMenuController.h"
#include "core/startup/Global.h"
#include "core/localization/LocaleButton.h"
#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizedText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/canvasviews/AddViewButton.h"
#include "foundation/canvasviews/BackViewButton.h"
#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewAnimatedElement.h"
#include "foundation/canvasviews/ViewFadeAnimation.h"
#include "foundation/canvasviews/ViewsController.h"
#include "foundation/tagging/Taggable.h"
#include "meta/zonemap/ZoneMapBuilder.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorTemplates.h"
#include "world/daycycle/DayCycleSetup.h"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;
using Project::Localization::LocalizedText;

constexpr int kMenuCanvasOrder = 100;
constexpr const char* kLanguagesTag = "MainMenu_Languages";
constexpr const char* kSettingsTag = "MainMenu_Settings";
constexpr Color kInk(0.16f, 0.24f, 0.36f);
constexpr Color kButtonInk(1, 1, 1);

// A rounded piece of art, stretched by its corners only.
Engine::Image* RoundedImage(GameObject& on, const char* art, float border, Color tint = Color::White()) {
    auto* image = on.AddComponent<Engine::Image>();
    if (auto sprite = Engine::Sprite::Load(art)) {
        sprite->border = {border, border, border, border};
        image->SetSprite(sprite);
        image->SetType(Engine::Image::Type::Sliced);
    }
    image->SetColor(tint);
    return image;
}

// A label showing a Menu_Common term, kept in the current language.
Engine::Text* TermLabel(GameObject& parent, const char* key, int size, Color color) {
    GameObject* go = UiBuild::Rect("Label", parent.transform(), {0, 0}, {1, 1});
    Engine::Text* text = UiBuild::Label(*go, "", size, color, TextAnchor::MiddleCenter, true);
    text->SetRaycastTarget(false);
    auto* localized = go->AddComponent<LocalizedText>();
    localized->category = "Menu_Common";
    localized->key = key;
    localized->label = text;
    return text;
}

// A rounded button that clicks when pressed; its label goes on a child.
Engine::Button* RoundedButton(const std::string& name, Engine::Transform& parent, Vec2 anchor, Vec2 offsetMin,
                              Vec2 offsetMax, const char* art = "art/ui/main_menu_button.svg") {
    GameObject* go = UiBuild::Rect(name, parent, anchor, anchor, offsetMin, offsetMax);
    RoundedImage(*go, art, 44);
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<Game::Audio::OnClickAudioPlayer>();
    return button;
}

// Scales its rectangle down (never up) until all of it fits inside its parent with a margin
// around: a window laid out for a landscape screen stays whole on an upright phone, where the
// canvas is narrower than the window.
class FitInsideParent : public Engine::Component {
public:
    float margin = 30;

    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit() {
        const auto* own = GetComponent<Engine::RectTransform>();
        const Engine::Transform* parent = transform().parent();
        const auto* around = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (!own || !around) return;
        const Vec2 size = own->size(), room = around->size() - Vec2{2 * margin, 2 * margin};
        if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
        const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
        if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
    }
};

// The map's zone cameras drive it; the sky shows past the edges of the map.
Engine::GameObject* MainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    go->AddComponent<Engine::Camera>()->SetBackgroundColor(Color(0.5f, 0.78f, 0.97f));
    auto* brain = go->AddComponent<Engine::CameraBrain>();
    // Paging pans along the map; a marker's popup closes in a little quicker.
    brain->defaultBlend = {Engine::CameraBlendStyle::EaseInOut, 1.2f};
    return go;
}

// The pointer in the world, for the level markers; handed to the input service.
void WorldPointer() {
    if (!Game::Global::IsReady()) return;  // a menu started on its own has no input service
    GameObject* root = GameObject::Create("Cursor");
    Game::CursorController* cursor = Game::CursorTemplates::BuildWorldCursor(*root, nullptr);
    if (auto* input = Game::Global::Get<Game::InputController>()) input->cursorController = cursor;
    GameObject::Create("WorldClicker")->AddComponent<Game::WorldClicker>();
}

// The languages view: a dimmed screen with a window listing the languages, then "Back".
void BuildLanguagesView(GameObject& canvas) {
    GameObject* root = UiBuild::Rect("Languages", canvas.transform(), {0, 0}, {1, 1});
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Quellis::Tagging::Taggable>()->tags.selectedTags = {
        Engine::AssetRef<Quellis::Tagging::Tag>(kLanguagesTag)};
    root->AddComponent<Quellis::CanvasViews::ViewFadeAnimation>();
    root->AddComponent<Quellis::CanvasViews::ViewAnimatedElement>();

    // Over the whole screen, so nothing behind the menu takes a click while it is open.
    GameObject* dim = UiBuild::Rect("Dim", root->transform(), {0, 0}, {1, 1});
    dim->AddComponent<Engine::Image>()->SetSprite(Engine::Sprite::Load("art/ui/main_menu_dim.svg"));

    GameObject* window = UiBuild::Rect("Window", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-440, -300}, {440, 300});
    window->AddComponent<FitInsideParent>();
    RoundedImage(*window, "art/ui/main_menu_panel.svg", 48);
    GameObject* header = UiBuild::Rect("Header", window->transform(), {0, 1}, {1, 1}, {40, -140}, {-40, -30});
    TermLabel(*header, "MENU_COMMON_CHOOSE_LANGUAGE", 56, kInk);

    GameObject* list = UiBuild::Rect("Buttons", window->transform(), {0, 0}, {1, 1}, {80, 40}, {-80, -160});
    auto* layout = list->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->childControlWidth = true;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = true;
    layout->childForceExpandHeight = false;

    Engine::Button* back =
        RoundedButton("Back", list->transform(), {0.5f, 0.5f}, {-300, -55}, {300, 55}, "art/ui/main_menu_button_back.svg");
    TermLabel(back->gameObject(), "MENU_COMMON_BACK", 48, kButtonInk);
    back->gameObject().AddComponent<Quellis::CanvasViews::BackViewButton>();

    // Copied once per language when the menu starts; kept inactive itself.
    Engine::Button* model = RoundedButton("Language Button", root->transform(), {0.5f, 0.5f}, {-300, -55}, {300, 55});
    model->gameObject().SetActive(false);
    GameObject* modelLabel = UiBuild::Rect("Label", model->transform(), {0, 0}, {1, 1});
    auto* locale = model->gameObject().AddComponent<Project::UI::Menus::Languages::LocaleButton>();
    locale->label = UiBuild::Label(*modelLabel, "", 48, kButtonInk, TextAnchor::MiddleCenter, true);
    locale->label->SetRaycastTarget(false);

    auto* view = root->AddComponent<Quellis::CanvasViews::View>();
    view->backButton = back;
    auto* menu = root->AddComponent<Project::UI::Menus::Languages::LanguagesMenuController>();
    menu->localizationData.SetName(Project::Localization::LocalizationData::kDefaultName);
    menu->languageButtonTemplate = &model->gameObject();
    menu->languageButtonsParent = list;
    menu->backButton = back;
}

void BuildSettingsMenu(GameObject& canvas) {
    GameObject* root = UiBuild::Rect("Settings", canvas.transform(), {0, 0}, {1, 1});
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Quellis::Tagging::Taggable>()->tags.selectedTags = {
        Engine::AssetRef<Quellis::Tagging::Tag>(kSettingsTag)};
    root->AddComponent<Quellis::CanvasViews::ViewFadeAnimation>();
    root->AddComponent<Quellis::CanvasViews::ViewAnimatedElement>();

    GameObject* dim = UiBuild::Rect("Dim", root->transform(), {0, 0}, {1, 1});
    dim->AddComponent<Engine::Image>()->SetSprite(Engine::Sprite::Load("art/ui/main_menu_dim.svg"));
    // The panel and its back button below it, kept whole together, a little above the middle
    // so the back button stays clear of the menu's own buttons behind.
    GameObject* content = UiBuild::Rect("Settings Content", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {-650, -380}, {650, 500});
    content->AddComponent<FitInsideParent>();
    BuildSettingsView(content->transform());

    Engine::Button* back = RoundedButton("Settings Back", content->transform(), {0.5f, 0.5f}, {-300, -440},
                                         {300, -330}, "art/ui/main_menu_button_back.svg");
    TermLabel(back->gameObject(), "MENU_COMMON_BACK", 48, kButtonInk);
    back->gameObject().AddComponent<Quellis::CanvasViews::BackViewButton>();
    auto* view = root->AddComponent<Quellis::CanvasViews::View>();
    view->backButton = back;
    view->defaultSelectable = back;
}

// The menu's music starts with the menu.
class MenuMusic : public Engine::Component {
public:
    void Start() override {
        if (!Game::Global::IsReady()) return;  // a menu started on its own, without the services
        if (auto* music = Game::Global::Get<Game::Audio::MusicController>()) music->Play();
    }
};

}  // namespace

void BuildMainMenu(Engine::Scene&) {
    Engine::EventSystem::Current();  // clicks and keys reach the menu
    MainCamera();
    Game::DayCycleSetup::Create(Game::DayCycleSetup::kMainMenuClock);
    WorldPointer();

    // Above the markers' lock badges (screen-space canvases of their own), so the open views
    // and the level popup cover them as they cover the map; below the scene-change fader.
    GameObject* canvas = UiBuild::OverlayCanvas("Canvas", kMenuCanvasOrder);
    canvas->AddComponent<Quellis::CanvasViews::ViewsController>()->useStartTags = false;

    // Along the bottom, out of the map's way: languages, settings, and a way out of the game.
    GameObject* row = UiBuild::Rect("Menu Buttons", canvas->transform(), {0.5f, 0}, {0.5f, 0}, {-480, 30}, {480, 140});
    row->AddComponent<FitInsideParent>()->margin = 20;
    Engine::Button* languages = RoundedButton("Languages Button", row->transform(), {0, 0.5f}, {0, -55}, {300, 55});
    TermLabel(languages->gameObject(), "MENU_COMMON_LANGUAGES", 44, kButtonInk);
    auto* open = languages->gameObject().AddComponent<Quellis::CanvasViews::AddViewButton>();
    open->tagSet.selectedTags = {Engine::AssetRef<Quellis::Tagging::Tag>(kLanguagesTag)};

    Engine::Button* settings = RoundedButton("Settings Button", row->transform(), {0.5f, 0.5f}, {-150, -55}, {150, 55});
    TermLabel(settings->gameObject(), "MENU_SETTINGS_TITLE", 44, kButtonInk);
    auto* openSettings = settings->gameObject().AddComponent<Quellis::CanvasViews::AddViewButton>();
    openSettings->tagSet.selectedTags = {Engine::AssetRef<Quellis::Tagging::Tag>(kSettingsTag)};

    Engine::Button* quit = RoundedButton("Quit Button", row->transform(), {1, 0.5f}, {-300, -55}, {0, 55},
                                         "art/ui/main_menu_button_back.svg");
    TermLabel(quit->gameObject(), "MENU_COMMON_QUIT", 44, kButtonInk);
    quit->gameObject().AddComponent<Game::QuitGameButton>();

    // After the row: the level popup's dimmed backdrop covers the row as it covers the map.
    Game::UI::MainMenu::ZoneMapBuilder::AddTo(canvas->transform());
    BuildLanguagesView(*canvas);
    BuildSettingsMenu(*canvas);
    canvas->AddComponent<MenuMusic>();
}

}  // namespace App
