// The filter's modes and simple check on a small word list of its own, so the cases read
// without the shipped lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/profanity/ProfanityFilter.h"

using Quellis::Profanity::ProfanityFilter;
using Quellis::Profanity::ReplaceMode;
using Quellis::Profanity::ReplaceModeName;

namespace {

constexpr const char* kWords =
    "fuck\n"
    "shit\n"
    "bitch\n"
    "cunt\n"
    "=ass\n"
    "=coño\n"
    "!shitake\n";

class ProfanityFilterTest : public ::testing::Test {
protected:
    void SetUp() override { ProfanityFilter::SetSources({ProfanityFilter::ParseSource("test", kWords)}); }
    void TearDown() override {
        ProfanityFilter::SetMode(ReplaceMode::Default);
        ProfanityFilter::SetSimpleCheck(false);
        ProfanityFilter::UseDefaultSources();
    }
    static std::string Run(ReplaceMode mode, bool simple, const std::string& text) {
        ProfanityFilter::SetMode(mode);
        ProfanityFilter::SetSimpleCheck(simple);
        return ProfanityFilter::ReplaceAll(text);
    }
};

struct Case {
    ReplaceMode mode;
    bool simple;
    const char* text;
    const char* expected;
};

TEST_F(ProfanityFilterTest, EachModeMasksWhatItReadsAndNothingElse) {
    const Case cases[] = {
        // Whole words, any letter case; digits belong to the word.
        {ReplaceMode::Default, false, "What the FUCK is this", "What the **** is this"},
        {ReplaceMode::Default, false, "Fuck, ShIt!", "****, ****!"},
        {ReplaceMode::Default, false, "an ass. class glass assassin", "an ***. class glass assassin"},
        {ReplaceMode::Default, false, "CoÑo, cono", "****, cono"},
        {ReplaceMode::Default, false, "fuck2 f.u.c.k sh1t bullshit", "fuck2 f.u.c.k sh1t bullshit"},
        // Symbols inside a word and letters spaced out one by one.
        {ReplaceMode::NonLettersOrDigits, false, "f.u.c.k off", "******* off"},
        {ReplaceMode::NonLettersOrDigits, false, "(S-H-I-T)", "(*******)"},
        {ReplaceMode::NonLettersOrDigits, false, "f u c k you", "******* you"},
        {ReplaceMode::NonLettersOrDigits, false, "a b c sh1t", "a b c sh1t"},
        // Digits and symbols standing for letters.
        {ReplaceMode::LeetSpeak, false, "sh1t happens", "**** happens"},
        {ReplaceMode::LeetSpeak, false, "$H!T and 5h1t", "**** and ****"},
        {ReplaceMode::LeetSpeak, false, "b!tch!!", "*****!!"},
        {ReplaceMode::LeetSpeak, false, "phuck fuuuck", "phuck fuuuck"},
        // Glyphs, repeated letters, separators.
        {ReplaceMode::AdvancedLeetSpeak, false, "Fuuuuck phuck", "******* *****"},
        {ReplaceMode::AdvancedLeetSpeak, false, "5.h.1.t |3itch a$$", "******* ****** ***"},
        {ReplaceMode::AdvancedLeetSpeak, false, "glass 1st place", "glass 1st place"},
        // The simple check also catches compounds, but not short or whole-only words, words
        // listed as innocent, or a word in the middle of another.
        {ReplaceMode::Default, true, "bullshit shitty", "bull**** ****ty"},
        {ReplaceMode::Default, true, "shitake classy Scunthorpe", "shitake classy Scunthorpe"},
        {ReplaceMode::LeetSpeak, true, "bull$h1t", "bull****"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.mode, c.simple, c.text), c.expected)
            << ReplaceModeName(c.mode) << (c.simple ? " + simple" : "") << ": " << c.text;
    }
}

TEST_F(ProfanityFilterTest, CleanTextComesBackByteForByteInEveryMode) {
    const std::string clean = "A cosy garden by the lake, level 12 (v2.0) - \xC2\xA1Hola, se\xC3\xB1or!";
    for (ReplaceMode mode : {ReplaceMode::Default, ReplaceMode::NonLettersOrDigits, ReplaceMode::LeetSpeak,
                             ReplaceMode::AdvancedLeetSpeak})
        for (bool simple : {false, true}) {
            EXPECT_EQ(Run(mode, simple, clean), clean) << ReplaceModeName(mode) << simple;
            EXPECT_FALSE(ProfanityFilter::Contains(clean));
        }
    EXPECT_EQ(Run(ReplaceMode::Default, false, ""), "");
}

TEST_F(ProfanityFilterTest, BrokenUtf8AndEmojiSurviveAroundAMaskedWord) {
    // One '*' per character, every other byte as it was.
    const std::string text = "caf\xC3\xA9 \xFF\xC3 fuck \xF0\x9F\x98\x80 co\xC3\xB1o";
    EXPECT_EQ(Run(ReplaceMode::AdvancedLeetSpeak, true, text), "caf\xC3\xA9 \xFF\xC3 **** \xF0\x9F\x98\x80 ****");
}

TEST_F(ProfanityFilterTest, LongTextsWithoutSpacesStayCheap) {
    // A word the tree keeps following (a letter repeated) for thousands of characters: the work
    // stays linear in the length.
    const std::string text(5000, 'f');
    EXPECT_EQ(Run(ReplaceMode::AdvancedLeetSpeak, true, text), text);
}

TEST(ProfanityWordList, MalformedLinesAreLoggedBySourceAndLineAndSkipped) {
    Engine::LogCapture log;
    const auto source = ProfanityFilter::ParseSource(
        "words.txt", "\xEF\xBB\xBF# comment\r\nfuck\r\n\r\n  =ass  \r\n!Shitake\r\nf*ck\r\ntwo words\r\n=\r\n");
    ASSERT_EQ(source.words.size(), 2u);
    EXPECT_EQ(source.words[0].word, U"fuck");
    EXPECT_FALSE(source.words[0].wholeWordOnly);
    EXPECT_EQ(source.words[1].word, U"ass");
    EXPECT_TRUE(source.words[1].wholeWordOnly);
    ASSERT_EQ(source.exceptions.size(), 1u);
    EXPECT_EQ(source.exceptions[0], U"shitake");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'words.txt', line 6"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "line 8"));
    EXPECT_FALSE(log.Contains("f*ck"));  // the words stay out of the log

    ProfanityFilter::SetSources({});
    EXPECT_EQ(ProfanityFilter::ReplaceAll("fuck"), "fuck");
    ProfanityFilter::UseDefaultSources();
}

}  // namespace
