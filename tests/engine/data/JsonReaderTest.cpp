// The direct reader against the tree it replaced: same records, same warnings, same refusals;
// plus what only the direct reader has (floats read from the text itself) and the nesting
// limit that the tree now shares with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "engine/base/Log.h"

namespace {

using namespace Engine;
using namespace std::string_view_literals;

// A name -> count table kept as one JSON object, through its hooks.
struct Counts {
    std::vector<std::pair<std::string, int>> entries;
    bool operator==(const Counts&) const = default;
};
void EngineJsonWrite(Json::Writer& out, const Counts& counts) {
    out.BeginObject();
    for (const auto& [name, count] : counts.entries) out.Member(name, count);
    out.EndObject();
}
bool EngineJsonRead(const nlohmann::ordered_json& in, Counts& counts) {
    if (!in.is_object()) return false;
    Counts read;
    for (const auto& [name, value] : in.items()) {
        int count = 0;
        if (!Json::FromValue(value, count)) return false;
        read.entries.emplace_back(name, count);
    }
    counts = std::move(read);
    return true;
}

// Keeps the very tree its hook was handed, to compare trees.
struct Raw {
    std::string dump;
};
void EngineJsonWrite(Json::Writer& out, const Raw& raw) { out.String(raw.dump); }
bool EngineJsonRead(const nlohmann::ordered_json& in, Raw& raw) {
    raw.dump = in.dump();
    return true;
}

struct Point {
    float x = 1;
    float y = 2;
    ENGINE_FIELDS(Point, x, y)
};

struct Mixed {
    bool on = true;
    std::int8_t small = 5;
    std::uint16_t word = 7;
    int count = 3;
    std::int64_t wide = -4;
    std::uint64_t huge = 9;
    float ratio = 0.25f;
    double precise = 0.5;
    std::string name = "moss";
    Point at;
    std::vector<Point> path{Point{}};
    std::vector<std::vector<int>> grid{{1, 2}};
    Vec2 v{3, 4};
    Counts counts{{{"kept", 1}}};
    std::vector<Counts> history;
    std::vector<Raw> raws;
    ENGINE_FIELDS(Mixed, on, small, word, count, wide, huge, ratio, precise, name, at, path, grid, v, counts, history,
                  raws)
};

struct Outcome {
    bool ok = false;
    std::string record;                  // the record afterwards, as compact text
    std::vector<std::string> warnings;   // sorted: the tree warned in field order, text order now
    int errors = 0;
};

Outcome Summarise(bool ok, const Mixed& m, const LogCapture& log) {
    Outcome o{ok, Json::Write(m, false), {}, log.Count(LogLevel::Error)};
    for (const LogMessage& message : log.Messages()) {
        if (message.level == LogLevel::Warning) o.warnings.push_back(message.text + " @" + message.context);
    }
    std::sort(o.warnings.begin(), o.warnings.end());
    return o;
}

Outcome ThroughText(std::string_view text) {
    LogCapture log;
    Mixed m;
    const bool ok = Json::Read(text, m, "file.json");
    return Summarise(ok, m, log);
}

// What Read did before it went straight from the text.
Outcome ThroughTree(std::string_view text) {
    LogCapture log;
    Mixed m;
    Json::Detail::ContextScope context("file.json");
    nlohmann::ordered_json doc;
    std::string reason;
    const bool ok =
        Json::Detail::ParseObject(text, doc, reason) && Json::Detail::ReadInto(doc, m) == Json::Detail::ReadResult::Ok;
    if (!ok) Log::Error("Json: cannot read the text: " + reason);
    return Summarise(ok, m, log);
}

TEST(JsonReader, ReadsLikeTheTreeDid) {
    const std::string_view texts[] = {
        "{}",
        // integers at the ends of their types, then one past them
        R"({"on":false,"small":-128,"word":65535,"count":-2147483648,"wide":-9223372036854775808,"huge":18446744073709551615})",
        R"({"small":128,"word":-1,"count":2147483648,"wide":9223372036854775808,"huge":18446744073709551616})",
        R"({"small":-129,"count":-2147483649,"huge":-0,"wide":-0})",
        // integral floats are integers; others are not
        R"({"count":1e3,"small":-1.0e2,"word":6.5535E4,"huge":1.8446744073709552e19,"wide":-9.2233720368547758e18})",
        R"({"count":0.5,"word":65536.0,"small":-0.0})",
        R"({"count":100000000000000000000,"precise":100000000000000000000000,"ratio":123456789012345678901234567890})",
        // zeros, tiny and huge floats
        R"({"ratio":-0,"precise":-0})",
        R"({"ratio":-0.0,"precise":-0e5})",
        R"({"ratio":1e-50,"precise":-1e-400})",
        R"({"ratio":-1e-46,"precise":5e-324})",
        R"({"ratio":1e-45,"precise":2.2250738585072014e-308})",
        R"({"ratio":3.4028235e38,"precise":1.7976931348623157e308})",
        R"({"ratio":3.4028236e38})",
        R"({"ratio":-1e39})",
        R"({"ratio":7.038531e-26,"precise":0.1})",
        // strings and escapes, in values and in names
        R"({"name":"\u00e9\ud83c\udf32\u0000\/\"\\\b\f\n\r\t\u001F"})",
        R"({"name":"caf\u00C9 \uD83C\uDF32"})",
        R"({"n\u0061me":"x","\u0063ount":9})",
        "{\"name\":\"Caf\xC3\xA9 \xE2\x9C\xA8 \xF0\x9F\x8C\xB2\"}",
        // a name given twice: the last one counts, in the first one's place
        R"({"count":1,"count":"two"})",
        R"({"count":"two","count":1})",
        R"({"at":{"x":5},"at":{"y":6}})",
        R"({"name":"a","n\u0061me":"b","count":4})",
        R"({"counts":{"a":1,"a":2}})",
        // wrong types, also deep down
        R"({"on":1,"count":true,"name":null,"ratio":"x","at":[],"path":{},"v":"left"})",
        R"({"path":[{"x":1},{"x":"no"}],"grid":[[1],[2,"3"]],"at":{"y":[]}})",
        R"({"path":[{"x":1},5],"grid":[[1],{}]})",
        R"({"count":1.5e300,"small":12345678901234567890123,"word":-1e-400})",
        // unknown members of every shape
        R"({"zzz":{"a":[1,{"b":[true,false,null,"s\"}",-1.5e-3,{}]}]},"count":8,"yyy":[[[]]]})",
        // white space everywhere, and a byte order mark
        "\xEF\xBB\xBF \t\r\n{ \"count\" : 4 ,\n\t\"path\" :[ { \"x\" : 2 } , {} ] ,\"name\" :\"x\" }\r\n",
        // the hook's part of the text, with numbers of every kind
        R"({"counts":{"a":1,"b":-2,"c":3.0}})",
        R"({"counts":{"a":"x"}})",
        R"({"counts":{"a":18446744073709551615}})",
        R"({"counts":[]})",
        R"({"counts":{}})",
        // hook values one after another, each shaped unlike the one before
        R"({"history":[{"a":1,"b":2},{"a":3},{"b":4,"a":5,"c":6},{},{"a":1},{"x":{"y":1}}]})",
        R"({"history":[{"a":1},{"a":"x"}],"counts":{"a":2,"b":3}})",
        R"({"history":[{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10},{"j":1}]})",
        R"({"counts":{"a":1},"history":[[1],{"a":2}]})",
        R"({"raws":[{"a":[1,2,3],"b":{"c":"a string longer than a short one","d":[[]]}},{"a":[1]},{"b":{}},)"
        R"({"a":[{"x":1},{"y":[2,3]}]},{"a":[{"y":[]}]},[true,{"k":null}],[1],"s",{"s":"\u00e9\n"}]})",
        R"({"raws":[-0,0,-0.0,1.0,2e2,-1e-400,18446744073709551615,18446744073709551616,-9223372036854775808,)"
        R"(-9223372036854775809,0.1,1.5e300,123456789012345678901234567890,true,false,null]})",
        // a NUL after the object ends the text
        "{\"count\":2} \0 trailing"sv,
    };
    for (const std::string_view text : texts) {
        const Outcome tree = ThroughTree(text);
        const Outcome direct = ThroughText(text);
        EXPECT_TRUE(direct.ok) << text;
        EXPECT_EQ(direct.ok, tree.ok) << text;
        EXPECT_EQ(direct.record, tree.record) << text;
        EXPECT_EQ(direct.warnings, tree.warnings) << text;
        EXPECT_EQ(direct.errors, 0) << text;
    }
}

