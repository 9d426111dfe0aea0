#pragma once
// The reader behind Json::Read: one pass checks the whole text, a second reads it straight into
// the record's fields, with no tree of values in between. Only hook types still get a parsed
// nlohmann value, built for their own part of the text. Include engine/data/Json.h, not this file.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

namespace Engine::Json::Detail {

// Deeper text is refused, so that neither pass can run out of stack. Every reader of JSON text
// in the game is held to it: the record reader here and the tree of ParseObject alike.
inline constexpr std::size_t kMaxDepth = 512;

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0. The reader refuses anything else, so the writer must not
// produce it either.
std::size_t Utf8Length(const char* p, const char* end);

// What the checking pass found.
struct TextCheck {
    bool ok = false;
    bool repeatedKeys = false;  // some object names a member twice (only the tree keeps its rules)
    std::size_t start = 0;      // where the top value starts
    std::string reason;         // why the text was refused
};

// The whole text must be JSON (a UTF-8 byte order mark may lead), hold an object at the top
// and nest no deeper than kMaxDepth.
TextCheck CheckText(std::string_view text);

// A number as it stands in the text; the grammar is already checked.
struct NumberText {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool integral = true;  // no fraction, no exponent
    bool negative = false;
};

// The double the text means (a number too small for a double is a signed zero; too large ones
// never pass the check).
double NumberToDouble(const NumberText& number);
// The float the text means; false when it is beyond float range.
bool NumberToFloat(const NumberText& number, float& out);
// The value nlohmann's parser would have made of it: unsigned, integer or float.
nlohmann::ordered_json NumberToValue(const NumberText& number);

// Cursor for the reading pass over text that passed CheckText. It trusts the grammar but never
// reads past the end, whatever the text holds.
class TextReader {
public:
    TextReader(std::string_view text, std::size_t start) : p_(text.data() + start), end_(text.data() + text.size()) {
        path_.reserve(16);
    }
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // The next byte after white space, 0 at the end.
    char Peek() {
        SkipSpace();
        return p_ < end_ ? *p_ : '\0';
    }
    // Where the next value starts (after white space).
    const char* Position() {
        SkipSpace();
        return p_;
    }

    // At '{': true when a member follows, false for an empty object (then already closed).
    bool EnterObject() { return Enter('}'); }
    // A member's name, with its ':' consumed. The view lasts until the next call.
    std::string_view Key();
    // After a member: true when another follows, false at the closing '}'.
    bool NextMember() { return Next('}'); }
    bool EnterArray() { return Enter(']'); }
    bool NextElement() { return Next(']'); }

    bool Bool();                     // at 't' or 'f'
    NumberText Number();             // at '-' or a digit
    void String(std::string& out);   // at '"'; replaces out's contents
    void Skip();                     // any value
    void SkipFrom(const char* start) {
        p_ = start;
        Skip();
    }
    // Any value as the tree nlohmann's parser would have built (for hooks). Whatever out held
    // is reused where it has the same shape, so a run of alike values costs few allocations.
    void BuildValue(nlohmann::ordered_json& out);

    // A tree to build hook values in, kept for the reader's life; null while one is in use.
    nlohmann::ordered_json* TakeScratch() { return std::exchange(scratchFree_, nullptr); }
    void ReturnScratch(nlohmann::ordered_json* scratch) { scratchFree_ = scratch; }

    // "a string", "an object", "null", "1.5": how the value at start shows in warnings.
    std::string Describe(const char* start);

    // The member path, kept as parts and only made into text for a warning or a hook.
    void PushKey(std::string_view name) { path_.push_back({name, 0}); }
    void PushIndex(std::size_t index) { path_.push_back({{}, index}); }
    void Pop() { path_.pop_back(); }
    // The value at start does not fit; warns with its path.
    void Warn(const char* start, const std::string& expected, std::string_view outcome);

    // Puts the path into the shared path text for as long as it lives (hooks read nested
    // values through the tree functions, whose warnings take the path from there).
    class ExposedPath {
    public:
        explicit ExposedPath(const TextReader& reader);
        ~ExposedPath();
        ExposedPath(const ExposedPath&) = delete;
        ExposedPath& operator=(const ExposedPath&) = delete;

