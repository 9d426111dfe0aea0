/*
 * Checks how terms are looked up and filled in, how the language is switched and remembered, and
 * how labels follow it. Some tests talk to the package instance, which holds the tables and the
 * current language, and others to the static calls above it; both see the same state, so a reset
 * or a switch through one shows in the other. Choosing a language and announcing the change are
 * separate steps, and live labels refresh on the second. A remembered language is matched against
 * the loaded tables, so a table has to be loaded before the current language is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/localization/LanguagePreference.h"
#include "core/localization/LocalizationData.h"
#include "core/localization/LocalizedText.h"
#include "core/localization/VennickLocalization.h"
#include "core/preferences/SerializablePreferences.h"
#include "core/saving/DataFolderFixture.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/data/Localization.h"
#include "engine/object/Resources.h"

namespace {

using Engine::LogLevel;
using Project::Localization::LanguagePreference;
using Project::Localization::LocalizationData;
using Project::Localization::LocalizedText;
using Project::Localization::VennickLocalization;
using Prefs = Project::SavingSystem::SerializablePreferences;

// A "#" before a language code keeps that column from being offered, so fr has texts here but
// cannot be chosen. An empty cell counts as no text: ONLY_ENGLISH is found in en and missing in
// es.
constexpr const char* kTable =
    "Term\ten\tes\t#fr\n"
    "Menu_Game/MENU_GAMELEVEL_TITLE\tLevel {{level_number}}\tNivel {{level_number}}\tNiveau {{level_number}}\n"
    "Menu_Game/LEVEL_SAVED\t{{level_name}} was saved ({{level_name}})\t{{level_name}} se ha guardado\t\n"
    "Menu_Common/MENU_COMMON_BACK\tBack\tVolver\tRetour\n"
    "Menu_Common/ONLY_ENGLISH\tEnglish only\t\t\n";

// The package's tables are process-wide: each test loads its own and leaves the package as it
// found it (the content folder's tables load again on next use).
class LocalizationTest : public DataFolderFixture {
protected:
    // The base fixture goes first, and the preferences are loaded after it, before the package is
    // reset. Clearing the log last lets each test count its messages from zero.
    void SetUp() override {
        DataFolderFixture::SetUp();
        Prefs::Load();
        Engine::Localization::Instance().Reset();
        ASSERT_TRUE(Engine::Localization::Instance().LoadTable(kTable));
        log.Clear();
    }
    void TearDown() override {
        // The preference hook goes before the package is reset and before the base fixture ends.
        // This runs after every test, including those that never installed it.
        LanguagePreference::Uninstall();
        Engine::Localization::Instance().Reset();
        DataFolderFixture::TearDown();
    }
};

// The order of the cases matters: the last one switches to es, and the checks after the loop rely
// on that language still being current.
TEST_F(LocalizationTest, AMissingTermGivesTheKeyInTheFixedTextAndLogsUnlessIgnored) {
    struct Case {
        const char* category;
        const char* key;
        bool ignoreError;
    };
    for (const Case& c : {Case{"Tips", "TIP_NOT_THERE", true}, Case{"Tips", "TIP_NOT_THERE", false},
                          // a term that exists in another language only is missing in this one
                          Case{"Menu_Common", "ONLY_ENGLISH", false}}) {
        if (std::string(c.key) == "ONLY_ENGLISH") {
            ASSERT_TRUE(VennickLocalization::SetCurrentLanguage("es"));
        }
        // Cleared after the switch, so only messages from the lookups below are counted.
        log.Clear();
        const std::string text = VennickLocalization::GetTranslation(c.category, c.key, c.ignoreError);
        EXPECT_EQ(text, std::string("No translation found for key: ") + c.key);
        // HasKey runs before the errors are counted, so the count also shows that it logs no error
        // of its own: the single one comes from GetTranslation.
        EXPECT_FALSE(VennickLocalization::HasKey(c.category, c.key));
        EXPECT_EQ(log.Count(LogLevel::Error), c.ignoreError ? 0 : 1) << c.key;
        if (!c.ignoreError) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, text));
        }
    }
    EXPECT_EQ(VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_BACK"), "Volver");
    EXPECT_TRUE(VennickLocalization::HasKey("Menu_Common", "MENU_COMMON_BACK"));
}

TEST_F(LocalizationTest, PlaceholdersAreFilledInTheFoundText) {
    using P = VennickLocalization::Placeholders;
    EXPECT_EQ(VennickLocalization::GetTranslation("Menu_Game", "MENU_GAMELEVEL_TITLE", P{{"level_number", "3"}}),
              "Level 3");
    // Every mark of a name is filled; a value is not searched for marks again.
    EXPECT_EQ(VennickLocalization::GetTranslation("Menu_Game", "LEVEL_SAVED", P{{"level_name", "{{level_name}}!"}}),
              "{{level_name}}! was saved ({{level_name}}!)");
    // A missing term stays the missing-term text, with no placeholder work on it.
    EXPECT_EQ(VennickLocalization::GetTranslation("Menu_Game", "NOPE", P{{"KEY", "x"}}, true),
              "No translation found for key: NOPE");

    struct Case {
        const char* text;
        P values;
        const char* want;
    };
    // In "{{{a}}}" the inner pair is the mark, so one brace is left on each side: "{1}". A mark
    // with an unknown name or without its end stays as written, and an empty name can be filled
    // like any other.
    const std::vector<Case> cases = {
        {"{{a}} and {{b}}", {{"a", "1"}, {"b", "2"}}, "1 and 2"},
        {"{{unknown}} stays", {{"a", "1"}}, "{{unknown}} stays"},
        {"{{{a}}}", {{"a", "1"}}, "{1}"},
        {"open {{a", {{"a", "1"}}, "open {{a"},
        {"{{}}", {{"", "empty"}}, "empty"},
        {"", {{"a", "1"}}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(VennickLocalization::ReplacePlaceholders(c.text, c.values), c.want) << c.text;
}

TEST_F(LocalizationTest, LanguagesListInTableOrderWithoutMarkedOrRepeatedOnes) {
    auto& package = Engine::Localization::Instance();
    // A second table repeats a language and adds one.
    ASSERT_TRUE(package.AddTable("Term\tes\tde\nMenu_Common/MENU_COMMON_BACK\tOtro\tZurück\n", "second"));
    // The first table gives en and es and drops the marked fr; the second repeats es, which keeps
    // its place, and adds de at the end.
    EXPECT_EQ(package.LanguageCodes(), (std::vector<std::string>{"en", "es", "de"}));
    EXPECT_EQ(package.CurrentLanguage(), "en");
    // Having a column is not enough: a marked language is refused with false and a warning that
    // names it.
    EXPECT_FALSE(package.SetCurrentLanguage("fr"));  // still being translated
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fr"));
    ASSERT_TRUE(package.SetCurrentLanguage("es"));
    // Both tables have an es text for this term, "Volver" and then "Otro", and loading the second
    // does not replace the first.
    EXPECT_EQ(*package.Find("Menu_Common/MENU_COMMON_BACK"), "Volver");  // the first text of a term stays

    // Malformed tables are refused and change nothing.
    log.Clear();
    // The first header cell must be "Term", and at least one column must be an unmarked language.
    // Each table breaks one of these rules and logs one error, which makes two.
    EXPECT_FALSE(package.AddTable("Key\ten\nX\ty\n", "no header"));
    EXPECT_FALSE(package.AddTable("Term\t#xx\nX\ty\n", "no language"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Still en, es and de, with es current, so the refused tables left neither a language nor a
    // switch behind.
    EXPECT_EQ(package.LanguageCodes().size(), 3u);
    EXPECT_EQ(package.CurrentLanguage(), "es");
}

TEST_F(LocalizationTest, ARightToLeftLanguageGoesThroughTheFixerAndOthersDoNot) {
    auto& package = Engine::Localization::Instance();
    // The term already exists with its en and es texts; this table only adds a text in a further
    // language to it.
    ASSERT_TRUE(package.AddTable("Term\tar\nMenu_Common/MENU_COMMON_BACK\tabc\n"));
    package.SetRightToLeftFixer([](std::string_view text) { return std::string(text.rbegin(), text.rend()); });
    // The fixer is set by now, but en is current, so the text must not come out reversed as
    // "kcaB".
    EXPECT_EQ(*package.Find("Menu_Common/MENU_COMMON_BACK"), "Back");
    ASSERT_TRUE(package.SetCurrentLanguage("ar"));
    EXPECT_EQ(*package.Find("Menu_Common/MENU_COMMON_BACK"), "cba");
    package.SetRightToLeftFixer({});
    // The answer depends on the code alone: no table here has he-IL, and a region after the
    // language does not hide it.
    EXPECT_TRUE(Engine::Localization::IsRightToLeft("he-IL"));
    EXPECT_FALSE(Engine::Localization::IsRightToLeft("es"));
    EXPECT_FALSE(Engine::Localization::IsRightToLeft("en"));
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptInThePreferencesFileAcrossRuns) {
    // Installed before a language is chosen, so that the choice below reaches the preferences.
    LanguagePreference::Install();
    EXPECT_EQ(VennickLocalization::CurrentLanguageCode(), "en");  // nothing kept yet
    ASSERT_TRUE(VennickLocalization::SetCurrentLanguage("es"));
    // No save is asked for here: choosing the language must itself write the file.
    EXPECT_NE(ReadFile("player.prefs").find("\"Localization_LanguageCode\""), std::string::npos);

    // Next run: a fresh package and the preferences read from the file.
    Engine::Localization::Instance().Reset();
    // Reading the file again means that the "es" expected below has to come from disk and not from
    // values still in memory. The hook stays installed throughout.
    Prefs::Load();
    ASSERT_TRUE(Engine::Localization::Instance().LoadTable(kTable));
    EXPECT_EQ(VennickLocalization::CurrentLanguageCode(), "es");
    EXPECT_EQ(VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_BACK"), "Volver");

    // A kept code the game no longer has: a warning and the first language.
    Prefs::Set(LanguagePreference::preferenceKey, "fr");
    Engine::Localization::Instance().Reset();
    ASSERT_TRUE(Engine::Localization::Instance().LoadTable(kTable));
    // Cleared after the table is loaded, and the warning is still expected, so the kept code is
    // checked when the current language is first asked for and not while loading.
    log.Clear();
    EXPECT_EQ(VennickLocalization::CurrentLanguageCode(), "en");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fr"));
}

TEST_F(LocalizationTest, ChangingTheLanguageRefreshesEveryLiveLabelOnce) {
    Engine::GameObject* root = Engine::GameObject::Create("Labels");
    // The Text goes on before the LocalizedText, whose label the checks below read to see what is
    // shown.
    auto makeLabel = [&](const char* name, const char* key) {
        Engine::GameObject* go = Engine::GameObject::Create(name, &root->transform());
        go->AddComponent<Engine::Text>();
        auto* localized = go->AddComponent<LocalizedText>();
        localized->Setup("Menu_Common", key);
        return localized;
    };
    LocalizedText* back = makeLabel("Back", "MENU_COMMON_BACK");
    LocalizedText* hidden = makeLabel("Hidden", "MENU_COMMON_BACK");
    LocalizedText* gone = makeLabel("Gone", "MENU_COMMON_BACK");
    Engine::GameObject* title = Engine::GameObject::Create("Title", &root->transform());
    title->AddComponent<Engine::Text>();
    auto* titleText = title->AddComponent<LocalizedText>();
    // The label has to keep its placeholder values, since a later language change fills them into
    // a different text.
    titleText->Setup("Menu_Game", "MENU_GAMELEVEL_TITLE", {{"level_number", "7"}});
    // A copy (as a template instantiation makes) listens on its own.
    Engine::GameObject* copy = Engine::Instantiate(back->gameObject(), &root->transform());
    world.Step(0.016f);
    EXPECT_EQ(back->label->text(), "Back");
    EXPECT_EQ(titleText->label->text(), "Level 7");

    hidden->gameObject().SetActive(false);
    // Destroyed at once, so it is gone before the announcement, which must then reach only labels
    // that still exist.
    Engine::DestroyImmediate(&gone->gameObject());
    int raised = 0;
    const auto counter = VennickLocalization::onLanguageChanged().Subscribe([&] { ++raised; });

    ASSERT_TRUE(VennickLocalization::SetCurrentLanguage("es"));
    EXPECT_EQ(back->label->text(), "Back");  // setting the language alone announces nothing
    // This is the step that refreshes the labels: the subscriber is called once, and the enabled
    // labels, the copy included, take their es texts.
    VennickLocalization::ExecuteOnLanguageChangedEvent();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(back->label->text(), "Volver");
    EXPECT_EQ(copy->GetComponent<Engine::Text>()->text(), "Volver");
    // The new language's text is filled again with the value given at setup: "Nivel
    // {{level_number}}" and "7" give "Nivel 7".
    EXPECT_EQ(titleText->label->text(), "Nivel 7");
    EXPECT_EQ(hidden->label->text(), "Back");  // disabled: not listening...
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(hidden->label->text(), "Volver");  // ...and up to date once enabled again
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationTest, LocalizationDataOffersOnlyListedEnabledLanguages) {
    LocalizationData data;
    ASSERT_TRUE(Engine::Json::Read(R"json({"localeDisplayData": [
        {"DisplayName": "English", "Code": "en", "Enabled": true},
        {"DisplayName": "Français", "Code": "fr", "Enabled": false},
        {"DisplayName": "Deutsch", "Code": "de"},
        {"DisplayName": "English (again)", "Code": "en", "Enabled": false}]})json",
                                   data));
    // Reading the JSON does not prepare the data for lookups; the first question about a language
    // does, as the two checks around it show.
    EXPECT_FALSE(data.isInitialized());
    EXPECT_TRUE(data.IsLanguageAvailable("en"));
    EXPECT_TRUE(data.isInitialized());
    EXPECT_FALSE(data.IsLanguageAvailable("fr"));  // listed, not enabled
    EXPECT_TRUE(data.IsLanguageAvailable("de"));   // enabled by default
    EXPECT_FALSE(data.IsLanguageAvailable("es"));  // not listed
    EXPECT_EQ(data.GetDisplayDataOfLocale("es"), nullptr);
    ASSERT_NE(data.GetDisplayDataOfLocale("en"), nullptr);
    // The later en entry is switched off and has another name. Neither counts, which is also why
    // en is available above.
    EXPECT_EQ(data.GetDisplayDataOfLocale("en")->DisplayName, "English");  // the first of a repeated code
    // One error in total for all the calls since SetUp cleared the log, so asking again does not
    // log again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The game's own asset offers English and Spanish by their own names.
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    auto shipped = Engine::Assets::Load<LocalizationData>(LocalizationData::kDefaultName);
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(shipped->IsLanguageAvailable("en") && shipped->IsLanguageAvailable("es"));
    EXPECT_EQ(shipped->GetDisplayDataOfLocale("es")->DisplayName, "Español");
    EXPECT_EQ(shipped->GetDisplayDataOfLocale("en")->DisplayName, "English");
}

}  // namespace
