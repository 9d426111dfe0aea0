/*
 * Turns the text of a ".story" file into a LevelDescription, one line at a time. ParseDescription
 * clears the output and hands numbered lines to a Parser, which cuts the comment, splits the rest
 * into words and picks a handler by the first word. The state that steers it between lines is the
 * open snap: while there is one, lines go to a smaller set of keywords until "end". The first
 * failure stops the parse, with file and line in its message. Labels, definitions and zones are
 * stored as written; whether they exist is not checked here.
 */
#include "StoryDescription.h"

#include <charconv>
#include <sstream>

namespace Story {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The text after the first `count` words, without surrounding blanks.
std::string RestAfter(const std::string& line, int count) {
    // `at` hops over one word per turn: to its first character, then to the blank behind it. For
    // "name en A Picnic" and a count of 2 it stops behind "en", so the result starts at "A".
    // Cutting from the line instead of joining words keeps inner blanks as typed.
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    const std::size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string::npos) return "";
    // getline cuts at "\n", so a file with Windows line ends leaves a "\r" here that must not end
    // up in a text.
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

// The whole word must be a number: "12x" stops at the x and fails, as does a value too large for
// an int. `out` may have changed by then, so rely on it only after true.
bool ToInt(const std::string& word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ToFloat(const std::string& word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// Keeps references to the file name and the output, so both must outlive it. Feed it lines in file
// order, stop at the first false, and call Finish after the last line to catch an unclosed snap.
class Parser {
public:
    Parser(const std::string& file, LevelDescription& out) : file_(file), out_(out) {}

    bool Line(const std::string& raw, int number) {
        line_ = number;
        // Without a "#", find gives npos and the whole line stays. The cut comes before the words
        // are split, so a name or snap text cannot contain a "#".
        const std::string text = raw.substr(0, raw.find('#'));
        const std::vector<std::string> w = Words(text);
        if (w.empty()) return true;
        const std::string& key = w[0];
        // Must come before the level's own keywords: "item" means something else inside a snap. It
        // also makes a forgotten "end" fail at the next line such as "hidden" or "snap".
        if (snap_) return SnapLine(text, w);
        if (key == "item") return Item(w, out_.items);
        if (key == "hidden") return One(w, [&](const std::string& v) { out_.hidden.push_back(v); });
        if (key == "fairy") return One(w, [&](const std::string& v) { out_.fairies.push_back(v); });
        if (key == "snap") return Snap(w);
        if (key == "name") return Text(text, w, out_.nameEn, out_.nameEs);
        if (key == "number") return Number(w, out_.number);
        if (key == "unlock") return Number(w, out_.unlock);
        // These keywords differ only in the field they fill, so they share one lookup. A repeated
        // line overwrites the earlier value.
        std::string* field = key == "level"     ? &out_.assetName
                             : key == "guid"    ? &out_.guid
                             : key == "list"    ? &out_.list
                             : key == "zone"    ? &out_.zone
                             : key == "daytime" ? &out_.daytime
                             : key == "filter"  ? &out_.filter
                             : key == "version" ? &out_.version
                                                : nullptr;
        if (!field) return Fail("unknown line '" + key + "'");
        return One(w, [&](const std::string& v) { *field = v; });
    }

    bool Finish() {
        if (snap_) return Fail("the snap '" + snap_->label + "' has no 'end'");
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& reason) {
        error_ = file_ + ":" + std::to_string(line_) + ": " + reason;
        return false;
    }

    template <class Fn>
    bool One(const std::vector<std::string>& w, Fn&& set) {
        if (w.size() != 2) return Fail("'" + w[0] + "' takes one value");
        set(w[1]);
        return true;
    }

    bool Number(const std::vector<std::string>& w, int& out) {
        if (w.size() != 2 || !ToInt(w[1], out)) return Fail("'" + w[0] + "' takes a whole number");
        return true;
    }

    bool Text(const std::string& text, const std::vector<std::string>& w, std::string& en, std::string& es) {
        if (w.size() < 3) return Fail("'" + w[0] + "' takes a language and a text");
        if (w[1] != "en" && w[1] != "es") return Fail("the languages are en and es");
        (w[1] == "en" ? en : es) = RestAfter(text, 2);
        return true;
    }

    // item LABEL DEFINITION (at X Y | on PARENT[:AREA] X [Y]) [flip] [coins N] [tickets N]
    bool Item(const std::vector<std::string>& w, std::vector<ItemLine>& into) {
        // Five words make w[3] and w[4] readable below; both branches then ask for the sixth
        // themselves.
        if (w.size() < 5) return Fail("an item needs a label, a definition and a place");
        ItemLine item;
        item.line = line_;
        item.label = w[1];
        item.definition = w[2];
        std::size_t i = 3;
        if (w[i] == "at") {
            if (w.size() < 6 || !ToFloat(w[4], item.x) || !ToFloat(w[5], item.y))
                return Fail("'at' takes x and y");
            i = 6;
        } else if (w[i] == "on") {
            std::string parent = w[4];
            // For "shelf:1" the area becomes 1 and the parent is cut back to "shelf". Without a
            // colon the area keeps its default, 0, the parent's first.
            if (const std::size_t colon = parent.find(':'); colon != std::string::npos) {
                if (!ToInt(parent.substr(colon + 1), item.area) || item.area < 0)
                    return Fail("an area is given by its index: on LABEL:INDEX");
                parent.resize(colon);
            }
            item.parent = parent;
            if (w.size() < 6 || !ToFloat(w[5], item.x)) return Fail("'on' takes a parent and x");
            i = 6;
            // The y is optional, so the next word is tried as a number. "flip", "coins" and
            // "tickets" do not parse as one and are left for the option loop.
            item.hasY = i < w.size() && ToFloat(w[i], item.y);
            if (item.hasY) ++i;
        } else {
            return Fail("an item stands 'at' a ground position or 'on' another item");
        }
        // Options may come in any order. A "coins" or "tickets" as the last word has no value to
        // read and ends in the unknown option branch.
        while (i < w.size()) {
            if (w[i] == "flip") {
                item.flip = true;
                ++i;
            } else if ((w[i] == "coins" || w[i] == "tickets") && i + 1 < w.size()) {
                int& value = w[i] == "coins" ? item.coins : item.tickets;
                if (!ToInt(w[i + 1], value) || value < 0) return Fail("'" + w[i] + "' takes a whole number");
                i += 2;
            } else {
                return Fail("unknown item option '" + w[i] + "'");
            }
        }
        into.push_back(item);
        return true;
    }

    // snap LABEL [coins N] [tickets N], then text and item lines, then end
    bool Snap(const std::vector<std::string>& w) {
        if (w.size() < 2) return Fail("a snap needs a label");
        SnapLines snap;
        snap.label = w[1];
        snap.line = line_;
        // Options come in pairs, hence the step of two; a last word without its value is caught
        // before w[i + 1] is read.
        for (std::size_t i = 2; i < w.size(); i += 2) {
            if (i + 1 >= w.size() || (w[i] != "coins" && w[i] != "tickets")) return Fail("a snap takes coins and tickets");
            int& value = w[i] == "coins" ? snap.coins : snap.tickets;
            if (!ToInt(w[i + 1], value) || value < 0) return Fail("'" + w[i] + "' takes a whole number");
        }
        out_.snaps.push_back(snap);
        // Points into the vector, so it stays valid only while no other snap is added. That holds
        // because SnapLine refuses a "snap" line until "end" has reset the pointer.
        snap_ = &out_.snaps.back();
        return true;
    }

    bool SnapLine(const std::string& text, const std::vector<std::string>& w) {
        if (w[0] == "end") {
            if (w.size() != 1) return Fail("'end' stands alone");
            snap_ = nullptr;
            return true;
        }
        if (w[0] == "text") return Text(text, w, snap_->textEn, snap_->textEs);
        if (w[0] == "item") return Item(w, snap_->items);
        return Fail("inside a snap only 'text', 'item' and 'end' are known");
    }

    const std::string& file_;
    LevelDescription& out_;
    SnapLines* snap_ = nullptr;
    std::string error_;
    int line_ = 0;
};

}  // namespace

bool ParseDescription(const std::string& text, const std::string& file, LevelDescription& out, std::string& error) {
    // Clears what an earlier parse left and restores the defaults, such as the list "Main". After
    // a failure the output holds whatever was read before the bad line.
    out = LevelDescription{};
    out.file = file;
    Parser parser(file, out);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines are counted too, so the numbers in messages match the author's
        // editor.
        if (!parser.Line(line, ++number)) {
            error = parser.Error();
            return false;
        }
    }
    if (!parser.Finish()) {
        error = parser.Error();
        return false;
    }
    return true;
}

}  // namespace Story
