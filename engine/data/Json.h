#pragma once
// Records to JSON text and back, through their field lists (engine/base/Reflect.h).
//
// Writing: keys in declaration order, every field written, deterministic bytes. Compact text
// has no white space at all; pretty text indents by 4 spaces, one member or element per line.
// Floats use the shortest text that reads back to the same value (negative zero is "-0.0", as
// "-0" reads back as the integer 0); NaN and infinities become 0 with a warning.
//
// Reading: members absent from the text keep the record's current values, unknown members are
// ignored, a member of the wrong type is skipped with a warning naming it (and keeps its value),
// an array replaces a vector's contents. Only text that is not JSON or not an object fails, and
// text nested deeper than 512 levels. Read goes from the text straight into the fields
// (engine/data/JsonReader.h); hooks get a parsed value of their own part.
//
// Field types: bool, integers, float, double, std::string, enums (as their integer value),
// records, std::vector of any of these, Vec2/Vec3/Vec4/Color/Rect/Bounds (as objects), and
// any type with these two functions found by argument-dependent lookup:
//
//     void EngineJsonWrite(Engine::Json::Writer& out, const X& value);
//     bool EngineJsonRead(const nlohmann::ordered_json& in, X& value);  // false: wrong shape,
//                                                                        // value left as it was
//
// A hook writes through Writer (Value/Member take any supported type) and reads nested values
// with Json::FromValue. Hooks win over the built-in rules.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace Engine::Json {

// Streams JSON text. Misuse (a value without a key inside an object, a key in an array,
// unbalanced ends) is logged as an error and patched so the text stays valid JSON.
class Writer {
public:
    explicit Writer(bool pretty = false);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    // Escapes quotes, backslashes and control characters; other bytes go out as they are
    // (invalid UTF-8 becomes U+FFFD with a warning, so the text always parses again).
    void String(std::string_view value);

    // Any supported type (see the top of this file).
    template <class T>
    void Value(const T& value);
    template <class T>
    void Member(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    bool Pretty() const { return pretty_; }
    // Room for a text of about this many bytes, so that a large one does not keep regrowing.
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& Text() const { return out_; }
    // The finished text; closes anything left open (with a logged error).
    std::string Take();

private:
    struct Scope {
        bool object = false;
        bool empty = true;
    };
    void BeginValue();
    void NewLine();
    void Open(char bracket, bool object);
    void Close(char bracket, bool object);
    void NonFinite(double value);
    // The shortest text that reads back to the same value.
    template <class F>
    void Shortest(F value);
    void AppendQuoted(std::string_view value);

    std::string out_;
    std::vector<Scope> scopes_;
    std::string lastKey_;  // for warnings
    bool pretty_ = false;
    bool afterKey_ = false;
};

namespace Detail {

// Only argument-dependent lookup may find the hooks.
void EngineJsonWrite() = delete;
void EngineJsonRead() = delete;

template <class T>
concept HasWriteHook = requires(Writer& w, const T& v) { EngineJsonWrite(w, v); };
template <class T>
concept HasReadHook = requires(const nlohmann::ordered_json& j, T& v) {
    { EngineJsonRead(j, v) } -> std::convertible_to<bool>;
};

template <class T>
struct IsVectorT : std::false_type {};
template <class T, class A>
struct IsVectorT<std::vector<T, A>> : std::true_type {};
template <class T>
concept IsVector = IsVectorT<T>::value;

// The engine's value types read and write as small objects, like records.
template <class T>
struct BuiltInFields;
template <>
struct BuiltInFields<Vec2> {
    static constexpr auto Get() { return std::make_tuple(MakeField("x", &Vec2::x), MakeField("y", &Vec2::y)); }
};
template <>
struct BuiltInFields<Vec3> {
    static constexpr auto Get() {
        return std::make_tuple(MakeField("x", &Vec3::x), MakeField("y", &Vec3::y), MakeField("z", &Vec3::z));
    }
};
template <>
struct BuiltInFields<Vec4> {
    static constexpr auto Get() {
        return std::make_tuple(MakeField("x", &Vec4::x), MakeField("y", &Vec4::y), MakeField("z", &Vec4::z),
                               MakeField("w", &Vec4::w));
    }
};
template <>
struct BuiltInFields<Color> {
    static constexpr auto Get() {
        return std::make_tuple(MakeField("r", &Color::r), MakeField("g", &Color::g), MakeField("b", &Color::b),
                               MakeField("a", &Color::a));
    }
};
template <>
struct BuiltInFields<Rect> {
    static constexpr auto Get() {
        return std::make_tuple(MakeField("x", &Rect::x), MakeField("y", &Rect::y), MakeField("width", &Rect::width),
                               MakeField("height", &Rect::height));
    }
};
template <>
struct BuiltInFields<Bounds> {
    static constexpr auto Get() {
        return std::make_tuple(MakeField("center", &Bounds::center), MakeField("extents", &Bounds::extents));
    }
};

template <class T>
concept HasFields = IsRecord<T> || requires { BuiltInFields<T>::Get(); };

template <HasFields T>
constexpr auto FieldsOf() {
    if constexpr (IsRecord<T>) {
        return kFieldsOf<T>;
    } else {
        return BuiltInFields<T>::Get();
    }
}

template <class R, class Fn>
constexpr void ForEachMember(R& value, Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field.name, value.*(field.pointer)), ...); },
               FieldsOf<std::remove_const_t<R>>());
}

