/*
 * Finds listed words in a text and masks them under the current mode. ReplaceAll and Contains
 * first make sure the word lists are loaded, decode the text into code points that remember their
 * byte ranges, and hand these to a Matcher, which cuts them into tokens and walks the word tree
 * from each possible start. The result is one flag per code point. Sources, tree, exceptions and
 * settings sit in one shared State without locking; after the sources change, Rebuild must run,
 * because matching reads just the tree and the exceptions.
 */
#include "foundation/profanity/ProfanityFilter.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"

namespace Quellis::Profanity {

namespace {

// ---- text as code points ----

struct Unit {
    char32_t cp;
    std::size_t begin, end;  // bytes of the original text
};

// Invalid bytes become one U+FFFD unit each, so any input is safe and kept as it was.
std::vector<Unit> Decode(std::string_view text) {
    std::vector<Unit> units;
    units.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            len = 2;
            // Example: bytes C3 B1 give 0x03 here, then (0x03 << 6) | 0x31 = 0xF1, which is ñ.
            // Lead bytes C0 and C1 are refused above, since they could only spell code points
            // below 0x80 in two bytes.
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        }
        // The length test comes first, so the loop does not read past the end when the text stops
        // in the middle of a character.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms and UTF-16 surrogates are not valid UTF-8. The first byte alone then
        // becomes a bad unit and decoding resumes at the byte after it.
        if (ok && len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok && len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
        if (!ok) {
            units.push_back({0xFFFD, i, i + 1});
            ++i;
            continue;
        }
        units.push_back({cp, i, i + static_cast<std::size_t>(len)});
        i += static_cast<std::size_t>(len);
    }
    return units;
}

bool IsSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Letters of the scripts players type; symbols, punctuation and emoji are not.
bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x370 && c <= 0x1FFF) return true;
    if (c >= 0x3040 && c <= 0xD7FF) return true;
    if (c >= 0xF900 && c <= 0xFDFF) return true;
    if (c >= 0xFE70 && c <= 0xFEFF) return c != 0xFEFF;
    return (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

bool IsLetterOrDigit(char32_t c) { return IsDigit(c) || IsLetter(c); }

// Lower case, vowels without accents; ñ is its own letter.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Latin-1 capitals sit 32 below their small letters: É, 0xC9, becomes 0xE9 and then e, while
    // Ñ, 0xD1, becomes 0xF1, which no range below catches, so it stays ñ.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 32;
    if (c >= 0xE0 && c <= 0xE5) return U'a';
    if (c == 0xE7) return U'c';
    if (c >= 0xE8 && c <= 0xEB) return U'e';
    if (c >= 0xEC && c <= 0xEF) return U'i';
    if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return U'o';
    if (c >= 0xF9 && c <= 0xFC) return U'u';
    if (c == 0xFD || c == 0xFF) return U'y';
    return c;
}

// ---- what a character may stand for ----

using Letters = std::array<char32_t, 3>;  // 0 ends the list

// Gives the letters a digit or symbol can be read as. The rest of the array is zero, so a zero
// first element means there is no reading. The advanced set adds to the basic one: '1' gives i and
// l in both, '(' gives c just when advanced is set.
Letters LeetOf(char32_t c, bool advanced) {
    switch (c) {
        case U'0': return {U'o'};
        case U'1': return {U'i', U'l'};
        case U'2': return {U'z'};
        case U'3': return {U'e'};
        case U'4': return {U'a'};
        case U'5': return {U's'};
        case U'6': return {U'g', U'b'};
        case U'7': return {U't'};
        case U'8': return {U'b'};
        case U'9': return {U'g'};
        case U'@': return {U'a'};
        case U'$': return {U's'};
        case U'!': return {U'i'};
        case U'+': return {U't'};
        case U'|': return {U'i', U'l'};
        case 0x20AC: return {U'e'};  // euro sign
        case 0xA3: return {U'l'};    // pound sign
        default: break;
    }
    if (!advanced) return {};
    switch (c) {
        case U'(':
        case U'<':
        case U'[':
        case U'{':
        case 0xA2: return {U'c'};  // cent sign
        case U'#': return {U'h'};
        case U'^': return {U'a'};
        case 0xA1: return {U'i'};  // inverted exclamation mark
        case 0xA5: return {U'y'};  // yen sign
        case 0xA7: return {U's'};  // section sign
        case 0xD7: return {U'x'};  // multiplication sign
        case 0xB5: return {U'u'};  // micro sign
        default: return {};
    }
}