    private:
        std::size_t previous_;
    };

private:
    struct PathPart {
        std::string_view key;  // empty data(): an index
        std::size_t index;
    };

    void SkipSpace() {
        while (p_ < end_) {
            // Indentation comes in long runs of spaces.
            if (end_ - p_ >= 8 && std::memcmp(p_, "        ", 8) == 0) {
                p_ += 8;
            } else if (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t') {
                ++p_;
            } else {
                break;
            }
        }
    }
    bool Enter(char close) {
        ++p_;
        if (Peek() == close) {
            ++p_;
            return false;
        }
        return true;
    }
    bool Next(char close) {
        if (Peek() == ',') {
            ++p_;
            return true;
        }
        if (p_ < end_ && *p_ == close) ++p_;
        return false;
    }
    void SkipString();

    const char* p_;
    const char* end_;
    std::string key_;  // a name that held escapes, decoded
    std::vector<PathPart> path_;
    nlohmann::ordered_json scratch_;
    nlohmann::ordered_json* scratchFree_ = &scratch_;
};

template <class T>
ReadResult ReadText(TextReader& in, T& out);

// --- reading into fields ------------------------------------------------------------------

template <HasFields T>
inline constexpr auto kNamesOf = std::apply(
    [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; }, FieldsOf<T>());

// The field named key, or count. Files list members in field order, so the one after the last
// match is tried first.
inline std::size_t FindName(const std::string_view* names, std::size_t count, std::string_view key, std::size_t next) {
    if (next < count && names[next] == key) return next;
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == key) return i;
    }
    return count;
}

template <class R, class Fn, std::size_t... I>
void WithField(R& value, std::size_t index, Fn&& fn, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto fields = FieldsOf<R>();
    (void)((index == I ? (fn(std::get<I>(fields).name, value.*(std::get<I>(fields).pointer)), true) : false) || ...);
}

template <class T>
ReadResult IntegerFromText(const NumberText& number, T& out) {
    if (number.integral) {
        // Integers too long for 64 bits go on as doubles, as the tree has them.
        if (number.negative) {
            std::int64_t v = 0;
            if (std::from_chars(number.begin, number.end, v).ec == std::errc()) {
                if (!FitsInteger<T>(v)) return ReadResult::Mismatch;
                out = static_cast<T>(v);
                return ReadResult::Ok;
            }
        } else {
            std::uint64_t v = 0;
            if (std::from_chars(number.begin, number.end, v).ec == std::errc()) {
                if (!FitsInteger<T>(v)) return ReadResult::Mismatch;
                out = static_cast<T>(v);
                return ReadResult::Ok;
            }
        }
    }
    return IntegerFromDouble(NumberToDouble(number), out);
}

template <class T>
void ReadMemberText(TextReader& in, std::string_view name, T& out) {
    in.PushKey(name);
    const char* start = in.Position();
    const ReadResult r = ReadText(in, out);
    if (r != ReadResult::Ok) {
        in.SkipFrom(start);  // whatever part of it was read
        if (r == ReadResult::Mismatch) in.Warn(start, ExpectedText<T>(), "it keeps its value");
    }
    in.Pop();
}

template <class T>
ReadResult ReadRecordText(TextReader& in, T& out) {
    if (in.Peek() != '{') return ReadResult::Mismatch;
    if (!in.EnterObject()) return ReadResult::Ok;
    constexpr auto& names = kNamesOf<T>;
    constexpr std::size_t count = names.size();
    std::size_t next = 0;
    do {
        const std::size_t index = FindName(names.data(), count, in.Key(), next);
        if (index == count) {
            in.Skip();  // unknown member
            continue;
        }
        next = index + 1;
        WithField(out, index, [&](std::string_view name, auto& field) { ReadMemberText(in, name, field); },
                  std::make_index_sequence<count>());
    } while (in.NextMember());
    return ReadResult::Ok;
}

