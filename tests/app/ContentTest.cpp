#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "engine/Assets.h"
#include "engine/Localization.h"

namespace {

TEST(ContentTest, ThePackLoadsWithEveryReferenceResolved) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    App::RegisterContentKinds();
    const auto problems = Engine::Assets::Validate();
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(ContentTest, EveryTermExistsInEveryLanguage) {
    auto text = Engine::Assets::ReadText("texts/Localization.tsv");
    ASSERT_TRUE(text);
    auto& loc = Engine::Localization::Instance();
    ASSERT_TRUE(loc.LoadTable(*text));
    ASSERT_EQ(loc.LanguageCodes(), (std::vector<std::string>{"en", "es"}));
    // Every row must carry a text for each language.
    std::size_t start = text->find('\n') + 1;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string row = text->substr(start, end - start);
        start = end + 1;
        if (row.empty()) continue;
        const std::string term = row.substr(0, row.find('\t'));
        for (const std::string code : {"en", "es"}) {
            loc.SetCurrentLanguage(code);
            EXPECT_TRUE(loc.Find(term).has_value()) << term << " in " << code;
        }
    }
    loc.SetCurrentLanguage("en");
}

}  // namespace