template <class>
inline constexpr bool kAlwaysFalse = false;

// --- reading -----------------------------------------------------------------------------

// Mismatch: the value does not fit (nothing logged yet, nothing changed).
// Reported: a nested part did not fit, was already logged, and nothing was changed.
enum class ReadResult { Ok, Mismatch, Reported };

// Parses text that must hold an object, into a tree. The text is held to the record reader's
// rules first (CheckText in JsonReader.h), nesting cap included. On failure returns false with
// the reason.
bool ParseObject(std::string_view text, nlohmann::ordered_json& out, std::string& reason);

// The member path ("inner.list[2].x") and the log context (a file name) that warnings carry.
class PathScope {
public:
    explicit PathScope(std::string_view key);
    explicit PathScope(std::size_t index);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    std::size_t previous_;
};
class ContextScope {
public:
    explicit ContextScope(std::string_view context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    std::string previous_;
};
const std::string& CurrentContext();

// "Json: member 'path' is <found>, expected <expected>; <outcome>".
void WarnSkipped(const nlohmann::ordered_json& found, const std::string& expected, std::string_view outcome);
// The same, with found already put in words ("a string", "1.5").
void WarnSkippedAs(std::string_view found, const std::string& expected, std::string_view outcome);
// The member path that PathScope keeps, for readers that track their own.
std::string& CurrentPath();

template <class T>
std::string ExpectedText() {
    if constexpr (HasReadHook<T>) {
        if constexpr (requires { T::kJsonExpected; }) {
            return T::kJsonExpected;
        } else {
            return "a value of another form";
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_enum_v<T>) {
        return ExpectedText<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        return "an integer in [" + std::to_string(+std::numeric_limits<T>::min()) + ", " +
               std::to_string(+std::numeric_limits<T>::max()) + "]";
    } else if constexpr (std::is_same_v<T, float>) {
        return "a number in float range";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (IsVector<T>) {
        return "an array";
    } else {
        return "an object";
    }
}

// The float a number text meant, given the double the parser made of it.
float FloatFromDouble(double d);

template <class T>
bool FitsInteger(std::int64_t v) {
    if constexpr (std::is_signed_v<T>) {
        return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    } else {
        return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    }
}
template <class T>
bool FitsInteger(std::uint64_t v) {
    return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

// Only integral values: 3.0 is an integer written by a float-minded tool, 3.5 is not.
template <class T>
ReadResult IntegerFromDouble(double d, T& out) {
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double highExclusive = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (!std::isfinite(d) || std::trunc(d) != d || d < low || !(d < highExclusive)) return ReadResult::Mismatch;
    out = static_cast<T>(d);
    return ReadResult::Ok;
}

template <class T>
ReadResult ReadInteger(const nlohmann::ordered_json& in, T& out) {
    if (in.is_number_unsigned()) {
        const auto v = in.get<std::uint64_t>();
        if (!FitsInteger<T>(v)) return ReadResult::Mismatch;
        out = static_cast<T>(v);
    } else if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if (!FitsInteger<T>(v)) return ReadResult::Mismatch;
        out = static_cast<T>(v);
    } else if (in.is_number_float()) {
        return IntegerFromDouble(in.get<double>(), out);
    } else {
        return ReadResult::Mismatch;
    }
    return ReadResult::Ok;
}

template <class T>
ReadResult ReadInto(const nlohmann::ordered_json& in, T& out);

template <class T>
void ReadMember(const nlohmann::ordered_json& object, std::string_view key, T& out) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    PathScope path(key);
    if (ReadInto(*it, out) == ReadResult::Mismatch) WarnSkipped(*it, ExpectedText<T>(), "it keeps its value");
}

template <class T>
ReadResult ReadInto(const nlohmann::ordered_json& in, T& out) {
    if constexpr (HasReadHook<T>) {
        return EngineJsonRead(in, out) ? ReadResult::Ok : ReadResult::Mismatch;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return ReadResult::Mismatch;
        out = in.get<bool>();
        return ReadResult::Ok;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        const ReadResult r = ReadInto(in, raw);
        if (r == ReadResult::Ok) out = static_cast<T>(raw);
        return r;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, out);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!in.is_number()) return ReadResult::Mismatch;
        const double d = in.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Anything below this rounds to a finite float (FLT_MAX's own text is a bit above it).
            if (!(std::abs(d) < 0x1.ffffffp+127)) return ReadResult::Mismatch;
        } else if (!std::isfinite(d)) {
            return ReadResult::Mismatch;
        }
        if constexpr (std::is_same_v<T, float>) {
            out = FloatFromDouble(d);
        } else {
            out = d;
        }
        return ReadResult::Ok;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return ReadResult::Mismatch;
        out = in.get_ref<const std::string&>();
        return ReadResult::Ok;
    } else if constexpr (HasFields<T>) {
        if (!in.is_object()) return ReadResult::Mismatch;
        ForEachMember(out, [&](std::string_view name, auto& field) { ReadMember(in, name, field); });
        return ReadResult::Ok;
    } else if constexpr (IsVector<T>) {
        if (!in.is_array()) return ReadResult::Mismatch;
        // Built aside so that a bad element leaves the whole vector as it was.
        T result;
        result.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename T::value_type element{};
            PathScope path(i);
            const ReadResult r = ReadInto(in[i], element);
            if (r == ReadResult::Mismatch) {
                WarnSkipped(in[i], ExpectedText<typename T::value_type>(), "the array keeps its value");
                return ReadResult::Reported;
            }
            if (r == ReadResult::Reported) return r;
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return ReadResult::Ok;
    } else {
        static_assert(kAlwaysFalse<T>, "type cannot be read from JSON: give it ENGINE_FIELDS or an EngineJsonRead hook");
        return ReadResult::Mismatch;
    }
}