TEST(JsonReader, RefusesWhatTheTreeRefusedAndWarnsAboutNothing) {
    const std::string texts[] = {
        "",
        "\xEF\xBB\xBF",
        "\xEF\xBB{}",
        R"({"count":1,"name":"a)",
        R"({"count":"five","name":})",  // a member that would warn comes first
        R"({"counts":{"a":"x"},"count":})",
        R"({"name":"\ud83c"})",
        R"({"name":"\udf32"})",
        R"({"name":"\ud83c\u0041"})",
        R"({"name":"\ud83cx"})",
        R"({"name":"\u12g4"})",
        R"({"name":"\u12"})",
        R"({"name":"\x"})",
        "{\"name\":\"tab\there\"}",
        "{\"name\":\"\xC3\"}",
        "{\"name\":\"\xED\xA0\x80\"}",
        "{\"n\xFF\":1}",
        R"({"count":01})",
        R"({"count":1.})",
        R"({"count":.5})",
        R"({"count":-})",
        R"({"count":1e})",
        R"({"count":1e+})",
        R"({"count":+1})",
        R"({"count":1e309})",
        R"({"count":-2e400})",
        "{\"count\":1" + std::string(400, '0') + "}",
        R"({"on":tru})",
        R"({"name":nul})",
        R"({"count" 1})",
        R"({"count":1 "name":"a"})",
        R"({,})",
        R"({"grid":[1,]})",
        R"({"grid":[1 2]})",
        R"({"count":1}})",
        R"({"count":1)" + std::string(1, '\0') + "}",
        R"({count:1})",
        "{\"count\":1}\n{}",
        "[1,2]",
        "-0.5",
        R"("text")",
        "null",
        "true",
        "[{]",
    };
    for (const std::string& text : texts) {
        const Outcome tree = ThroughTree(text);
        const Outcome direct = ThroughText(text);
        EXPECT_FALSE(direct.ok) << text;
        EXPECT_FALSE(tree.ok) << text;
        EXPECT_EQ(direct.record, Json::Write(Mixed{}, false)) << text;
        EXPECT_TRUE(direct.warnings.empty()) << text;
        EXPECT_EQ(direct.errors, 1) << text;
    }
}