struct Glyph {
    std::u32string_view text;
    char32_t letter;
};
// Longer glyphs first where one starts another.
constexpr Glyph kGlyphs[] = {
    {U"|\\/|", U'm'}, {U"/\\/\\", U'm'}, {U"\\/\\/", U'w'}, {U"|\\|", U'n'}, {U"/\\/", U'n'},
    {U"|_|", U'u'},   {U"(_)", U'u'},    {U"\\_/", U'u'},   {U"|-|", U'h'},  {U"]-[", U'h'},
    {U"}{", U'h'},    {U"/\\", U'a'},    {U"\\/", U'v'},    {U"vv", U'w'},   {U"ph", U'f'},
    {U"()", U'o'},    {U"[]", U'o'},     {U"{}", U'o'},     {U"<>", U'o'},   {U"|<", U'k'},
    {U"|{", U'k'},    {U"><", U'x'},     {U"|)", U'd'},     {U"|]", U'd'},   {U"|3", U'b'},
    {U"|2", U'r'},    {U"|>", U'p'},     {U"|_", U'l'},
};

bool StartsGlyph(char32_t c) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.text.front() == c) return true;
    return false;
}

// ---- the word tree ----

struct Node {
    std::vector<std::pair<char32_t, int>> next;
    bool terminal = false;
    bool compound = false;  // may be caught inside a longer word
};

// A trie held in one vector, with node 0 as the root and children named by index, because growing
// the vector may move the nodes. A tree of one node holds no words, which EnsureLoaded and MaskOf
// test for.
struct Tree {
    std::vector<Node> nodes{Node{}};
    // Length in letters of the longest entry; it bounds how far Search reads.
    std::size_t longest = 0;

    int Child(int node, char32_t c) const {
        for (const auto& [letter, child] : nodes[static_cast<std::size_t>(node)].next)
            if (letter == c) return child;
        return -1;
    }
    void Insert(const std::u32string& word, bool compound) {
        int node = 0;
        for (char32_t c : word) {
            int child = Child(node, c);
            if (child < 0) {
                child = static_cast<int>(nodes.size());
                nodes[static_cast<std::size_t>(node)].next.push_back({c, child});
                nodes.emplace_back();
            }
            node = child;
        }
        Node& end = nodes[static_cast<std::size_t>(node)];
        end.terminal = true;
        // The same word may come from several sources; one entry that allows compounds is enough,
        // even when another marks the word as whole only.
        end.compound = end.compound || compound;
        longest = std::max(longest, word.size());
    }
};

constexpr std::size_t kMinCompoundLetters = 4;

struct State {
    ReplaceMode mode = ReplaceMode::Default;
    bool simpleCheck = false;
    bool loaded = false;
    std::vector<WordSource> sources;
    Tree tree;
    std::set<std::u32string> exceptions;
};

State& S() {
    static State state;
    return state;
}

// Builds the tree and the exceptions afresh from all sources, so nothing of earlier lists remains.
// An exception from one source also holds against the words of the others.
void Rebuild(State& s) {
    s.tree = Tree{};
    s.exceptions.clear();
    for (const WordSource& source : s.sources) {
        for (const auto& entry : source.words)
            if (!entry.word.empty())
                s.tree.Insert(entry.word, !entry.wholeWordOnly && entry.word.size() >= kMinCompoundLetters);
        s.exceptions.insert(source.exceptions.begin(), source.exceptions.end());
    }
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) return;
    // Set before reading, so missing files are not looked for again at each call;
    // UseDefaultSources clears it.
    s.loaded = true;
    s.sources.clear();
    for (const std::string& lang : ProfanityFilter::DefaultLanguages()) {
        const std::string file = "text-filters/profanity_" + lang + ".txt";
        if (std::optional<std::string> text = Engine::Assets::ReadText(file))
            s.sources.push_back(ProfanityFilter::ParseSource(file, *text));
    }
    Rebuild(s);
    if (s.tree.nodes.size() <= 1)
        Engine::Log::Error("The profanity filter has no word lists: texts of other players are shown unfiltered");
}

// ---- matching ----

struct Rules {
    bool leet = false;
    bool advanced = false;
    bool skipSymbols = false;  // symbols inside a word are passed over
    bool repeats = false;      // a letter typed several times reads as one
};

Rules RulesOf(ReplaceMode mode) {
    switch (mode) {
        case ReplaceMode::Default: return {};
        case ReplaceMode::NonLettersOrDigits: return {false, false, true, false};
        case ReplaceMode::LeetSpeak: return {true, false, false, false};
        case ReplaceMode::AdvancedLeetSpeak: return {true, true, true, true};
    }
    return {};
}