void LogRejectedRoot(const nlohmann::ordered_json& doc);

// Reads text into a top-level value; defined in engine/data/JsonReader.h.
template <class T>
bool ReadWholeText(std::string_view text, T& record);

}  // namespace Detail

template <class T>
void Writer::Value(const T& value) {
    if constexpr (Detail::HasWriteHook<T>) {
        EngineJsonWrite(*this, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        Value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            Int(static_cast<std::int64_t>(value));
        } else {
            UInt(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        Double(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        String(value);
    } else if constexpr (Detail::HasFields<T>) {
        BeginObject();
        Detail::ForEachMember(value, [&](std::string_view name, const auto& field) { Member(name, field); });
        EndObject();
    } else if constexpr (Detail::IsVector<T>) {
        BeginArray();
        for (const auto& element : value) Value(element);
        EndArray();
    } else {
        static_assert(Detail::kAlwaysFalse<T>, "type cannot be written as JSON: give it ENGINE_FIELDS or an EngineJsonWrite hook");
    }
}

// What may stand at the top of a JSON text.
template <class T>
concept TopLevel = IsRecord<T> || (Detail::HasWriteHook<T> && Detail::HasReadHook<T>);

template <TopLevel T>
std::string Write(const T& record, bool pretty) {
    // Texts of one type keep roughly their size from one write to the next.
    static thread_local std::size_t lastSize[2] = {0, 0};
    std::size_t& hint = lastSize[pretty ? 1 : 0];
    Writer writer(pretty);
    writer.Reserve(hint + hint / 8 + 64);
    writer.Value(record);
    std::string text = writer.Take();
    hint = text.size();
    return text;
}

// Reads a supported value from parsed JSON (for hooks). False when the value does not fit T;
// out is then unchanged. Nested members that do not fit are skipped with a warning.
template <class T>
bool FromValue(const nlohmann::ordered_json& value, T& out) {
    return Detail::ReadInto(value, out) == Detail::ReadResult::Ok;
}

// False (with a logged error giving the reason) when text is not JSON or not an object; the
// record is then left as it was. context names the source (a file) in every message.
template <TopLevel T>
bool Read(std::string_view text, T& record, std::string_view context = {}) {
    Detail::ContextScope scope(context);
    // The whole text is checked before anything is read, so a bad one changes nothing.
    return Detail::ReadWholeText(text, record);
}

template <TopLevel T>
std::optional<T> ReadNew(std::string_view text, std::string_view context = {}) {
    T record{};
    if (!Read(text, record, context)) return std::nullopt;
    return record;
}

}  // namespace Engine::Json

#include "engine/data/JsonReader.h"
