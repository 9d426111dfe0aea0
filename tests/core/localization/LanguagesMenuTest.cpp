/*
 * Builds a languages menu out of small content files written for each test, then checks the
 * buttons it makes, the focus links between them and what a press does. SetUp writes the files,
 * points the asset root at them and loads a table, so that BuildMenu finds both sources in place.
 * The buttons come from what the table and the asset agree on, and are read after one world step.
 * Open shows the view through the views controller, which has to happen before the focus and press
 * checks. The asset root and the localization package outlive a test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/localization/LanguagesMenuController.h"
#include "core/localization/VennickLocalization.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewAnimatedElement.h"
#include "foundation/canvasviews/ViewFadeAnimation.h"
#include "foundation/canvasviews/ViewsController.h"
#include "foundation/tagging/Taggable.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Selectable;
using Project::Localization::VennickLocalization;
using Project::UI::Menus::Languages::LanguagesMenuController;
using Project::UI::Menus::Languages::LocaleButton;
using Quellis::CanvasViews::View;
using Quellis::CanvasViews::ViewsController;

// English, French and German offered; Italian listed but switched off; Spanish in the tables
// but not in the asset.
constexpr const char* kTable = "Term\ten\tfr\tde\tit\tes\nMenu_Common/MENU_COMMON_BACK\tBack\tRetour\tZurück\tIndietro\tVolver\n";
// The entries stand in another order than the table's columns: de, en, it, fr here against en, fr,
// de, it, es there. A menu that followed this list would show de, en, fr and fail the order check.
constexpr const char* kData = R"json({"localeDisplayData": [
    {"DisplayName": "Deutsch", "Code": "de", "Enabled": true},
    {"DisplayName": "English", "Code": "en", "Enabled": true},
    {"DisplayName": "Italiano", "Code": "it", "Enabled": false},
    {"DisplayName": "Français", "Code": "fr", "Enabled": true}]})json";

GameObject* UiObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<Engine::RectTransform>();
    return go;
}

Engine::Button* MakeButton(const std::string& name, GameObject* parent) {
    GameObject* go = UiObject(name, parent);
    go->AddComponent<Engine::Image>();
    return go->AddComponent<Engine::Button>();
}

class LanguagesMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests do not share files, and removing it first
        // clears what an earlier run left behind.
        content_ = fs::path(FF_TEST_OUTPUT_DIR) / "languages-menu-content" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(content_);
        fs::create_directories(content_ / "data/LocalizationData");
        fs::create_directories(content_ / "data/Tag");
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete before an asset is loaded from it.
        std::ofstream(content_ / "data/LocalizationData/Menu.json") << kData;
        // The tag needs no content, because the view's reference and tag_ both find it by its file
        // name, "Languages".
        std::ofstream(content_ / "data/Tag/Languages.json") << "{}";
        Engine::Assets::SetRoot(content_.string());
        Engine::Localization::Instance().Reset();
        // A fatal failure in SetUp makes gtest skip the test body, so no menu is built on a table
        // that did not load.
        ASSERT_TRUE(Engine::Localization::Instance().LoadTable(kTable));
    }
    void TearDown() override {
        Engine::Localization::Instance().Reset();
        Engine::Assets::SetRoot("");
    }

    // A views controller with one hidden languages view; the back button is created before
    // the language buttons and the template has neighbours of its own. Built inactive, as a
    // scene is, so every creation step sees the finished tree.
    LanguagesMenuController* BuildMenu(const char* data = "Menu") {
        GameObject* root = UiObject("Views", nullptr);
        root->SetActive(false);
        root->AddComponent<Engine::Canvas>();
        root->AddComponent<ViewsController>()->useStartTags = false;
        // These two stand outside the languages view and serve only as neighbours to recognise in
        // the navigation checks.
        above_ = MakeButton("Above", root);
        side_ = MakeButton("Side", root);

        GameObject* viewObject = UiObject("Languages View", root);
        viewObject->AddComponent<Engine::Canvas>();
        viewObject->AddComponent<Engine::CanvasGroup>();
        viewObject->AddComponent<Quellis::Tagging::Taggable>()->tags.selectedTags = {
            Engine::AssetRef<Quellis::Tagging::Tag>("Languages")};
        viewObject->AddComponent<Quellis::CanvasViews::ViewFadeAnimation>();
        viewObject->AddComponent<Quellis::CanvasViews::ViewAnimatedElement>();

        GameObject* list = UiObject("Buttons", viewObject);
        back_ = MakeButton("Back", list);
        Selectable::Navigation backNavigation;
        backNavigation.mode = Selectable::Navigation::Mode::Vertical;
        // The down link leads out of the menu on purpose: the menu has to add an up link to this
        // button and leave this one and the mode alone.
        backNavigation.selectOnDown = side_;
        back_->SetNavigation(backNavigation);

        GameObject* templateObject = UiObject("Language Button", viewObject);
        // Switched off on its own account, so it stays hidden when the root is activated below. It
        // also sits beside the list and not in it, which keeps it out of the child order that the
        // first test reads.
        templateObject->SetActive(false);
        templateObject->AddComponent<Engine::Image>();
        Engine::Button* templateButton = templateObject->AddComponent<Engine::Button>();
        Selectable::Navigation templateNavigation;
        // Only the first button made should keep this up link, since the others point at the
        // button before them, while the left link should survive on all of them.
        templateNavigation.selectOnUp = above_;
        templateNavigation.selectOnLeft = side_;
        templateButton->SetNavigation(templateNavigation);
        auto* locale = templateObject->AddComponent<LocaleButton>();
        locale->label = UiObject("Label", templateObject)->AddComponent<Engine::Text>();

        view_ = viewObject->AddComponent<View>();
        view_->backButton = back_;
        auto* menu = viewObject->AddComponent<LanguagesMenuController>();
        // A name without a file in the content folder, such as "Missing", is how a test gets a
        // menu without its data.
        menu->localizationData.SetName(data);
        menu->languageButtonTemplate = templateObject;
        menu->languageButtonsParent = list;
        menu->backButton = back_;
        // The fixture holds the shared pointer, so the raw tag pointer that Open passes to the
        // controller stays valid for the whole test.
        tag_ = Engine::Assets::Load<Quellis::Tagging::Tag>("Languages");
        root->SetActive(true);
        return menu;
    }

    // Eight steps of 0.1 s make 0.8 s. The helper returns void because ASSERT_TRUE needs that, and
    // a failure there leaves the helper, not the calling test.
    void Open() {
        ViewsController::Instance()->AddView(tag_.get());
        for (int i = 0; i < 8; ++i) world_.Step(0.1f);  // past the 0.5 s fade in
        ASSERT_TRUE(view_->IsVisible());
    }
    static std::vector<std::string> Codes(const LanguagesMenuController& menu) {
        std::vector<std::string> codes;
        // An empty entry becomes "<gone>", so a lost button shows up as a readable mismatch
        // instead of a null access.
        for (const auto& b : menu.languageButtons()) codes.push_back(b ? b->Code : "<gone>");
        return codes;
    }

    fs::path content_;
    Engine::World world_;
    Engine::LogCapture log_;
    View* view_ = nullptr;
    Engine::Button *above_ = nullptr, *side_ = nullptr, *back_ = nullptr;
    std::shared_ptr<Quellis::Tagging::Tag> tag_;
};

TEST_F(LanguagesMenuTest, OneButtonPerOfferedLanguageInPackageOrderThenBackWithFocusRunningDown) {
    LanguagesMenuController* menu = BuildMenu();
    world_.Step(0.016f);
    ASSERT_EQ(Codes(*menu), (std::vector<std::string>{"en", "fr", "de"}));  // not "it" (off), not "es" (unlisted)
    std::vector<std::string> labels, order;
    for (const auto& b : menu->languageButtons()) labels.push_back(b->label->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"\u2713 English", "Français", "Deutsch"})) << "English is in use";
    // Back was created before the language buttons, so it comes last only if the menu reorders the
    // list's children.
    for (const auto& child : back_->gameObject().parentObject()->children()) order.push_back(child->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"Language en", "Language fr", "Language de", "Back"}));

    Engine::Button* en = menu->languageButtons()[0]->GetButton();
    Engine::Button* fr = menu->languageButtons()[1]->GetButton();
    Engine::Button* de = menu->languageButtons()[2]->GetButton();
    struct Case {
        Engine::Button* button;
        Selectable* up;
        Selectable* down;
    };
    // The expected chain is above_, en, fr, de, back_: fr, for example, has en above it and de
    // below.
    for (const Case& c : {Case{en, above_, fr}, Case{fr, en, de}, Case{de, fr, back_}}) {
        const auto& n = c.button->navigation();
        EXPECT_EQ(n.mode, Selectable::Navigation::Mode::Explicit) << c.button->GetName();
        EXPECT_EQ(n.selectOnUp.Get(), c.up) << c.button->GetName();
        EXPECT_EQ(n.selectOnDown.Get(), c.down) << c.button->GetName();
        EXPECT_EQ(n.selectOnLeft.Get(), side_) << c.button->GetName();  // as the template set it
    }
    // Of the back button's navigation only the up link has changed, from nothing to de, the last
    // language button.
    EXPECT_EQ(back_->navigation().mode, Selectable::Navigation::Mode::Vertical);
    EXPECT_EQ(back_->navigation().selectOnUp.Get(), de);
    EXPECT_EQ(back_->navigation().selectOnDown.Get(), side_);
}

TEST_F(LanguagesMenuTest, TheCurrentLanguageIsFocusedAndAPressSwitchesAnnouncesOnceAndGoesBack) {
    // The language is chosen before the menu is built, so the first opening must focus fr and not
    // the table's first language, en.
    ASSERT_TRUE(VennickLocalization::SetCurrentLanguage("fr"));
    LanguagesMenuController* menu = BuildMenu();
    world_.Step(0.016f);
    int raised = 0;
    const auto counter = VennickLocalization::onLanguageChanged().Subscribe([&] { ++raised; });

    struct Case {
        const char* press;   // the button pressed
        const char* focused; // the button focused when the menu showed
    };
    // The second press is on the current language: it still announces and goes back.
    for (const Case& c : {Case{"de", "fr"}, Case{"de", "de"}}) {
        // Each pass opens the menu anew, because the press in the pass before has hidden it. The
        // first pass goes from fr to de, so the second must open with de focused.
        Open();
        ASSERT_NE(menu->selectedLocaleButton(), nullptr);
        EXPECT_EQ(menu->selectedLocaleButton()->Code, c.focused);
        // The menu's own record and the event system's selection are checked apart, as the first
        // could be right while the focus is elsewhere.
        GameObject* selected = Engine::EventSystem::Current().currentSelectedGameObject();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->GetName(), std::string("Language ") + c.focused);
        for (const auto& b : menu->languageButtons())
            EXPECT_EQ(b->IsCurrent(), b->Code == c.focused) << "only the language in use is marked: " << b->Code;
        // With a start position of 0, rfind can match only at the beginning, so this asks whether
        // the label starts with the mark.
        EXPECT_EQ(menu->selectedLocaleButton()->label->text().rfind(LocaleButton::kCurrentMark, 0), 0u);

        const int before = raised;
        for (const auto& b : menu->languageButtons())
            if (b->Code == c.press) b->GetButton()->Click();
        EXPECT_EQ(VennickLocalization::CurrentLanguageCode(), c.press);
        EXPECT_EQ(raised, before + 1);
        // No step has run since the press, so the view must count as hidden at once and its
        // command must be gone, even while the fade is still to finish.
        EXPECT_FALSE(view_->IsVisible());
        EXPECT_EQ(ViewsController::Instance()->ViewCommands().Count(), 0u);
        world_.Step(0.5f);  // the hide finishes
    }
}

TEST_F(LanguagesMenuTest, WithoutItsDataTheMenuOffersNothingAndSaysSo) {
    LanguagesMenuController* menu = BuildMenu("Missing");
    world_.Step(0.016f);
    EXPECT_TRUE(menu->languageButtons().empty());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "localisation data"));
    // The back button keeps its own neighbours.
    EXPECT_EQ(back_->navigation().selectOnUp.Get(), nullptr);
    // An empty menu must still open; Open itself asserts that the view becomes visible.
    Open();
    EXPECT_EQ(menu->selectedLocaleButton(), nullptr);
}

}  // namespace
