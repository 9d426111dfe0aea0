/*
 * Turns JSON text into values in two passes over the same bytes. Checker walks the whole text
 * first, without building anything, and reports the first error with its place, where the top
 * value starts, and whether an object may repeat a name. TextReader then walks text that has
 * passed: it keeps its cursor within the end but reports no syntax errors, so the check has to
 * come first. Both passes share the escape decoder, and numbers travel as NumberText, a slice of
 * the source that is converted only once the wanted type is known.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace Engine::Json::Detail {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight bytes at a time: true when any of them needs a closer look inside a string (a quote,
// a backslash, a control character or a byte of a multi-byte sequence).
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;
// Needs 8 readable bytes at p. The copy allows any alignment, and byte order does not matter
// because the tests below only ask whether some byte matches, not which one.
std::uint64_t Load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
// Taking 1 from a zero byte borrows and sets its top bit (0x00 becomes 0xFF), and ~w rules out
// bytes whose top bit was set before. The borrow can also mark a 0x01 byte just above a zero one,
// so the result tells whether there is a zero byte but not reliably where or how many.
std::uint64_t HasZeroByte(std::uint64_t w) { return (w - kOnes) & ~w & kHighs; }
bool NeedsLook(std::uint64_t w) {
    // The same borrow trick with 0x20: a line feed gives 0x0A - 0x20 = 0xEA, top bit set, while
    // 'A' gives 0x41 - 0x20 = 0x21. Bytes from 0x80 up are masked out here and caught by w &
    // kHighs below. XOR with a repeated character turns each match into a zero byte.
    const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHighs;
    return (HasZeroByte(w ^ (kOnes * '"')) | HasZeroByte(w ^ (kOnes * '\\')) | control | (w & kHighs)) != 0;
}
// Only quotes and backslashes matter once the text is known good.
bool EndsOrEscapes(std::uint64_t w) { return (HasZeroByte(w ^ (kOnes * '"')) | HasZeroByte(w ^ (kOnes * '\\'))) != 0; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Four hex digits at p (p + 4 <= end checked by the caller), or -1.
int Hex4(const char* p) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = HexDigit(p[i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// The size of cp picks one to four bytes. U+20AC takes three: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 |
// 0x2C, which is E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 2);
    } else if (cp < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                              static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        out.append(bytes, 4);
    }
}

// Decodes one escape after its backslash (p at the letter). Text already checked.
const char* DecodeEscape(const char* p, const char* end, std::string& out) {
    if (p >= end) return p;
    const char e = *p++;
    switch (e) {
        case 'n': out += '\n'; return p;
        case 't': out += '\t'; return p;
        case 'r': out += '\r'; return p;
        case 'b': out += '\b'; return p;
        case 'f': out += '\f'; return p;
        case 'u': break;
        default: out += e; return p;  // '"', '\\', '/'
    }
    // Returning end rather than p stops the caller's loop when the escape is cut short.
    if (end - p < 4) return end;
    // Hex4 gives -1 for a bad digit; the clamp to 0 keeps that from turning into a huge code point
    // in the unsigned cast.
    std::uint32_t cp = static_cast<std::uint32_t>(std::max(Hex4(p), 0));
    p += 4;
    if (cp >= 0xD800 && cp <= 0xDBFF && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
        const int low = Hex4(p + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
            p += 6;
        }
    }
    AppendUtf8(out, cp);
    return p;
}

// Is the number at least 1 in size? Decides, for a number out of double range, which way it
// left the range; the exponent is read with saturation so that any length works.
bool AtLeastOne(const NumberText& n) {
    // Adds the power of ten of the first significant digit to the written exponent. For "0.001e5"
    // two zeros precede the 1, so lead is -3, the sum is 2 and the answer is true (the value is
    // 100).
    const char* p = n.begin;
    if (*p == '-') ++p;
    long long lead = 0;  // power of ten of the first significant digit
    bool found = false;
    while (p < n.end && IsDigit(*p)) {
        if (!found && *p != '0') {
            found = true;
            lead = 0;
        } else if (found) {
            // Every integer digit after the first significant one raises the power: "120" ends
            // with lead 2.
            ++lead;
        }
        ++p;
    }
    if (p < n.end && *p == '.') {
        ++p;
        long long zeros = 0;
        while (p < n.end && IsDigit(*p)) {
            if (!found) {
                if (*p != '0') {
                    found = true;
                    lead = -(zeros + 1);
                } else {
                    ++zeros;
                }
            }
            ++p;
        }
    }
    if (!found) return false;  // zero
    long long exponent = 0;
    if (p < n.end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool minus = false;
        if (p < n.end && (*p == '+' || *p == '-')) minus = *p++ == '-';
        while (p < n.end && IsDigit(*p)) {
            // Digits stop counting once the value reaches a billion, so it stays below ten billion
            // and cannot overflow; the remaining digits are still stepped over.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (minus) exponent = -exponent;
    }
    return lead + exponent >= 0;
}

// Goes through the parsed value, so a message shows the number and not its spelling: 1.50 is
// reported as 1.5.
std::string DescribeNumber(const NumberText& n) { return NumberToValue(n).dump(); }

// Drops the elements from count on (members cannot be assigned, so no erase).
template <class V>
void TrimTo(V& items, std::size_t count) {
    while (items.size() > count) items.pop_back();
}

// --- the checking pass --------------------------------------------------------------------

class Checker {
public:
    // Keeps only pointers into text, so the text must stay alive and unchanged while the checker
    // runs.
    explicit Checker(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    TextCheck Run() {
        TextCheck result;
        // A byte order mark may lead the text.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        SkipSpace();
        const char* top = p_;
        // Counted from the first byte of the text, so a byte order mark and leading white space
        // are included in the offset.
        result.start = static_cast<std::size_t>(top - begin_);
        if (!Value()) {
            result.reason = std::move(error_);
            return result;
        }
        SkipSpace();
        // A NUL ends the text, as it did for nlohmann's parser (C strings read whole).
        if (p_ < end_ && *p_ != '\0') {
            result.reason = Where("text goes on after the value");
            return result;
        }
        // Tested after the syntax, so a broken text gets its syntax error first, and DescribeTop
        // can rely on a well-formed value at top.
        if (*top != '{') {
            result.reason = "the text holds " + DescribeTop(top) + ", not an object";
            return result;
        }
        result.ok = true;
        result.repeatedKeys = repeated_;
        return result;
    }

private:
    struct Frame {
        bool object;
        std::size_t firstKey;  // into keys_
    };

    void SkipSpace() {
        while (p_ < end_) {
            // Indented texts hold long runs of spaces, so eight are taken at once; other white
            // space and shorter runs go byte by byte.
            if (end_ - p_ >= 8 && std::memcmp(p_, "        ", 8) == 0) {
                p_ += 8;
            } else if (IsSpace(*p_)) {
                ++p_;
            } else {
                break;
            }
        }
    }

    std::string Where(std::string_view what) const {
        // Both count from 1. Columns count bytes, so a two-byte character moves the column by 2.
        // The scan from the start of the text is paid only when there is an error to report.
        std::size_t line = 1, column = 1;
        for (const char* q = begin_; q < p_ && q < end_; ++q) {
            if (*q == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string text(what);
        text += " at line " + std::to_string(line) + ", column " + std::to_string(column);
        if (p_ < end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c >= 0x20 && c < 0x7F) {
                text += " ('";
                text += static_cast<char>(c);
                text += "')";
            } else {
                static constexpr char kHex[] = "0123456789ABCDEF";
                text += " (byte 0x";
                text += kHex[c >> 4];
                text += kHex[c & 0xF];
                text += ')';
            }
        } else {
            text += " (end of text)";
        }
        return text;
    }
    bool Fail(std::string_view what) {
        // The place comes from p_, so callers must leave or put p_ at the spot to be named before
        // failing. An earlier error is not overwritten.
        if (error_.empty()) error_ = Where(what);
        return false;
    }

    // The value at p_, with everything nested in it; iterative, so depth costs no stack.
    bool Value() {
        // Each turn reads the start of one value. Opening a non-empty object or array continues
        // with its first child; leaving the switch means a value is complete. For {"a":[1]} the 1
        // completes, the inner loop then closes the array and the object in turn, and the empty
        // frames_ ends the walk.
        for (;;) {
            SkipSpace();
            if (p_ >= end_) return Fail("unexpected end of text; expected a value");
            switch (*p_) {
                case '{':
                    if (!Open(true)) return false;
                    ++p_;
                    SkipSpace();
                    // The empty object is accepted only here. After a comma a member name is
                    // required, so {"a":1,} fails.
                    if (p_ < end_ && *p_ == '}') {
                        ++p_;
                        CloseObject();
                        break;
                    }
                    if (!MemberName()) return false;
                    continue;
                case '[':
                    if (!Open(false)) return false;
                    ++p_;
                    SkipSpace();
                    if (p_ < end_ && *p_ == ']') {
                        ++p_;
                        frames_.pop_back();
                        break;
                    }
                    continue;
                case '"':
                    if (!String(nullptr)) return false;
                    break;
                case 't':
                    if (!Literal("true")) return false;
                    break;
                case 'f':
                    if (!Literal("false")) return false;
                    break;
                case 'n':
                    if (!Literal("null")) return false;
                    break;
                default:
                    if (*p_ != '-' && !IsDigit(*p_)) return Fail("unexpected character; expected a value");
                    if (!Number()) return false;
            }
            // A value is complete: close what it completes, or go on to the next one.
            for (;;) {
                if (frames_.empty()) return true;
                SkipSpace();
                if (p_ >= end_) return Fail(frames_.back().object ? "unexpected end of text; expected ',' or '}'"
                                                                  : "unexpected end of text; expected ',' or ']'");
                const char c = *p_;
                if (frames_.back().object) {
                    if (c == ',') {
                        ++p_;
                        SkipSpace();
                        if (!MemberName()) return false;
                        break;
                    }
                    if (c != '}') return Fail("unexpected character; expected ',' or '}'");
                    ++p_;
                    CloseObject();
                } else {
                    if (c == ',') {
                        ++p_;
                        // Leaves only the inner loop, so the outer one must find another value; a
                        // ']' right after the comma is therefore refused.
                        break;
                    }
                    if (c != ']') return Fail("unexpected character; expected ',' or ']'");
                    ++p_;
                    // No trimming of keys_ is needed: an array adds no names, and objects inside
                    // it dropped theirs when they closed.
                    frames_.pop_back();
                }
            }
        }
    }

    bool Open(bool object) {
        // The checker itself uses no stack per level, but BuildValue calls itself for each one, so
        // this limit also bounds that recursion.
        if (frames_.size() >= kMaxDepth) {
            return Fail("objects and arrays nest deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        // The current size of keys_ marks where this object's names will begin.
        frames_.push_back({object, keys_.size()});
        return true;
    }

    // A member's name and its ':'.
    bool MemberName() {
        if (p_ >= end_ || *p_ != '"') return Fail("expected a member name in quotes");
        std::size_t hash = 0;
        if (!String(&hash)) return false;
        keys_.push_back(hash);
        SkipSpace();
        if (p_ >= end_ || *p_ != ':') return Fail("expected ':' after the member name");
        ++p_;
        return true;
    }

    // Notes a name given twice; a clash of hashes alone only costs the slower path.
    void CloseObject() {
        // Objects nested in this one have already cut their names off, so everything from first to
        // the end of keys_ belongs to the object being closed.
        const std::size_t first = frames_.back().firstKey;
        frames_.pop_back();
        const auto from = keys_.begin() + static_cast<std::ptrdiff_t>(first);
        const std::size_t count = keys_.size() - first;
        if (!repeated_ && count > 1) {
            // Up to 8 names are compared pair by pair; more are sorted so that equal hashes become
            // neighbours. Losing their order does no harm, as they are all dropped below.
            if (count <= 8) {
                for (auto i = from; i != keys_.end() && !repeated_; ++i) {
                    repeated_ = std::find(i + 1, keys_.end(), *i) != keys_.end();
                }
            } else {
                std::sort(from, keys_.end());
                repeated_ = std::adjacent_find(from, keys_.end()) != keys_.end();
            }
        }
        keys_.resize(first);
    }

    bool Literal(std::string_view word) {
        // What follows the word is not looked at here: in "truex" the word matches, and the x is
        // then refused by whoever expects a comma, a bracket or the end.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return Fail("invalid literal");
        }
        p_ += word.size();
        return true;
    }

    bool Number() {
        NumberText n;
        n.begin = p_;
        if (*p_ == '-') {
            n.negative = true;
            ++p_;
        }
        if (p_ >= end_ || !IsDigit(*p_)) return Fail("invalid number; expected a digit");
        // A leading zero stands alone. In "012" the number ends after the 0, and the 1 fails as an
        // unexpected character.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && *p_ == '.') {
            n.integral = false;
            ++p_;
            if (p_ >= end_ || !IsDigit(*p_)) return Fail("invalid number; expected a digit after '.'");
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            n.integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ >= end_ || !IsDigit(*p_)) return Fail("invalid number; expected a digit in the exponent");
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        n.end = p_;
        // Only a number beyond double range is refused; 20 digits or fewer always fit.
        if (!n.integral || n.end - n.begin > 20) {
            double d = 0;
            // from_chars reports out of range for numbers too small as well as too large.
            // AtLeastOne tells them apart: 1e400 is refused, while 1e-400 passes and is later read
            // as zero.
            if (std::from_chars(n.begin, n.end, d).ec == std::errc::result_out_of_range && AtLeastOne(n)) {
                p_ = n.begin;
                return Fail("number overflow: '" + std::string(n.begin, n.end) + "' is beyond double range");
            }
        }
        return true;
    }

    // A string, checked for escapes, control characters and UTF-8; hash gets the decoded text's.
    bool String(std::size_t* hash) {
        // Starts with p_ on the opening quote and ends just past the closing one. The start is
        // kept so that an unterminated string is reported where it opens, not at the end of the
        // text.
        const char* open = p_++;
        bool escaped = false;
        for (;;) {
            while (end_ - p_ >= 8 && !NeedsLook(Load8(p_))) p_ += 8;
            if (p_ >= end_) {
                p_ = open;
                return Fail("unterminated string");
            }
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c == '\\') {
                escaped = true;
                if (!Escape()) return false;
            } else if (c < 0x20) {
                return Fail("invalid string: a control character must be escaped");
            } else if (c >= 0x80) {
                const std::size_t length = Utf8Length(p_, end_);
                if (length == 0) return Fail("invalid string: ill-formed UTF-8");
                p_ += length;
            } else {
                ++p_;
            }
        }
        const char* close = p_++;
        // Only member names ask for a hash. A name without escapes is hashed in place; one with
        // escapes is decoded into scratch_ first, and both ways give equal hashes for equal names.
        if (hash) {
            if (!escaped) {
                *hash = std::hash<std::string_view>{}(std::string_view(open + 1, static_cast<std::size_t>(close - open - 1)));
            } else {
                scratch_.clear();
                for (const char* q = open + 1; q < close;) {
                    if (*q == '\\') {
                        q = DecodeEscape(q + 1, close, scratch_);
                    } else {
                        scratch_ += *q++;
                    }
                }
                *hash = std::hash<std::string_view>{}(scratch_);
            }
        }
        return true;
    }

    // p_ at the backslash.
    bool Escape() {
        ++p_;
        if (p_ >= end_) return Fail("invalid string: unterminated escape");
        const char e = *p_;
        if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
            ++p_;
            return true;
        }
        if (e != 'u') return Fail("invalid string: unknown escape");
        ++p_;
        // Fewer than four bytes left counts as a bad digit, so Hex4 never reads past the end.
        const int cp = end_ - p_ >= 4 ? Hex4(p_) : -1;
        if (cp < 0) return Fail("invalid string: '\\u' must be followed by 4 hex digits");
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("invalid string: a low surrogate without a high one before it");
        p_ += 4;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const int low = end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u' ? Hex4(p_ + 2) : -1;
            if (low < 0xDC00 || low > 0xDFFF) {
                return Fail("invalid string: a high surrogate must be followed by '\\u' and a low surrogate");
            }
            p_ += 6;
        }
        return true;
    }

    std::string DescribeTop(const char* top) {
        switch (*top) {
            case '"': return "a string";
            case '[': return "an array";
            case 'n': return "null";
            case 't': return "true";
            case 'f': return "false";
            default: break;
        }
        NumberText n;
        n.begin = top;
        n.negative = *top == '-';
        const char* q = top;
        while (q < end_ && !IsSpace(*q)) {
            if (*q == '.' || *q == 'e' || *q == 'E') n.integral = false;
            ++q;
        }
        n.end = q;
        return DescribeNumber(n);
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    std::vector<Frame> frames_;
    std::vector<std::size_t> keys_;  // hashes of the names of every open object
    std::string scratch_;
    std::string error_;
    bool repeated_ = false;
};

}  // namespace

// Length of the well-formed UTF-8 sequence at p (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0.
std::size_t Utf8Length(const char* p, const char* end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(p[k]); };
    const unsigned char c = byte(0);
    std::size_t length = 0;
    // The range allowed for the second byte. Narrowing it per lead byte does the exclusions: after
    // 0xED it stops at 0x9F, because ED A0 80 would be the surrogate U+D800, and after 0xF4 it
    // stops at 0x8F, which ends at U+10FFFF. Leads 0xC0 and 0xC1 could only start overlong forms
    // and fall to the last branch.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the checks below, which read up to length bytes.
    if (static_cast<std::size_t>(end - p) < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return length;
}

TextCheck CheckText(std::string_view text) { return Checker(text).Run(); }

// --- numbers ------------------------------------------------------------------------------

double NumberToDouble(const NumberText& n) {
    // The checking pass has refused numbers too large for a double, so out of range can only mean
    // too small here.
    double d = 0;
    if (std::from_chars(n.begin, n.end, d).ec == std::errc::result_out_of_range) {
        // Below double range: the tree has a zero of the number's sign.
        d = n.negative ? -0.0 : 0.0;
    }
    // "-0" is the integer 0 (hence "-0.0" for negative zero).
    if (n.integral && d == 0) d = 0.0;
    return d;
}

bool NumberToFloat(const NumberText& n, float& out) {
    // Straight from the text: going through a double first can round twice.
    float f = 0;
    if (std::from_chars(n.begin, n.end, f).ec == std::errc::result_out_of_range) {
        // A number may fit a double and still be too large for a float, such as 1e39; that returns
        // false with out untouched. One too small, such as 1e-60, becomes zero and succeeds.
        if (AtLeastOne(n)) return false;
        f = n.negative ? -0.0f : 0.0f;
    }
    if (n.integral && f == 0) f = 0.0f;
    out = f;
    return true;
}

nlohmann::ordered_json NumberToValue(const NumberText& n) {
    // Integers keep their exact value where 64 bits allow: negative ones as signed, the others as
    // unsigned. 18446744073709551615 stays an integer, and one more than that falls through to the
    // double below.
    if (n.integral) {
        if (n.negative) {
            std::int64_t v = 0;
            if (std::from_chars(n.begin, n.end, v).ec == std::errc()) return nlohmann::ordered_json(v);
        } else {
            std::uint64_t v = 0;
            if (std::from_chars(n.begin, n.end, v).ec == std::errc()) return nlohmann::ordered_json(v);
        }
        // Too long for 64 bits: a float, as nlohmann's parser makes it.
        double d = 0;
        if (std::from_chars(n.begin, n.end, d).ec == std::errc::result_out_of_range) d = 0;
        return nlohmann::ordered_json(d);
    }
    double d = 0;
    // Too small for a double: the sign is kept, so -1e-400 gives -0.0.
    if (std::from_chars(n.begin, n.end, d).ec == std::errc::result_out_of_range) d = n.negative ? -0.0 : 0.0;
    return nlohmann::ordered_json(d);
}

// --- the reading pass ---------------------------------------------------------------------

std::string_view TextReader::Key() {
    // Steps past the name and its ':'. The returned view points into the text, or into key_ when
    // the name holds an escape; in that case the next escaped name overwrites it, so copy it
    // before reading nested members.
    SkipSpace();
    const char* open = p_;
    if (p_ < end_) ++p_;  // the quote
    const char* q = p_;
    while (end_ - q >= 8 && !EndsOrEscapes(Load8(q))) q += 8;
    while (q < end_ && *q != '"' && *q != '\\') ++q;
    std::string_view key;
    if (q < end_ && *q == '"') {
        key = std::string_view(p_, static_cast<std::size_t>(q - p_));
        p_ = q + 1;
    } else {
        // Goes back to the opening quote, because String expects to start there and decodes the
        // name from its beginning.
        p_ = open;
        String(key_);
        key = key_;
    }
    if (Peek() == ':') ++p_;
    return key;
}

bool TextReader::Bool() {
    // The first letter is enough, since the word was checked. The step is cut to what is left so
    // that p_ cannot pass end_.
    if (p_ < end_ && *p_ == 't') {
        p_ += std::min<std::ptrdiff_t>(4, end_ - p_);
        return true;
    }
    p_ += std::min<std::ptrdiff_t>(5, end_ - p_);
    return false;
}

NumberText TextReader::Number() {
    NumberText n;
    n.begin = p_;
    n.negative = p_ < end_ && *p_ == '-';
    // Takes any run of number characters without checking their order, which the first pass has
    // done. A '.', 'e' or 'E' marks the number as not integral, so 3.0 becomes a double in
    // NumberToValue.
    while (p_ < end_) {
        const char c = *p_;
        if (IsDigit(c) || c == '-' || c == '+') {
            ++p_;
        } else if (c == '.' || c == 'e' || c == 'E') {
            n.integral = false;
            ++p_;
        } else {
            break;
        }
    }
    n.end = p_;
    return n;
}

void TextReader::String(std::string& out) {
    out.clear();
    if (p_ < end_) ++p_;  // the quote
    for (;;) {
        // Copies each stretch between escapes in one append. The wide loop stops at the first word
        // holding a quote or backslash, and the byte loop then finds the exact place.
        const char* run = p_;
        while (end_ - p_ >= 8 && !EndsOrEscapes(Load8(p_))) p_ += 8;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
        out.append(run, static_cast<std::size_t>(p_ - run));
        if (p_ >= end_) return;
        if (*p_ == '"') {
            ++p_;
            return;
        }
        p_ = DecodeEscape(p_ + 1, end_, out);
    }
}

void TextReader::SkipString() {
    if (p_ < end_) ++p_;
    for (;;) {
        while (end_ - p_ >= 8 && !EndsOrEscapes(Load8(p_))) p_ += 8;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') ++p_;
        if (p_ >= end_) return;
        if (*p_ == '"') {
            ++p_;
            return;
        }
        p_ += std::min<std::ptrdiff_t>(2, end_ - p_);  // the escape's letter cannot end the string
    }
}

void TextReader::Skip() {
    // Passes exactly one value. A scalar leaves depth at 0 and ends after one turn; for
    // [1,{"a":2}] depth goes 1, 2, 1, 0. The kinds of bracket need no matching, as the checking
    // pass has paired them.
    std::size_t depth = 0;
    do {
        switch (Peek()) {
            case '\0': return;
            case '{':
            case '[': ++depth; ++p_; break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                ++p_;
                break;
            case ',':
            case ':': ++p_; break;
            case '"': SkipString(); break;
            default: {
                const char* from = p_;
                while (p_ < end_ && (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '-' || *p_ == '+' || *p_ == '.')) ++p_;
                // Guarantees that every turn moves on, so an unexpected character cannot hold the
                // loop in place.
                if (p_ == from) ++p_;
            }
        }
    } while (depth > 0);
}

void TextReader::BuildValue(nlohmann::ordered_json& out) {
    using Json = nlohmann::ordered_json;
    // Builds into what out already holds: a container or string of the same kind is refilled and
    // keeps its storage, and anything else is replaced. Repeated use of one tree for similar
    // values thus allocates less.
    switch (Peek()) {
        case '{': {
            if (!out.is_object()) out = Json::object();
            // Names are known to differ (repeated ones take the tree's own parser), so members go
            // straight to the back rather than through a search. A member of the same name in the
            // same place is rebuilt where it is.
            auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
            std::size_t count = 0;
            if (EnterObject()) {
                if (members.capacity() == 0) members.reserve(8);  // a typical record's first regrowths
                do {
                    const std::string_view key = Key();
                    // Slots below count belong to the new text, those from count on are left from
                    // before. With a, b, c in place and a text holding a and c, a is refilled, b
                    // differs from c so b and c are dropped, and c is added anew.
                    if (count < members.size() && members[count].first != key) TrimTo(members, count);
                    // The name is copied into the tree, or found equal to the one there, before
                    // the recursion below, which may overwrite the buffer behind key.
                    if (count == members.size()) members.emplace_back(std::string(key), nullptr);
                    BuildValue(members[count].second);
                    ++count;
                } while (NextMember());
            }
            // Drops the old members the new text did not reach; an empty object drops them all.
            TrimTo(members, count);
            return;
        }
        case '[': {
            if (!out.is_array()) out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            std::size_t count = 0;
            if (EnterArray()) {
                if (items.capacity() == 0) items.reserve(4);
                do {
                    if (count == items.size()) items.emplace_back();
                    BuildValue(items[count]);
                    ++count;
                } while (NextElement());
            }
            TrimTo(items, count);
            return;
        }
        case '"':
            if (!out.is_string()) out = Json::string_t();
            String(out.get_ref<Json::string_t&>());
            return;
        case 't':
        case 'f': out = Bool(); return;
        case 'n':
            p_ += std::min<std::ptrdiff_t>(4, end_ - p_);
            out = nullptr;
            return;
        case '\0': out = nullptr; return;
        default: out = NumberToValue(Number()); return;
    }
}

std::string TextReader::Describe(const char* start) {
    // The description is read with the reader's own cursor, which is put back afterwards, so a
    // warning does not disturb the reading that goes on.
    const char* keep = p_;
    p_ = start;
    std::string text;
    switch (Peek()) {
        case '"': text = "a string"; break;
        case '{': text = "an object"; break;
        case '[': text = "an array"; break;
        case 'n': text = "null"; break;
        case 't': text = "true"; break;
        case 'f': text = "false"; break;
        default: text = DescribeNumber(Number());  // numbers say more as themselves
    }
    p_ = keep;
    return text;
}

void TextReader::Warn(const char* start, const std::string& expected, std::string_view outcome) {
    // Must live across the call below: it adds this reader's path to the shared CurrentPath() and
    // takes it off again when it goes out of scope.
    const ExposedPath path(*this);
    WarnSkippedAs(Describe(start), expected, outcome);
}

TextReader::ExposedPath::ExposedPath(const TextReader& reader) : previous_(CurrentPath().size()) {
    std::string& path = CurrentPath();
    for (const PathPart& part : reader.path_) {
        // A null key pointer marks an array index. The pointer is tested and not the length, so an
        // empty member name with a real pointer still counts as a name. Parts "inner", 2 and "x"
        // give inner[2].x, joined to whatever path was there before.
        if (part.key.data() != nullptr) {
            if (!path.empty()) path += '.';
            path += part.key;
        } else {
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, part.index);
            path += '[';
            path.append(digits, written.ptr);
            path += ']';
        }
    }
}

// Cutting back to the old length restores the path only if whatever was added later has been
// removed first, so these scopes must nest.
TextReader::ExposedPath::~ExposedPath() { CurrentPath().resize(previous_); }

}  // namespace Engine::Json::Detail