TEST(JsonReader, ErrorsSayWhereAndWhy) {
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"{\n  \"count\": 1,\n  \"name\": x\n}", "line 3, column 11"},
        {R"({"count":1e400})", "1e400"},
        {R"({"name":"\ud83c"})", "surrogate"},
        {"{\"name\":\"\xC3\"}", "UTF-8"},
        {"[1]", "an array, not an object"},
        {"-0.5", "-0.5, not an object"},
        {std::string(600, '[') + std::string(600, ']'), "512"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Mixed m;
        EXPECT_FALSE(Json::Read(c.text, m, "bad.json"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.says)) << log.Messages().back().text;
        EXPECT_EQ(log.Messages().back().context, "bad.json");
    }
}

std::string Nested(std::size_t depth, char open, char close) {
    // An object at the top, depth - 1 containers inside its "grid" member.
    std::string text = R"({"count":6,"zzz":)";
    for (std::size_t i = 1; i < depth; ++i) text += open == '{' ? "{\"k\":" : "[";
    text += "0";
    for (std::size_t i = 1; i < depth; ++i) text += close;
    text += "}";
    return text;
}

TEST(JsonReader, NestingStopsAt512Levels) {
    for (const char open : {'[', '{'}) {
        const char close = open == '[' ? ']' : '}';
        {
            LogCapture log;
            Mixed m;
            EXPECT_TRUE(Json::Read(Nested(512, open, close), m)) << open;
            EXPECT_EQ(m.count, 6);
            nlohmann::ordered_json doc;
            std::string reason;
            EXPECT_TRUE(Json::Detail::ParseObject(Nested(512, open, close), doc, reason)) << open << reason;
        }
        for (const std::size_t depth : {513u, 100000u}) {
            LogCapture log;
            Mixed m;
            EXPECT_FALSE(Json::Read(Nested(depth, open, close), m)) << open << depth;
            EXPECT_EQ(m.count, Mixed{}.count);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "deeper than 512")) << open << depth;
            // The tree behind the data assets and the hooks is held to the same cap.
            nlohmann::ordered_json doc;
            std::string reason;
            EXPECT_FALSE(Json::Detail::ParseObject(Nested(depth, open, close), doc, reason)) << open << depth;
            EXPECT_NE(reason.find("deeper than 512"), std::string::npos) << reason;
        }
    }
    // A hook's part is built as a tree, so it must be held to the limit as well.
    std::string deepHook = R"({"counts":{"a":)" + std::string(2000, '[') + std::string(2000, ']') + "}}";
    LogCapture log;
    Mixed m;
    EXPECT_FALSE(Json::Read(deepHook, m));
    EXPECT_EQ(m.counts, Mixed{}.counts);
}

TEST(JsonReader, FloatsComeStraightFromTheText) {
    // Halfway between 1 and the next float is 1 + 2^-24; a double of these texts lands on that
    // point exactly, and only the text says which side it is on.
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"1.00000005960464477539062501", std::nextafter(1.0f, 2.0f)},
        {"1.00000005960464477539062499", 1.0f},
        {"1.000000059604644775390625", 1.0f},  // the point itself: to even
        {"16777217", 16777216.0f},
        {"-0", 0.0f},
        {"-0.0", -0.0f},
        {"1e-46", 0.0f},
        {"-1e-46", -0.0f},
        {"7e-46", 0.0f},
        {"8e-46", std::numeric_limits<float>::denorm_min()},
        {"3.4028235e38", std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        Point p;
        ASSERT_TRUE(Json::Read(std::string(R"({"x":)") + c.text + "}", p)) << c.text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(c.expected)) << c.text;
    }
}

}  // namespace
