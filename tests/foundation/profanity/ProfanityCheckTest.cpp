// The front with the shipped English and Spanish word lists.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"
#include "foundation/profanity/ProfanityCheck.h"
#include "foundation/profanity/ProfanityFilter.h"

using Game::Scripts::Utils::ProfanityCheck;
using Quellis::Profanity::ProfanityFilter;
using Quellis::Profanity::ReplaceMode;

namespace {

class ProfanityCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sources have names relative to a folder, so the root is set before they are asked
        // for.
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        ProfanityFilter::UseDefaultSources();
    }
    // Mode and simple check are static, so without this the settings of one test would carry over
    // into the next.
    void TearDown() override {
        ProfanityFilter::SetMode(ReplaceMode::Default);
        ProfanityFilter::SetSimpleCheck(false);
    }
};

TEST_F(ProfanityCheckTest, ShippedListsLoadCleanly) {
    Engine::LogCapture log;
    // SetUp made this call before the capture existed; repeating it lets the capture see errors
    // logged while the lists load.
    ProfanityFilter::UseDefaultSources();
    EXPECT_EQ(ProfanityFilter::SourceNames(),
              (std::vector<std::string>{"text-filters/profanity_en.txt", "text-filters/profanity_es.txt"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ProfanityCheckTest, EveryPassTakesItsShareOfPlayersTexts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A mask has one star per character, not per byte: "C0\xC3\x91O" is five bytes but four
    // characters, hence four stars. Separators and glyphs inside a word count as well, so "sh.i.t"
    // gives six and "b|_|llsh1t" ten. The simple check masks only the listed part, which leaves
    // "Dumb" readable.
    const Case cases[] = {
        {"My FuCkInG level", "My ******* level"},          // default
        {"sh.i.t hill", "****** hill"},                    // symbols inside
        {"B1tch please", "***** please"},                  // leet
        {"Fuuuuck this b|_|llsh1t", "******* this **********"},  // advanced
        {"Dumbshit castle", "Dumb**** castle"},            // simple check
        {"Qu\xC3\xA9 MIERDA de nivel", "Qu\xC3\xA9 ****** de nivel"},
        {"hijo de PUTA", "hijo de ****"},
        {"C0\xC3\x91O y m1erd4", "**** y ******"},
        {"Gilipollas!!", "**********!!"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfanityCheck::Replace(c.text), c.expected) << c.text;
}

TEST_F(ProfanityCheckTest, InnocentNamesStayAsTheyAreAndSettingsComeBack) {
    // Settings other than the defaults, to see that each pass puts them back.
    ProfanityFilter::SetMode(ReplaceMode::LeetSpeak);
    ProfanityFilter::SetSimpleCheck(true);
    // Many of these hold a listed word inside a longer one, as "Scunthorpe" and "disputa" do, or
    // differ from one by a single accent, as "cono" does. The literal with "culo" is split because
    // a hex escape takes in every hex digit that follows, and the c would become part of it.
    const char* names[] = {
        "Classic glass house",  "Scunthorpe by the sea", "The therapist's garden", "Cocktail bar",
        "Assassin alley",       "Shitake farm",          "Grape hill",             "Pass the bass",
        "Button and Dickens",   "Swanky Wankel garage",  "Cumbria, level 3",       "Rid\xC3\xAD" "culo",
        "La disputa",           "Computadora vieja",     "Un cono de helado",      "Ampolla",
        "",                     "1st place!!!",          "Caf\xC3\xA9 \xE2\x98\x95",
    };
    for (const char* name : names) EXPECT_EQ(ProfanityCheck::Replace(name), name) << name;
    EXPECT_EQ(ProfanityFilter::Mode(), ReplaceMode::LeetSpeak);
    EXPECT_TRUE(ProfanityFilter::SimpleCheck());
}

}  // namespace
