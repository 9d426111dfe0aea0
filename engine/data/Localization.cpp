/*
 * Merges tab-separated translation tables into one shared set of terms and answers lookups in the
 * current language. A query first passes through EnsureReady, which loads the tables under texts
 * unless one was already supplied, then takes up the language kept in the store. Each accepted
 * table ends in ChooseCurrent, because new columns can change which language should show.
 */
#include "engine/data/Localization.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/ProcessState.h"
#include "engine/data/Assets.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {

// Empty cells are kept so that positions still match the header: "a", tab, tab, "b" gives three
// cells. An empty line gives one empty cell, so the result always has a first element.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Cells may hold "\n" for a line break and "\t" for a tab.
std::string Unescape(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // A backslash before any other character, or at the end of the cell, stays as it is. A
        // doubled backslash is consumed as a pair, so an "n" after it remains a plain letter.
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char n = cell[i + 1];
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == 't') { out += '\t'; ++i; continue; }
            if (n == '\\') { out += '\\'; ++i; continue; }
        }
        out += cell[i];
    }
    return out;
}

}  // namespace

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

// Marking the tables as loaded keeps EnsureLoaded from adding the folder's tables to this one. Old
// terms go before parsing, so a refused table leaves none behind.
bool Localization::LoadTable(std::string_view text) {
    loaded_ = true;
    terms_.clear();
    codes_.clear();
    return AddTable(text);
}

bool Localization::AddTable(std::string_view text, std::string_view source) {
    loaded_ = true;
    const std::string where = source.empty() ? std::string("The localisation table") : std::string(source);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <=, empty text still yields one empty line, which then fails the header test.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty() || lines[0].rfind("Term\t", 0) != 0) {
        Log::Error(where + " has no header row starting with \"Term\"");
        return false;
    }
    const std::vector<std::string> header = SplitTabs(lines[0]);
    // Columns that take part: a code, and not one marked as still being translated.
    std::vector<bool> inPlay(header.size(), false);
    // New codes go after the known ones in header order, so the first table's first language stays
    // the fallback in ChooseCurrent.
    std::vector<std::string> codes = codes_;
    bool names = false;
    for (std::size_t i = 1; i < header.size(); ++i) {
        if (header[i].empty() || header[i][0] == '#') continue;
        inPlay[i] = true;
        names = true;
        if (std::find(codes.begin(), codes.end(), header[i]) == codes.end()) codes.push_back(header[i]);
    }
    if (!names) {
        Log::Error(where + " names no language");
        return false;
    }
    for (std::size_t row = 1; row < lines.size(); ++row) {
        if (lines[row].empty() || lines[row][0] == '#') continue;
        const std::vector<std::string> cells = SplitTabs(lines[row]);
        auto& entry = terms_[cells[0]];
        // Rows may be shorter or longer than the header. The first non-empty text for a term and
        // language wins; an empty cell leaves the place open for a later row or table.
        for (std::size_t i = 1; i < cells.size() && i < header.size(); ++i)
            if (inPlay[i] && !cells[i].empty() && !entry.count(header[i])) entry[header[i]] = Unescape(cells[i]);
    }
    codes_ = std::move(codes);
    ChooseCurrent();
    return true;
}

void Localization::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::vector<std::string> tables;
    std::error_code ec;
    const std::filesystem::path folder = Assets::PathOf("texts");
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv") tables.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting fixes which table wins a duplicate and which
    // language comes first.
    std::sort(tables.begin(), tables.end());
    if (tables.empty()) Log::Error("No localisation table was found in " + folder.string());
    for (const auto& name : tables) {
        if (auto text = Assets::ReadText("texts/" + name))
            AddTable(*text, "texts/" + name);
        else
            Log::Error("The localisation table texts/" + name + " could not be read");
    }
}

namespace {
// The store and the fixer may capture whatever set them; a reset forgets them with the terms.
const ProcessState::Registrar kResetLocalisation("localisation", [] {
    Localization& l = Localization::Instance();
    l.Reset();
    l.SetLanguageStore({});
    l.SetRightToLeftFixer({});
});
}  // namespace

// The store and fixer stay set; the next query loads the tables and reads the store again.
void Localization::Reset() {
    loaded_ = false;
    storeRead_ = false;
    codes_.clear();
    current_.clear();
    preferred_.clear();
    terms_.clear();
}

bool Localization::Known(const std::string& code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// A preferred language that is not known yet is remembered: with "fr" preferred and only "en"
// loaded, "en" shows until a table brings "fr".
void Localization::ChooseCurrent() {
    if (!preferred_.empty() && Known(preferred_))
        current_ = preferred_;
    else if (!Known(current_))
        current_ = codes_.empty() ? std::string() : codes_.front();
}

// Tables come first because the kept code is checked against their languages. The flag is set
// before the callback runs, so a query made inside it does not read again.
void Localization::EnsureReady() {
    EnsureLoaded();
    if (storeRead_ || !store_.read) return;
    storeRead_ = true;
    const std::string kept = store_.read();
    if (kept.empty()) return;
    if (!Known(kept)) {
        Log::Warning("The kept language '" + kept + "' is not one of the game's; showing '" + current_ + "'");
        return;
    }
    preferred_ = kept;
    ChooseCurrent();
}

void Localization::SetLanguageStore(LanguageStore store) {
    store_ = std::move(store);
    storeRead_ = false;
}

bool Localization::IsRightToLeft(std::string_view code) {
    // "ar-EG" is cut to "ar"; a code without a separator is compared whole, and case matters.
    const std::string_view primary = code.substr(0, code.find_first_of("-_"));
    for (std::string_view rtl : {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug", "dv"})
        if (primary == rtl) return true;
    return false;
}

// Empty for an unknown term and also for one without text in the current language; no other
// language is tried.
std::optional<std::string> Localization::Find(std::string_view termName) {
    EnsureReady();
    auto it = terms_.find(termName);
    if (it == terms_.end()) return std::nullopt;
    auto t = it->second.find(current_);
    if (t == it->second.end()) return std::nullopt;
    if (rightToLeftFixer_ && IsRightToLeft(current_)) return rightToLeftFixer_(t->second);
    return t->second;
}

const std::vector<std::string>& Localization::LanguageCodes() {
    EnsureReady();
    return codes_;
}

const std::string& Localization::CurrentLanguage() {
    EnsureReady();
    return current_;
}

bool Localization::SetCurrentLanguage(const std::string& code) {
    // Reading the store first keeps a later query from replacing this choice with the older kept
    // one.
    EnsureReady();
    if (!Known(code)) {
        Log::Warning("There is no language with code: " + code);
        return false;
    }
    current_ = preferred_ = code;
    if (store_.write) store_.write(code);
    return true;
}

}  // namespace Engine
