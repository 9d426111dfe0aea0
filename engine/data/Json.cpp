/*
 * Builds JSON text through Writer and supports reading with checked parsing, float conversion and
 * warnings that name the member concerned. In Writer each value goes through BeginValue, which
 * settles commas and line breaks from a stack of open scopes, so calls must nest: a key then one
 * value inside objects, bare values inside arrays, and Take at the end. On the reading side,
 * PathScope and ContextScope keep a per-thread member path and context for the warnings to quote.
 */
#include "engine/data/Json.h"

#include <array>
#include <charconv>

namespace Engine::Json {
namespace {

// Accepts every event and keeps the parser's complaint: only used once a parse has failed, to
// say why.
struct ErrorProbe {
    using json = nlohmann::ordered_json;
    std::string message;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) {
        message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (const auto close = message.find("] "); !message.empty() && message[0] == '[' && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        return false;
    }
};

// Path of the member being read, such as "player.items[3]"; per thread, so parallel reads do not
// mix their paths.
thread_local std::string tPath;
thread_local std::string tContext;

std::string Describe(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::string: return "a string";
        case nlohmann::ordered_json::value_t::object: return "an object";
        case nlohmann::ordered_json::value_t::array: return "an array";
        case nlohmann::ordered_json::value_t::null: return "null";
        default: return value.dump();  // numbers and booleans say more as themselves
    }
}

}  // namespace

// --- Writer ------------------------------------------------------------------------------

Writer::Writer(bool pretty) : pretty_(pretty) {}

// Indents by four spaces per open scope: at depth 2 it appends the first 9 characters of the ready
// line, a newline and 8 spaces.
void Writer::NewLine() {
    if (!pretty_) return;
    // One append of a ready-made line start for all but absurd depths.
    static constexpr std::size_t kReady = 64;
    static const std::string kLineStart = '\n' + std::string(kReady * 4, ' ');
    const std::size_t depth = scopes_.size();
    if (depth <= kReady) {
        out_.append(kLineStart, 0, 1 + depth * 4);
    } else {
        out_ += '\n';
        out_.append(depth * 4, ' ');
    }
}

// Runs before a value's own text. After a key there is nothing to add, as Key has already written
// the comma, the line break and the colon.
void Writer::BeginValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (scopes_.empty()) {
        if (!out_.empty()) Log::Error("Json: a second value at the top of the text");
        return;
    }
    if (scopes_.back().object) {
        Log::Error("Json: a value inside an object needs a key; written under \"\"");
        Key("");
        // Key set this for a BeginValue still to come, but this one is already running; left set,
        // it would make the next value skip its comma.
        afterKey_ = false;
        return;
    }
    if (!scopes_.back().empty) out_ += ',';
    scopes_.back().empty = false;
    NewLine();
}

