/*
 * Checks the JSON text that records turn into and the values they take back from it. The records
 * declare their members through a field list, while a table type joins in through a pair of hook
 * functions. The writing tests compare exact text, compact and pretty, and read some of it back;
 * the reading tests start from known values and look at what changed, what stayed and what was
 * logged. A LogCapture has to exist before the call whose messages a test counts. Default member
 * values double as expected data, so changing one means changing the texts that spell it out.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "engine/base/Log.h"

namespace {

using namespace Engine;

// Stored as its number, not its name: Happy is written as 3, and the text "Happy" is refused on
// reading.
enum class Mood : std::uint8_t { Calm = 0, Happy = 3 };

// A record with no fields still counts as a record and is written as {}, which is different from a
// type that has no field list.
struct Empty {
    bool operator==(const Empty&) const = default;
    ENGINE_FIELDS(Empty)
};

// The defaults are deliberately not zero, so a read that resets a member instead of leaving it
// alone shows up in a comparison.
struct Scalars {
    bool flag = true;
    std::int8_t tiny = -8;
    std::uint8_t byte = 200;
    int count = -42;
    // Above 2147483647, so it would come out negative if it passed through a signed 32-bit
    // integer.
    std::uint32_t mask = 4000000000u;
    // This is -(2^53 + 1), which a double cannot hold; a route through double would turn it into
    // -9007199254740992.
    std::int64_t big = -9007199254740993;
    std::uint64_t huge = 18446744073709551615ull;
    float ratio = 0.5f;
    double precise = 0.1;
    std::string name = "fern";
    Mood mood = Mood::Happy;
    bool operator==(const Scalars&) const = default;
    ENGINE_FIELDS(Scalars, flag, tiny, byte, count, mask, big, huge, ratio, precise, name, mood)
};

struct Leaf {
    float x = 0.5f;
    std::vector<int> ids;
    bool operator==(const Leaf&) const = default;
    ENGINE_FIELDS(Leaf, x, ids)
};

struct Tree {
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::string> names;
    std::vector<int> none;
    Empty nothing;
    Vec2 at{1, -2};
    Color tint{1, 0.5f, 0, 1};
    bool operator==(const Tree&) const = default;
    ENGINE_FIELDS(Tree, leaf, leaves, names, none, nothing, at, tint)
};

// Holds the engine's value types, plus two awkward vectors: std::vector<bool>, whose elements are
// proxies and not real bool objects, and a nested vector with an empty row.
struct Shapes {
    Vec3 p{1, 2, 3};
    Vec4 q{0, 0, 0, 1};
    Rect r{0, 0, 2, 1};
    Bounds b{{0, 0, 0}, {0.5f, 0.5f, 0}};
    std::vector<bool> switches{true, false};
    std::vector<std::vector<int>> grid{{1}, {}};
    bool operator==(const Shapes&) const = default;
    ENGINE_FIELDS(Shapes, p, q, r, b, switches, grid)
};

// Base fields come first; the derived list adds its own.
struct Sample : Scalars {
    Tree tree;
    bool operator==(const Sample&) const = default;
    ENGINE_FIELDS_BASE(Sample, Scalars, tree)
};

// A derived record may add nothing; it must then write the same text as its base.
struct NoOwnFields : Scalars {
    ENGINE_FIELDS_BASE(NoOwnFields, Scalars)
};
// Derives from a record but has no list of its own. If it passed as a record through its base,
// extra would be left out of the text without a word, so the assertion below requires that it does
// not count as one.
struct ForgotItsFields : Scalars {
    int extra = 0;
};
static_assert(IsRecord<Sample> && IsRecord<NoOwnFields> && IsRecord<Empty>);
static_assert(!IsRecord<ForgotItsFields> && !IsRecord<int> && !IsRecord<Vec2>);

struct FloatHolder {
    float value = 0;
    ENGINE_FIELDS(FloatHolder, value)
};
struct DoubleHolder {
    double value = 0;
    ENGINE_FIELDS(DoubleHolder, value)
};
struct Text {
    std::string s;
    ENGINE_FIELDS(Text, s)
};

// Each field's default equals its own number, so a field that is lost or swapped changes the text
// or the sum. The 41 fields exercise a long field list.
struct Wide {
    int f00 = 0, f01 = 1, f02 = 2, f03 = 3, f04 = 4, f05 = 5, f06 = 6, f07 = 7, f08 = 8, f09 = 9;
    int f10 = 10, f11 = 11, f12 = 12, f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19;
    int f20 = 20, f21 = 21, f22 = 22, f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29;
    int f30 = 30, f31 = 31, f32 = 32, f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39;
    int f40 = 40;
    bool operator==(const Wide&) const = default;
    ENGINE_FIELDS(Wide, f00, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17,
                  f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36,
                  f37, f38, f39, f40)
};
static_assert(kFieldCount<Wide> == 41);

// A name -> count table that stores itself as one JSON object, through the hooks.
struct Tally {
    // A vector, not a map: the order of the names is part of the value, and == compares it too.
    std::vector<std::pair<std::string, int>> entries;
    bool operator==(const Tally&) const = default;
};
// The hook writes one whole value, so each Begin needs its End here; the caller has already placed
// the key or the array position.
void EngineJsonWrite(Json::Writer& out, const Tally& tally) {
    out.BeginObject();
    for (const auto& [name, count] : tally.entries) out.Member(name, count);
    out.EndObject();
}
// Fills a local table and moves it over only at the end. With {"a":1,"b":"x"} the second entry
// fails after the first was read, and the caller's table still holds what it had before.
bool EngineJsonRead(const nlohmann::ordered_json& in, Tally& tally) {
    if (!in.is_object()) return false;
    Tally read;
    for (const auto& [name, value] : in.items()) {
        int count = 0;
        if (!Json::FromValue(value, count)) return false;
        read.entries.emplace_back(name, count);
    }
    tally = std::move(read);
    return true;
}
// Uses the hook type both as a direct member and as a vector element, since the two places reach
// the hooks by different routes.
struct Inventory {
    Tally counts;
    std::vector<Tally> history;
    bool operator==(const Inventory&) const = default;
    ENGINE_FIELDS(Inventory, counts, history)
};

TEST(Reflect, ForEachFieldVisitsBaseFirstInDeclarationOrder) {
    Sample s;
    std::vector<std::string> names;
    // The lambda is instantiated once per field type, so the assignment needs if constexpr: 5
    // cannot be assigned to a string or a Tree. Only count is exactly int, so it alone changes.
    ForEachField(s, [&](std::string_view name, auto& value) {
        names.emplace_back(name);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, int>) value = 5;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"flag", "tiny", "byte", "count", "mask", "big", "huge", "ratio",
                                               "precise", "name", "mood", "tree"}));
    EXPECT_EQ(s.count, 5);  // the non-const form hands out the fields themselves

    const Wide wide;
    int sum = 0;
    // Walking a const record works as well; the defaults 0 to 40 add up to 820, which a skipped or
    // repeated field other than f00 would upset.
    ForEachField(wide, [&](std::string_view, const int& value) { sum += value; });
    EXPECT_EQ(sum, 40 * 41 / 2);
}

// Shared by the compact, pretty and round-trip tests. It mixes filled and empty vectors: the first
// leaf keeps x = 0.5 with no ids, the second has 0.25 and one id, and none stays empty.
Tree FilledTree() {
    Tree t;
    t.leaf.ids = {1, 2};
    t.leaves = {Leaf{}, Leaf{0.25f, {7}}};
    t.names = {"a", "b"};
    return t;
}

struct Golden {
    const char* what;
    std::string written;
    std::string expected;
};

TEST(JsonWrite, CompactGoldenTexts) {
    // The texts are written while this table is built. The "base fields first" case compares only
    // the first nine characters, enough to show that flag comes before tree.
    const Golden cases[] = {
        {"empty record", Json::Write(Empty{}, false), "{}"},
        {"every scalar kind", Json::Write(Scalars{}, false),
         R"({"flag":true,"tiny":-8,"byte":200,"count":-42,"mask":4000000000,"big":-9007199254740993,)"
         R"("huge":18446744073709551615,"ratio":0.5,"precise":0.1,"name":"fern","mood":3})"},
        {"nested records and vectors", Json::Write(FilledTree(), false),
         R"({"leaf":{"x":0.5,"ids":[1,2]},"leaves":[{"x":0.5,"ids":[]},{"x":0.25,"ids":[7]}],)"
         R"("names":["a","b"],"none":[],"nothing":{},"at":{"x":1,"y":-2},"tint":{"r":1,"g":0.5,"b":0,"a":1}})"},
        {"value types", Json::Write(Shapes{}, false),
         R"({"p":{"x":1,"y":2,"z":3},"q":{"x":0,"y":0,"z":0,"w":1},"r":{"x":0,"y":0,"width":2,"height":1},)"
         R"("b":{"center":{"x":0,"y":0,"z":0},"extents":{"x":0.5,"y":0.5,"z":0}},"switches":[true,false],)"
         R"("grid":[[1],[]]})"},
        {"base fields first", Json::Write(Sample{}, false).substr(0, 9), R"({"flag":t)"},
        {"no own fields", Json::Write(NoOwnFields{}, false), Json::Write(Scalars{}, false)},
        {"hook type", Json::Write(Inventory{{{{"acorn", 3}, {"pine", 0}}}, {{}}}, false),
         R"({"counts":{"acorn":3,"pine":0},"history":[{}]})"},
    };
    for (const Golden& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(JsonWrite, PrettyTextIsExact) {
    // Line breaks and spaces inside the raw string are part of the expected text: four spaces a
    // level, empty arrays and objects on one line, and no line break at the end.
    const std::string expected = R"({
    "leaf": {
        "x": 0.5,
        "ids": [
            1,
            2
        ]
    },
    "leaves": [
        {
            "x": 0.5,
            "ids": []
        },
        {
            "x": 0.25,
            "ids": [
                7
            ]
        }
    ],
    "names": [
        "a",
        "b"
    ],
    "none": [],
    "nothing": {},
    "at": {
        "x": 1,
        "y": -2
    },
    "tint": {
        "r": 1,
        "g": 0.5,
        "b": 0,
        "a": 1
    }
})";
    EXPECT_EQ(Json::Write(FilledTree(), true), expected);
    EXPECT_EQ(Json::Write(Empty{}, true), "{}");
    EXPECT_EQ(Json::Write(Inventory{{{{"acorn", 3}}}, {}}, true),
              "{\n    \"counts\": {\n        \"acorn\": 3\n    },\n    \"history\": []\n}");
}

TEST(JsonWrite, FloatsUseShortestTextThatReadsBack) {
    // Minus zero keeps its ".0" because "-0" reads back as an integer zero and loses the sign.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},   {0.0312f, "0.0312"}, {-3.0f, "-3"},  {1e-7f, "1e-07"}, {1e20f, "1e+20"},
        {0.0f, "0"},     {-0.0f, "-0.0"},       {1.0f / 3.0f, "0.33333334"},
        // Read through a double this one lands exactly between two floats.
        {7.038531e-26f, "7.038531e-26"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& [value, text] : floats) {
        const std::string json = Json::Write(FloatHolder{value}, false);
        EXPECT_EQ(json, std::string(R"({"value":)") + text + "}");
        // Starts at a value not in the table, so a read that leaves the member untouched cannot
        // pass.
        FloatHolder back{123.0f};
        ASSERT_TRUE(Json::Read(json, back)) << text;
        // Bits are compared because 0.0f == -0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value), std::bit_cast<std::uint32_t>(value)) << text;
    }
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"}, {1e-7, "1e-07"}, {-3.0, "-3"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.0, "-0.0"}, {1e300, "1e+300"}};
    for (const auto& [value, text] : doubles) {
        const std::string json = Json::Write(DoubleHolder{value}, false);
        EXPECT_EQ(json, std::string(R"({"value":)") + text + "}");
        DoubleHolder back{123.0};
        ASSERT_TRUE(Json::Read(json, back));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.value), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(JsonWrite, NonFiniteNumbersBecomeZeroWithWarning) {
    // JSON has no spelling for NaN or the infinities, so 0 is written to keep the text valid, with
    // one warning for each value.
    for (float value : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        LogCapture log;
        EXPECT_EQ(Json::Write(FloatHolder{value}, false), R"({"value":0})");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    LogCapture log;
    EXPECT_EQ(Json::Write(DoubleHolder{std::numeric_limits<double>::quiet_NaN()}, false), R"({"value":0})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NaN"));
}

TEST(JsonWrite, StringsEscapeOnlyWhatJsonNeeds) {
    // The control-character case passes its length, 4, because the string holds a NUL that would
    // otherwise end it early.
    const std::pair<std::string, std::string> cases[] = {
        {"Caf\xC3\xA9 \xE2\x9C\xA8 \xE5\xA6\x96\xE7\xB2\xBE \xF0\x9F\x8C\xB2", "Caf\xC3\xA9 \xE2\x9C\xA8 \xE5\xA6\x96\xE7\xB2\xBE \xF0\x9F\x8C\xB2"},
        {"say \"hi\" \\ bye", R"(say \"hi\" \\ bye)"},
        {"\n\r\t\b\f", R"(\n\r\t\b\f)"},
        {std::string("\x01\x1f\x00z", 4), R"(\u0001\u001f\u0000z)"},
        {"/ and \x7f stay", "/ and \x7f stay"},
    };
    for (const auto& [value, escaped] : cases) {
        LogCapture log;
        const std::string json = Json::Write(Text{value}, false);
        EXPECT_EQ(json, R"({"s":")" + escaped + "\"}");
        Text back;
        ASSERT_TRUE(Json::Read(json, back));
        EXPECT_EQ(back.s, value);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST(JsonWrite, InvalidUtf8IsReplacedSoTheTextStillParses) {
    // A lone continuation byte, a truncated sequence, an overlong '/' and a surrogate.
    for (const std::string bad : {"a\x80z", "a\xE2\x9Cz", "a\xC0\xAFz", "a\xED\xA0\x80z"}) {
        LogCapture log;
        const std::string json = Json::Write(Text{bad}, false);
        Text back;
        ASSERT_TRUE(Json::Read(json, back)) << json;
        EXPECT_EQ(back.s.front(), 'a');
        EXPECT_EQ(back.s.back(), 'z');
        // These three bytes are U+FFFD, the replacement character. The letters on both sides must
        // survive, so a truncated sequence may not swallow the z after it.
        EXPECT_NE(back.s.find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "UTF-8"));
    }
}

// Each wrong call must be reported and absorbed, so that a mistake in calling code costs some data
// but not the whole document.
TEST(JsonWrite, WriterMisuseStillGivesValidJson) {
    LogCapture log;
    Json::Writer w(true);
    w.BeginObject();
    w.Int(1);  // no key
    w.Key("a");
    w.Key("b");  // "a" has no value
    w.BeginArray();
    w.Key("c");  // keys do not belong in arrays
    w.Int(2);
    w.EndObject();  // wrong end
    const std::string text = w.Take();  // still open
    // With exceptions switched off, the parser returns a discarded value for bad text, which makes
    // this a plain validity check.
    EXPECT_FALSE(nlohmann::ordered_json::parse(text, nullptr, false).is_discarded()) << text;
    // A lower bound, so the test does not fix how many messages each mistake produces.
    EXPECT_GE(log.Count(LogLevel::Error), 4);
}

// Changes the scalar members away from their defaults, mostly to the ends of their ranges or zero;
// a member that is dropped on writing or reading would come back as its default and break the
// comparison.
TEST(JsonRead, RoundTripsEveryFieldKind) {
    Sample s;
    s.flag = false;
    s.tiny = std::numeric_limits<std::int8_t>::min();
    s.byte = 0;
    s.count = std::numeric_limits<int>::max();
    s.mask = 0;
    s.big = std::numeric_limits<std::int64_t>::min();
    s.huge = 0;
    s.ratio = -1.5e-3f;
    s.precise = 1.0 / 3.0;
    s.name = "line\nbreak \xE2\x9C\xA8";
    s.mood = Mood::Calm;
    s.tree = FilledTree();
    s.tree.at = {-0.125f, 1e6f};
    s.tree.tint = Color::Clear();
    for (bool pretty : {false, true}) {
        const auto back = Json::ReadNew<Sample>(Json::Write(s, pretty));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, s) << (pretty ? "pretty" : "compact");
    }

    Shapes shapes;
    shapes.p = {0.1f, -0.2f, 3e-5f};
    shapes.b = {{1, 2, 3}, {4, 5, 6}};
    shapes.switches = {false, false, true};
    shapes.grid = {{}, {1, 2, 3}};
    // An empty optional never equals a value, so this also fails if the read is refused.
    EXPECT_EQ(Json::ReadNew<Shapes>(Json::Write(shapes, true)), shapes);

    Wide wide;
    wide.f00 = -1;
    wide.f40 = 4040;
    const std::string wideText = Json::Write(wide, false);
    // Checks the tail of the text, where a field list cut short would show first.
    EXPECT_TRUE(wideText.ends_with(R"("f39":39,"f40":4040})")) << wideText;
    EXPECT_EQ(Json::ReadNew<Wide>(wideText), wide);

    // "pine" stands before "acorn" so that a reader or writer that sorts names would be caught.
    const Inventory inventory{{{{"pine", 2}, {"acorn", -1}}}, {{{{"x", 1}}}, {}}};
    EXPECT_EQ(Json::ReadNew<Inventory>(Json::Write(inventory, false)), inventory);
}

TEST(JsonRead, AbsentMembersKeepValuesAndUnknownOnesAreIgnored) {
    LogCapture log;
    Sample s;
    s.count = 7;
    s.tree.leaf.ids = {1, 2, 3};
    ASSERT_TRUE(Json::Read(R"({"name":"moss","unknown":[1,{"deep":null}],"tree":{"leaf":{"ids":[9]},"extra":1}})", s));
    Sample expected;
    expected.count = 7;
    expected.name = "moss";
    expected.tree.leaf.ids = {9};  // arrays replace, they do not merge
    EXPECT_EQ(s, expected);
    // Unknown members are skipped silently, at the top and inside nested records, with no message
    // of any level.
    EXPECT_TRUE(log.Messages().empty());

    Sample fromEmpty;
    ASSERT_TRUE(Json::Read("{}", fromEmpty));
    EXPECT_EQ(fromEmpty, Sample{});
}

TEST(JsonRead, NumbersConvertOnlyWithoutLoss) {
    Sample s;
    // 3.0 and 2e2 are whole numbers in range, so integer members accept them; integers also fit
    // the float and double members.
    ASSERT_TRUE(Json::Read(R"({"count":3.0,"byte":2e2,"huge":18446744073709551615,"ratio":2,"precise":-7,"mood":0})", s));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.byte, 200);
    EXPECT_EQ(s.huge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(s.ratio, 2.0f);
    EXPECT_EQ(s.precise, -7.0);
    EXPECT_EQ(s.mood, Mood::Calm);
}

TEST(JsonRead, WrongTypedMemberIsSkippedWithWarning) {
    struct Case {
        const char* text;
        const char* path;  // the member the warning must name
    };
    // Some are wrong by type, some by range: 3000000000 is above the int limit of 2147483647, and
    // 1e39 is above the largest float, about 3.4e38. The path joins members with dots and gives
    // vector elements an index from 0.
    const Case cases[] = {
        {R"({"count":"five"})", "'count'"},
        {R"({"count":1.5})", "'count'"},
        {R"({"count":3000000000})", "'count'"},
        {R"({"byte":300})", "'byte'"},
        {R"({"byte":-1})", "'byte'"},
        {R"({"huge":-1})", "'huge'"},
        {R"({"flag":1})", "'flag'"},
        {R"({"name":null})", "'name'"},
        {R"({"name":["fern"]})", "'name'"},
        {R"({"mood":"Happy"})", "'mood'"},
        {R"({"ratio":"half"})", "'ratio'"},
        {R"({"ratio":1e39})", "'ratio'"},
        {R"({"tree":[]})", "'tree'"},
        {R"({"tree":{"leaf":{"x":"wide"}}})", "'tree.leaf.x'"},
        {R"({"tree":{"leaves":[{"x":1},2]}})", "'tree.leaves[1]'"},
        {R"({"tree":{"names":"a"}})", "'tree.names'"},
        {R"({"tree":{"names":["a",1]}})", "'tree.names[1]'"},
        {R"({"tree":{"at":{"x":"left"}}})", "'tree.at.x'"},
        {R"({"tree":{"nothing":5}})", "'tree.nothing'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Sample s;
        EXPECT_TRUE(Json::Read(c.text, s)) << c.text;
        // One bad element discards its whole array: ["a",1] leaves names empty instead of holding
        // "a".
        EXPECT_EQ(s, Sample{}) << c.text;
        // Exactly one: the member that holds the bad value does not add a warning of its own.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.path)) << c.text;
    }
}

TEST(JsonRead, OneBadMemberDoesNotStopTheOthers) {
    LogCapture log;
    Sample s;
    ASSERT_TRUE(Json::Read(R"({"count":"five","name":"moss","tree":{"leaf":{"x":"wide","ids":[3]}}})", s, "moss.json"));
    EXPECT_EQ(s.count, Sample{}.count);
    EXPECT_EQ(s.name, "moss");
    EXPECT_EQ(s.tree.leaf.x, 0.5f);
    EXPECT_EQ(s.tree.leaf.ids, std::vector<int>{3});
    ASSERT_EQ(log.Count(LogLevel::Warning), 2);
    // The name passed to Read must reach the messages about nested members too.
    for (const LogMessage& m : log.Messages()) EXPECT_EQ(m.context, "moss.json");
}

TEST(JsonRead, HookTypesReadAndRejectThroughTheirOwnRules) {
    LogCapture log;
    Inventory inventory{{{{"kept", 1}}}, {}};
    // "many" is no int, so the hook returns false and the whole counts member is skipped with its
    // old entry kept, while history is still read.
    ASSERT_TRUE(Json::Read(R"({"counts":{"acorn":"many"},"history":[{"a":1},{"b":2}]})", inventory));
    EXPECT_EQ(inventory.counts.entries, (std::vector<std::pair<std::string, int>>{{"kept", 1}}));
    ASSERT_EQ(inventory.history.size(), 2u);
    EXPECT_EQ(inventory.history[1].entries.front().first, "b");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'counts'"));
}

TEST(JsonRead, TextThatIsNotAnObjectFailsAndChangesNothing) {
    // In the trailing-text case count is valid and comes first, yet must not be applied: the fault
    // further on refuses the whole text. 1e400 does not even fit a double, so it fails the read,
    // unlike 1e39 for a float member, which only warns.
    const char* texts[] = {"", "   ", "{", R"({"count":})", R"({"count":1,})", "[1,2]", "42", R"("text")",
                           "null", R"({"count":1} trailing)", R"({"count":1e400})", "{'count':1}",
                           "{\"name\":\"\xFF\"}"};
    for (const char* text : texts) {
        LogCapture log;
        Sample s;
        s.count = 99;
        s.tree.names = {"kept"};
        const Sample before = s;
        EXPECT_FALSE(Json::Read(text, s)) << text;
        EXPECT_EQ(s, before) << text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << text;
        // The message carries the parser's reason, not just the fact.
        EXPECT_GT(log.Messages().back().text.size(), std::string("Json: cannot read the text: ").size() + 10) << text;
        // Comes after the error count, so whatever this second read logs cannot disturb it.
        EXPECT_FALSE(Json::ReadNew<Sample>(text).has_value());
    }
}

}  // namespace
