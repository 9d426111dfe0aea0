#include "app/scenes/MainMenuScene.h"

#include <memory>
#include <string>

#include "app/templates/UiBuild.h"
#include "app/scenes/SettingsView.h"
#include "core/audio/MusicController.h"
#include "core/localization/LanguagesMenuController.h"
#include "core/startup/Global.h"
#include "core/localization/LocaleButton.h"
#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizedText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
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

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;
using Project::Localization::LocalizedText;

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

// A rounded button; its label goes on a child.
Engine::Button* RoundedButton(const std::string& name, Engine::Transform& parent, Vec2 anchor, Vec2 offsetMin,
                              Vec2 offsetMax, const char* art = "art/ui/main_menu_button.svg") {
    GameObject* go = UiBuild::Rect(name, parent, anchor, anchor, offsetMin, offsetMax);
    RoundedImage(*go, art, 44);
    return go->AddComponent<Engine::Button>();
}

Engine::GameObject* MainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    go->AddComponent<Engine::Camera>()->SetBackgroundColor(Color(0.5f, 0.78f, 0.97f));
    return go;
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

    GameObject* window = UiBuild::Rect("Window", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, -300}, {400, 300});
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
    BuildSettingsView(root->transform());

    Engine::Button* back = RoundedButton("Settings Back", root->transform(), {0.5f, 0.5f}, {-300, -440}, {300, -330},
                                         "art/ui/main_menu_button_back.svg");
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

    GameObject* canvas = UiBuild::OverlayCanvas("Canvas", 0);
    canvas->AddComponent<Quellis::CanvasViews::ViewsController>()->useStartTags = false;

    UiBuild::Backdrop("Backdrop", canvas->transform(), "art/ui/menu_backdrop.svg");

    GameObject* panel = UiBuild::Rect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-520, -110}, {520, 110});
    RoundedImage(*panel, "art/ui/main_menu_panel.svg", 48, Color(1, 1, 1, 0.92f));
    TermLabel(*panel, "MENU_COMMON_MAIN_MENU", 72, kInk)->gameObject().SetName("Title");

    Engine::Button* languages = RoundedButton("Languages Button", canvas->transform(), {0.5f, 0.5f}, {-230, -340},
                                              {230, -220});
    TermLabel(languages->gameObject(), "MENU_COMMON_LANGUAGES", 52, kButtonInk);
    auto* open = languages->gameObject().AddComponent<Quellis::CanvasViews::AddViewButton>();
    open->tagSet.selectedTags = {Engine::AssetRef<Quellis::Tagging::Tag>(kLanguagesTag)};

    Engine::Button* settings = RoundedButton("Settings Button", canvas->transform(), {0.5f, 0.5f}, {-230, -480},
                                             {230, -360});
    TermLabel(settings->gameObject(), "MENU_SETTINGS_TITLE", 52, kButtonInk);
    auto* openSettings = settings->gameObject().AddComponent<Quellis::CanvasViews::AddViewButton>();
    openSettings->tagSet.selectedTags = {Engine::AssetRef<Quellis::Tagging::Tag>(kSettingsTag)};

    BuildLanguagesView(*canvas);
    BuildSettingsMenu(*canvas);
    canvas->AddComponent<MenuMusic>();
}

}  // namespace App