template <class T>
ReadResult ReadArrayText(TextReader& in, T& out) {
    using Element = typename T::value_type;
    if (in.Peek() != '[') return ReadResult::Mismatch;
    // Built aside so that a bad element leaves the whole vector as it was.
    T result;
    if (in.EnterArray()) {
        std::size_t i = 0;
        do {
            Element element{};
            in.PushIndex(i);
            const char* start = in.Position();
            const ReadResult r = ReadText(in, element);
            if (r == ReadResult::Mismatch) in.Warn(start, ExpectedText<Element>(), "the array keeps its value");
            in.Pop();
            if (r != ReadResult::Ok) return ReadResult::Reported;
            result.push_back(std::move(element));
            ++i;
        } while (in.NextElement());
    }
    out = std::move(result);
    return ReadResult::Ok;
}

// ReadInto's rules, read from text. On anything but Ok the reader may stand inside the value.
template <class T>
ReadResult ReadText(TextReader& in, T& out) {
    if constexpr (HasReadHook<T>) {
        // The reader's scratch tree, unless a hook further out is still looking at it.
        nlohmann::ordered_json* scratch = in.TakeScratch();
        nlohmann::ordered_json local;
        nlohmann::ordered_json& value = scratch ? *scratch : local;
        in.BuildValue(value);
        bool fits = false;
        {
            const TextReader::ExposedPath path(in);
            fits = EngineJsonRead(std::as_const(value), out);
        }
        if (scratch) in.ReturnScratch(scratch);
        return fits ? ReadResult::Ok : ReadResult::Mismatch;
    } else if constexpr (std::is_same_v<T, bool>) {
        const char c = in.Peek();
        if (c != 't' && c != 'f') return ReadResult::Mismatch;
        out = in.Bool();
        return ReadResult::Ok;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        const ReadResult r = ReadText(in, raw);
        if (r == ReadResult::Ok) out = static_cast<T>(raw);
        return r;
    } else if constexpr (std::is_integral_v<T>) {
        const char c = in.Peek();
        if (c != '-' && (c < '0' || c > '9')) return ReadResult::Mismatch;
        return IntegerFromText(in.Number(), out);
    } else if constexpr (std::is_same_v<T, float>) {
        const char c = in.Peek();
        if (c != '-' && (c < '0' || c > '9')) return ReadResult::Mismatch;
        float value = 0;
        if (!NumberToFloat(in.Number(), value)) return ReadResult::Mismatch;
        out = value;
        return ReadResult::Ok;
    } else if constexpr (std::is_same_v<T, double>) {
        const char c = in.Peek();
        if (c != '-' && (c < '0' || c > '9')) return ReadResult::Mismatch;
        out = NumberToDouble(in.Number());
        return ReadResult::Ok;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.Peek() != '"') return ReadResult::Mismatch;
        in.String(out);
        return ReadResult::Ok;
    } else if constexpr (HasFields<T>) {
        return ReadRecordText(in, out);
    } else if constexpr (IsVector<T>) {
        return ReadArrayText(in, out);
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be read from JSON: give it ENGINE_FIELDS or an EngineJsonRead hook");
        return ReadResult::Mismatch;
    }
}

template <class T>
bool ReadWholeText(std::string_view text, T& record) {
    const TextCheck check = CheckText(text);
    if (!check.ok) {
        Log::Error("Json: cannot read the text: " + check.reason, CurrentContext());
        return false;
    }
    if (check.repeatedKeys) {
        // A repeated name means "the last one counts, in the first one's place": the tree's
        // rules, kept by reading through the tree.
        nlohmann::ordered_json doc;
        std::string reason;
        if (!ParseObject(text, doc, reason)) {
            Log::Error("Json: cannot read the text: " + reason, CurrentContext());
            return false;
        }
        if (ReadInto(doc, record) != ReadResult::Ok) {
            LogRejectedRoot(doc);
            return false;
        }
        return true;
    }
    TextReader in(text, check.start);
    if (ReadText(in, record) != ReadResult::Ok) {
        // Only a hook at the top refuses an object.
        LogRejectedRoot(nlohmann::ordered_json::object());
        return false;
    }
    return true;
}

}  // namespace Engine::Json::Detail