// Matches one text under one mode. It keeps references to the units, tree and exceptions, so it
// must not outlive them.
class Matcher {
public:
    Matcher(const std::vector<Unit>& units, const Tree& tree, const std::set<std::u32string>& exceptions,
            ReplaceMode mode, bool simpleCheck)
        : u_(units), tree_(tree), exceptions_(exceptions), rules_(RulesOf(mode)), mode_(mode), simple_(simpleCheck) {
        folded_.reserve(u_.size());
        for (const Unit& unit : u_) folded_.push_back(IsLetter(unit.cp) ? Fold(unit.cp) : unit.cp);
        joinable_.assign(u_.size(), false);
        if (mode_ == ReplaceMode::NonLettersOrDigits) MarkSpacedLetters();
    }

    // Marks every unit that belongs to an offensive word.
    void Run(std::vector<bool>& masked) {
        const std::size_t n = u_.size();
        std::size_t i = 0;
        while (i < n) {
            if (!IsWordChar(i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < n && IsWordChar(end)) ++end;
            MatchToken(i, end, masked);
            i = end;
        }
    }

private:
    bool IsWordChar(std::size_t i) const {
        const char32_t c = u_[i].cp;
        switch (mode_) {
            case ReplaceMode::Default: return IsLetterOrDigit(c);
            // Symbols with a basic reading belong to the token, so "b@d" stays in one piece; in
            // Default mode it splits into b and d.
            case ReplaceMode::LeetSpeak: return IsLetterOrDigit(c) || LeetOf(c, false)[0] != 0;
            case ReplaceMode::NonLettersOrDigits: return !IsSpace(c) || joinable_[i];
            case ReplaceMode::AdvancedLeetSpeak: return !IsSpace(c);
        }
        return false;
    }

    bool Skippable(std::size_t i) const {
        if (joinable_[i]) return true;
        return rules_.skipSymbols && !IsLetterOrDigit(u_[i].cp) && !IsSpace(u_[i].cp);
    }

    // Lists the letters a unit may be read as, its own first. Three places are enough: '1' gives
    // 1, i and l under leet rules.
    Letters CandidatesAt(std::size_t i) const {
        const char32_t c = u_[i].cp;
        Letters out{};
        std::size_t k = 0;
        if (IsLetterOrDigit(c)) out[k++] = folded_[i];
        if (rules_.leet)
            for (char32_t l : LeetOf(c, rules_.advanced))
                if (l != 0 && k < out.size()) out[k++] = l;
        return out;
    }

    // "f u c k": three or more single letters each one space apart read as one word.
    void MarkSpacedLetters() {
        struct Run {
            std::size_t begin, end;
            int letters;
        };
        std::vector<Run> runs;
        for (std::size_t i = 0; i < u_.size();) {
            if (IsSpace(u_[i].cp)) {
                ++i;
                continue;
            }
            Run run{i, i, 0};
            while (run.end < u_.size() && !IsSpace(u_[run.end].cp)) {
                if (IsLetterOrDigit(u_[run.end].cp)) ++run.letters;
                ++run.end;
            }
            runs.push_back(run);
            i = run.end;
        }
        // A run such as "x" or "x," counts as single: one letter or digit and at most one symbol.
        const auto single = [](const Run& r) { return r.letters == 1 && r.end - r.begin <= 2; };
        for (std::size_t a = 0; a < runs.size();) {
            std::size_t b = a;
            if (single(runs[a]))
                while (b + 1 < runs.size() && single(runs[b + 1]) && runs[b + 1].begin == runs[b].end + 1) ++b;
            // For "x y z" the runs are [0,1), [2,3) and [4,5), so a is 0, b is 2 and the spaces at
            // units 1 and 3 become joinable. With two runs nothing is marked.
            if (b - a + 1 >= 3)
                for (std::size_t r = a; r < b; ++r) joinable_[runs[r].end] = true;
            a = b + 1;
        }
    }

    struct Found {
        std::size_t end;
        bool compound;
    };
    // A pending search state: the tree node reached, the next unit to read and the last letter
    // taken, which is 0 before the first.
    struct Step {
        int node;
        std::size_t pos;
        char32_t prev;
    };

    // Every end of an entry that starts at start.
    void Search(std::size_t start, std::size_t limit, std::vector<Found>& found) const {
        // The walk is depth first over an explicit stack, and one unit can lead to several states,
        // one for each reading. The cap bounds the work on long tokens: with a longest entry of 5
        // letters, at most 28 units from start are read, skipped symbols and repeats included.
        const std::size_t cap = start + tree_.longest * 4 + 8;
        limit = std::min(limit, cap);
        stack_.clear();
        seen_.clear();
        stack_.push_back({0, start, 0});
        // Few states are reached from one start, so a flat list beats a hash set here.
        const auto visit = [&](int node, std::size_t pos, char32_t prev) {
            // Packs the state into 64 bits: prev needs 21 bits, the offset starts at bit 22 and
            // the node at bit 40, so states stay distinct while the offset is below 2^18. Without
            // the check, branches that meet in the same state would be walked again.
            const std::uint64_t key = (static_cast<std::uint64_t>(node) << 40) ^
                                      (static_cast<std::uint64_t>(pos - start) << 22) ^ prev;
            if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return;
            seen_.push_back(key);
            stack_.push_back({node, pos, prev});
        };
        const auto take = [&](const Step& at, char32_t letter, std::size_t next) {
            // Reading a letter moves down one edge. A terminal node records a match, and the walk
            // goes on from it because a longer entry may follow.
            const int child = tree_.Child(at.node, letter);
            if (child >= 0) {
                const Node& node = tree_.nodes[static_cast<std::size_t>(child)];
                if (node.terminal) found.push_back({next, node.compound});
                visit(child, next, letter);
            }
            // A repeated letter may also stay on its node: in "baad" the second a has no edge
            // below "ba" when the entry is "bad", so the state waits there and d completes the
            // word. In "baddd" the staying step records later ends, so the match can reach the
            // last letter.
            if (rules_.repeats && at.prev == letter) {
                const Node& node = tree_.nodes[static_cast<std::size_t>(at.node)];
                if (node.terminal) found.push_back({next, node.compound});
                visit(at.node, next, letter);
            }
        };
        while (!stack_.empty()) {
            const Step at = stack_.back();
            stack_.pop_back();
            if (at.pos >= limit) continue;
            for (char32_t letter : CandidatesAt(at.pos))
                if (letter != 0) take(at, letter, at.pos + 1);
            if (rules_.advanced && StartsGlyph(folded_[at.pos])) {
                for (const Glyph& glyph : kGlyphs) {
                    if (at.pos + glyph.text.size() > limit) continue;
                    bool same = true;
                    for (std::size_t k = 0; same && k < glyph.text.size(); ++k)
                        same = folded_[at.pos + k] == glyph.text[k];
                    if (same) take(at, glyph.letter, at.pos + glyph.text.size());
                }
            }
            // Skipping keeps the node and the letter, so "b.a.d" still spells "bad". A letter must
            // have been read first; otherwise symbols in front of a word would be masked with it.
            if (at.prev != 0 && Skippable(at.pos)) visit(at.node, at.pos + 1, at.prev);
        }
    }

    void MatchToken(std::size_t begin, std::size_t end, std::vector<bool>& masked) const {
        // A whole-word match covers every letter and digit; symbols around them may stay out.
        std::size_t firstLetter = end, lastLetter = begin;
        bool anyLetter = false;
        std::u32string letters;
        for (std::size_t i = begin; i < end; ++i) {
            if (!IsLetterOrDigit(u_[i].cp)) continue;
            if (!anyLetter) firstLetter = i;
            lastLetter = i;
            anyLetter = true;
            letters.push_back(folded_[i]);
        }
        // In "(bad)", units 0 to 4, the letters run from 1 to 3, so lastStart is 1 and firstEnd is
        // 4: a match over [1,4) counts as the whole word and the brackets stay. A token without
        // letters or digits accepts a match from any start to any end.
        const std::size_t lastStart = anyLetter ? firstLetter : end - 1;
        const std::size_t firstEnd = anyLetter ? lastLetter + 1 : begin + 1;
        // An exception is compared with all letters and digits of the token together, and turns
        // off just the compound matches; whole-word matches still count.
        const bool compounds = simple_ && !exceptions_.contains(letters);

        std::vector<Found> found;
        // Starts after lastStart can only give compound matches, so they are tried only when those
        // are allowed.
        const std::size_t starts = compounds ? end : lastStart + 1;
        for (std::size_t s = begin; s < starts; ++s) {
            found.clear();
            Search(s, end, found);
            std::size_t best = s;
            const bool wholeStart = s <= lastStart;
            for (const Found& f : found) {
                const bool wholeEnd = f.end >= firstEnd;
                // With the entry "word" and compounds on, "wordy" matches at its start and becomes
                // "****y", while in "swordy" the match touches neither edge and is left alone.
                const bool accepted = (wholeStart && wholeEnd) || (f.compound && compounds && (wholeStart || wholeEnd));
                if (accepted) best = std::max(best, f.end);
            }
            // The longest accepted match from this start wins, and all units within it are masked,
            // skipped symbols and joined spaces included: "b.a.d" becomes five stars.
            for (std::size_t i = s; i < best; ++i) masked[i] = true;
        }
    }

    const std::vector<Unit>& u_;
    const Tree& tree_;
    const std::set<std::u32string>& exceptions_;
    Rules rules_;
    ReplaceMode mode_;
    bool simple_;
    std::vector<char32_t> folded_;
    std::vector<bool> joinable_;
    mutable std::vector<Step> stack_;
    mutable std::vector<std::uint64_t> seen_;
};

std::vector<bool> MaskOf(const std::vector<Unit>& units) {
    State& s = S();
    std::vector<bool> masked(units.size(), false);
    if (s.tree.nodes.size() > 1) Matcher(units, s.tree, s.exceptions, s.mode, s.simpleCheck).Run(masked);
    return masked;
}

std::string_view Trim(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

const char* ReplaceModeName(ReplaceMode mode) {
    switch (mode) {
        case ReplaceMode::Default: return "Default";
        case ReplaceMode::NonLettersOrDigits: return "NonLettersOrDigits";
        case ReplaceMode::LeetSpeak: return "LeetSpeak";
        case ReplaceMode::AdvancedLeetSpeak: return "AdvancedLeetSpeak";
    }
    return "?";
}

// These settings live apart from the word lists: changing them needs no rebuild, and loading lists
// leaves them as they are.
ReplaceMode ProfanityFilter::Mode() { return S().mode; }
void ProfanityFilter::SetMode(ReplaceMode mode) { S().mode = mode; }
bool ProfanityFilter::SimpleCheck() { return S().simpleCheck; }
void ProfanityFilter::SetSimpleCheck(bool on) { S().simpleCheck = on; }

std::string ProfanityFilter::ReplaceAll(std::string_view text) {
    EnsureLoaded();
    const std::vector<Unit> units = Decode(text);
    const std::vector<bool> masked = MaskOf(units);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Unmasked units are copied as their original bytes, so invalid input passes through
        // unchanged; a masked two-byte ñ shrinks to one '*'.
        if (masked[i])
            out.push_back(static_cast<char>(kMask));
        else
            out.append(text.substr(units[i].begin, units[i].end - units[i].begin));
    }
    return out;
}

bool ProfanityFilter::Contains(std::string_view text) {
    EnsureLoaded();
    const std::vector<bool> masked = MaskOf(Decode(text));
    return std::find(masked.begin(), masked.end(), true) != masked.end();
}

WordSource ProfanityFilter::ParseSource(std::string name, std::string_view text) {
    WordSource source;
    source.name = std::move(name);
    // A UTF-8 byte order mark would otherwise count as part of the first line and make it invalid.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t cut = text.find('\n');
        std::string_view line = Trim(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
        // Counted before the skip below, so the logged numbers fit the file, blank lines and
        // comments included.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const char marker = line.front();
        if (marker == '=' || marker == '!') line = Trim(line.substr(1));
        std::u32string word;
        bool valid = !line.empty();
        for (const Unit& unit : Decode(line)) {
            if (!IsLetter(unit.cp)) {
                valid = false;
                break;
            }
            // Folded by the same function as the text in Matcher, because the tree compares
            // letters exactly.
            word.push_back(Fold(unit.cp));
        }
        if (!valid) {
            // The words themselves stay out of the log.
            Engine::Log::Error("Word list '" + source.name + "', line " + std::to_string(lineNumber) +
                               ": not a single word of letters; the line is skipped");
            continue;
        }
        if (marker == '!')
            source.exceptions.push_back(std::move(word));
        else
            source.words.push_back({std::move(word), marker == '='});
    }
    return source;
}

void ProfanityFilter::SetSources(std::vector<WordSource> sources) {
    State& s = S();
    s.sources = std::move(sources);
    // Keeps EnsureLoaded from replacing these with the default lists, even when the vector is
    // empty.
    s.loaded = true;
    Rebuild(s);
}

void ProfanityFilter::UseDefaultSources() {
    State& s = S();
    s.loaded = false;
    s.sources.clear();
    // Empties the tree at once; the files are read at the next call that goes through
    // EnsureLoaded.
    Rebuild(s);
}

std::vector<std::string> ProfanityFilter::SourceNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const WordSource& source : S().sources) names.push_back(source.name);
    return names;
}

const std::vector<std::string>& ProfanityFilter::DefaultLanguages() {
    static const std::vector<std::string> languages{"en", "es"};
    return languages;
}

}  // namespace Quellis::Profanity