void Writer::Key(std::string_view name) {
    if (scopes_.empty() || !scopes_.back().object) {
        Log::Error("Json: a key outside an object was dropped", name);
        return;
    }
    if (afterKey_) {
        Log::Error("Json: a key without a value; written as null", lastKey_);
        // Null clears afterKey_ through BeginValue, so the new key starts as a normal member:
        // Key("a") then Key("b") gives "a": null, then "b".
        Null();
    }
    Scope& scope = scopes_.back();
    if (!scope.empty) out_ += ',';
    scope.empty = false;
    NewLine();
    lastKey_.assign(name);
    AppendQuoted(name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void Writer::Open(char bracket, bool object) {
    // Comes before the push, so the comma and indent are worked out for the parent scope.
    BeginValue();
    out_ += bracket;
    scopes_.push_back({object, true});
}

void Writer::Close(char bracket, bool object) {
    if (scopes_.empty() || scopes_.back().object != object) {
        Log::Error(object ? "Json: EndObject without a matching BeginObject" : "Json: EndArray without a matching BeginArray");
        return;
    }
    if (afterKey_) {
        Log::Error("Json: a key without a value; written as null", lastKey_);
        Null();
    }
    // Read before the pop, which in turn comes before the line break so the bracket lines up with
    // the parent's depth. An empty scope skips the break and stays on one line as {} or [].
    const bool empty = scopes_.back().empty;
    scopes_.pop_back();
    if (!empty) NewLine();
    out_ += bracket;
}

void Writer::BeginObject() { Open('{', true); }
void Writer::EndObject() { Close('}', true); }
void Writer::BeginArray() { Open('[', false); }
void Writer::EndArray() { Close(']', false); }

void Writer::Null() {
    BeginValue();
    out_ += "null";
}

void Writer::Bool(bool value) {
    BeginValue();
    out_ += value ? "true" : "false";
}

void Writer::Int(std::int64_t value) {
    BeginValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void Writer::UInt(std::uint64_t value) {
    BeginValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

// Shortest has already called BeginValue, so this appends only the digit; a second call would
// upset the separators.
void Writer::NonFinite(double value) {
    Log::Warning(std::string("Json: ") + (std::isnan(value) ? "NaN" : "an infinity") + " cannot be stored; written as 0",
                 lastKey_);
    out_ += '0';
}

// Being a template, it formats a float as a float: 0.1f gives 0.1, where widening to double first
// would give 0.10000000149011612. to_chars writes the shortest text that reads back to the same
// value.
template <class F>
void Writer::Shortest(F value) {
    BeginValue();
    if (!std::isfinite(value)) return NonFinite(value);
    // "-0" would parse as the integer 0 and lose its sign, changing the text on the next save.
    if (value == 0 && std::signbit(value)) {
        out_ += "-0.0";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void Writer::Float(float value) { Shortest(value); }

void Writer::Double(double value) { Shortest(value); }

void Writer::String(std::string_view value) {
    BeginValue();
    AppendQuoted(value);
}

void Writer::AppendQuoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Bytes that go out as they are: printable ASCII but the quote and the backslash.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return plain;
    }();
    bool replaced = false;
    out_ += '"';
    const std::size_t size = value.size();
    for (std::size_t i = 0; i < size;) {
        // Runs of plain bytes in one append: most strings are a single run.
        std::size_t run = i;
        while (run < size && kPlain[static_cast<unsigned char>(value[run])]) ++run;
        if (run > i) {
            out_.append(value.data() + i, run - i);
            i = run;
            if (i == size) break;
        }
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                default: {
                    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out_.append(escaped, sizeof escaped);
                }
            }
            ++i;
            continue;
        }
        // A length of 0 marks a byte that starts no valid sequence; only that byte is replaced and
        // the scan resumes at the next one, so one broken sequence can yield several U+FFFD.
        const std::size_t length = Detail::Utf8Length(value.data() + i, value.data() + value.size());
        if (length == 0) {
            out_ += "\xEF\xBF\xBD";
            replaced = true;
            ++i;
            continue;
        }
        out_.append(value.data() + i, length);
        i += length;
    }
    out_ += '"';
    if (replaced) Log::Warning("Json: a string held invalid UTF-8; the bad bytes were written as U+FFFD", lastKey_);
}

// Close is given the kind of the scope on top, so each pass pops one and the loop ends; a key
// still waiting for its value gets null on the first pass.
std::string Writer::Take() {
    if (afterKey_ || !scopes_.empty()) {
        Log::Error("Json: the text was taken with objects or arrays still open; closed them");
        while (!scopes_.empty()) Close(scopes_.back().object ? '}' : ']', scopes_.back().object);
    }
    return std::move(out_);
}

// --- reading -----------------------------------------------------------------------------

namespace Detail {

bool ParseObject(std::string_view text, nlohmann::ordered_json& out, std::string& reason) {
    // The record reader's check first: the same grammar and, above all, the same nesting cap,
    // which nlohmann's parser does not have (its tree would take any depth, and walking such a
    // tree recursively, as dump() does, runs out of stack).
    const TextCheck check = CheckText(text);
    if (!check.ok) {
        reason = check.reason;
        out = nullptr;
        return false;
    }
    out = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        // With exceptions off the tree parse gives no message, so the text is parsed a second time
        // for its events alone.
        ErrorProbe probe;
        nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &probe);
        reason = probe.message.empty() ? "not valid JSON" : probe.message;
        out = nullptr;
        return false;
    }
    if (!out.is_object()) {
        reason = "the text holds " + Describe(out) + ", not an object";
        out = nullptr;
        return false;
    }
    return true;
}

// Rounds to the nearest float and steps in only on an exact tie. For d = 1 + 2^-24 the cast gives
// 1, other is the next float up, and their midpoint is d; other's shortest text, 1.0000001, does
// not read back as d, so 1 is kept. A NaN fails the equality test and leaves through the isfinite
// test.
float FloatFromDouble(double d) {
    const float f = static_cast<float>(d);
    if (static_cast<double>(f) == d) return f;
    const float other = std::nextafter(f, d > static_cast<double>(f) ? std::numeric_limits<float>::infinity()
                                                                      : -std::numeric_limits<float>::infinity());
    if (!std::isfinite(other) || (static_cast<double>(f) + static_cast<double>(other)) * 0.5 != d) return f;
    // The text's double landed exactly between two floats, so the cast's tie rule may pick the
    // wrong one (7.038531e-26 does this). Keep the float whose own shortest text reads as d.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, other);
    double back = 0;
    std::from_chars(buffer, written.ptr, back);
    return back == d ? other : f;
}

// Remembers the old length so the destructor can cut the path back, which means scopes must end in
// reverse order of creation, as locals do. Keys "player" and "items", then index 3, give
// "player.items[3]".
PathScope::PathScope(std::string_view key) : previous_(tPath.size()) {
    if (!tPath.empty()) tPath += '.';
    tPath += key;
}

PathScope::PathScope(std::size_t index) : previous_(tPath.size()) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    tPath += '[';
    tPath.append(digits, written.ptr);
    tPath += ']';
}

PathScope::~PathScope() { tPath.resize(previous_); }

// The member initialiser moves the outer context out before the body assigns the new one, so
// nested scopes can put it back on exit.
ContextScope::ContextScope(std::string_view context) : previous_(std::move(tContext)) { tContext.assign(context); }

ContextScope::~ContextScope() { tContext = std::move(previous_); }

const std::string& CurrentContext() { return tContext; }

std::string& CurrentPath() { return tPath; }

void WarnSkipped(const nlohmann::ordered_json& found, const std::string& expected, std::string_view outcome) {
    WarnSkippedAs(Describe(found), expected, outcome);
}

// Must run while the member's PathScopes are alive, since its name comes from tPath. With tPath
// "hp" and found "a string", the text starts: Json: member 'hp' is a string, expected
void WarnSkippedAs(std::string_view found, const std::string& expected, std::string_view outcome) {
    std::string text = "Json: member '";
    text += tPath;
    text += "' is ";
    text += found;
    text += ", expected ";
    text += expected;
    text += "; ";
    text += outcome;
    Log::Warning(text, tContext);
}

// Quotes no path, as it is the root value itself that does not fit.
void LogRejectedRoot(const nlohmann::ordered_json& doc) {
    Log::Error("Json: the text's " + Describe(doc) + " does not fit the record; nothing was read", tContext);
}

}  // namespace Detail
}  // namespace Engine::Json
