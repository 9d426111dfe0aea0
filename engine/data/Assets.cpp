/*
 * Finds, reads and caches the JSON files behind data assets, with the state held in one
 * function-local AssetState. A typed load in the header first asks Cached, on a miss has
 * ReadDocument locate and parse the file, then hands the filled record to Store. ReadDocument does
 * not check names itself and counts on Cached having refused bad ones first. Changing the root or
 * clearing the cache raises a generation number that tells each AssetRef to look its asset up
 * again.
 */
#include "engine/data/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/base/ProcessState.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

#ifdef FF_DEFAULT_ASSETS_DIR
constexpr const char* kDefaultRoot = FF_DEFAULT_ASSETS_DIR;
#else
constexpr const char* kDefaultRoot = "assets";
#endif

// Makes the path absolute, so a later change of working directory cannot move the root, and cuts
// trailing slashes so FileOf can append "/data/": "/content/x/../" becomes "/content". The
// clean-up is purely textual, so symbolic links are not resolved.
std::string Normalise(std::string_view path) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) p = fs::path(path);
    std::string text = p.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The pointer has lost its type, so the type that made it is kept beside it; Cached compares types
// before the caller casts back.
struct CacheEntry {
    std::shared_ptr<void> asset;
    const std::type_info* type = nullptr;
};

struct KindEntry {
    const std::type_info* type = nullptr;
    void (*check)(std::vector<std::string>&) = nullptr;
};

struct AssetState {
    std::string root = Normalise(kDefaultRoot);
    std::map<std::string, CacheEntry, std::less<>> cache;  // "<kind>/<name>"
    std::map<std::string, KindEntry, std::less<>> kinds;   // sorted, so Validate's order is stable
    // Starts at 1 because a fresh AssetRef holds 0, which must not count as up to date.
    std::uint64_t generation = 1;
};

// Built on the first call, so static initialisers in other files can use it whatever order they
// run in.
AssetState& State() {
    static AssetState state;
    return state;
}

// A valid kind holds no '/', so the first slash ends the kind: "Sprite/ui/Button" can only be kind
// Sprite, name ui/Button.
std::string CacheKey(std::string_view kind, std::string_view name) {
    std::string key(kind);
    key += '/';
    key += name;
    return key;
}

bool IsValidKind(std::string_view kind) {
    return Assets::IsValidName(kind) && kind.find('/') == std::string_view::npos;
}

std::string FileOf(std::string_view kind, std::string_view name) {
    std::string file = State().root;
    file += "/data/";
    file += kind;
    file += '/';
    file += name;
    file += ".json";
    return file;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ReadFile(const std::string& path, std::string& out) {
    if (!IsFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string RefusedName(std::string_view what, std::string_view name) {
    return "refused the " + std::string(what) + " '" + std::string(name) +
           "': it may not be empty or hold '..', a leading '/', a backslash or empty or '.' parts";
}

}  // namespace

// Refuses ".." anywhere, even inside a part such as "a..b", then walks the parts between slashes.
// For "ui/" the second pass starts at index 3, the end of the text, finds an empty part and
// refuses the name.
bool Assets::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    // Empty and "." parts would let two names reach one file (and one cache entry each).
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (part.empty() || part == ".") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Clear must follow the new root: cached assets came from the old folder, and the raised
// generation makes an AssetRef reload from the new one on its next Get.
void Assets::SetRoot(std::string_view path) {
    State().root = Normalise(path.empty() ? std::string_view(kDefaultRoot) : path);
    Clear();
}

const std::string& Assets::Root() { return State().root; }

// Only the cache's own shares are dropped; an asset a caller still holds stays alive, but a later
// Load makes a separate instance.
void Assets::Clear() {
    AssetState& s = State();
    s.cache.clear();
    ++s.generation;
}

std::uint64_t Assets::Generation() { return State().generation; }

namespace {
const ProcessState::Registrar kResetAssets("assets", [] { Assets::SetRoot(""); });
}  // namespace

std::vector<std::string> Assets::List(std::string_view kind) {
    std::vector<std::string> names;
    if (!IsValidKind(kind)) {
        Log::Error("Assets: " + RefusedName("asset kind", kind));
        return names;
    }
    const fs::path folder = fs::path(State().root) / "data" / fs::path(kind);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;  // a kind with no assets yet
    fs::recursive_directory_iterator it(folder, ec);
    // An iterator error ends the walk and is logged below, yet the names found so far are still
    // returned. The per-entry typeError is separate, so a failed type query skips that entry
    // without stopping the loop.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->path().extension() != ".json") continue;
        // A file ui/Button.json below the folder gives "ui/Button", the form Load takes.
        std::string name = it->path().lexically_relative(folder).replace_extension().generic_string();
        if (!IsValidName(name)) {
            Log::Warning("Assets: ignored " + it->path().generic_string() + ": its name cannot be loaded");
            continue;
        }
        names.push_back(std::move(name));
    }
    if (ec) Log::Error("Assets: cannot list " + folder.generic_string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool Assets::Exists(std::string_view kind, std::string_view name) {
    return IsValidKind(kind) && IsValidName(name) && IsFile(FileOf(kind, name));
}

// Null has two meanings: with problem left empty it is a plain miss and the caller goes on to read
// the file; with problem set the request is refused. The caller must therefore pass problem in
// empty.
std::shared_ptr<void> Assets::Cached(std::string_view kind, std::string_view name, const std::type_info& type,
                                     std::string& problem) {
    if (!IsValidKind(kind)) {
        problem = RefusedName("asset kind", kind);
        return nullptr;
    }
    if (!IsValidName(name)) {
        problem = RefusedName(std::string(kind) + " name", name);
        return nullptr;
    }
    AssetState& s = State();
    const auto it = s.cache.find(CacheKey(kind, name));
    if (it == s.cache.end()) return nullptr;
    if (*it->second.type != type) {
        problem = std::string(kind) + "/" + std::string(name) +
                  ": already loaded as another type (two record types share the kind)";
        return nullptr;
    }
    return it->second.asset;
}

void Assets::Store(std::string_view kind, std::string_view name, std::shared_ptr<void> asset,
                   const std::type_info& type) {
    State().cache[CacheKey(kind, name)] = CacheEntry{std::move(asset), &type};
}

bool Assets::ReadDocument(std::string_view kind, std::string_view name, nlohmann::ordered_json& doc,
                          std::string& file, std::string& problem) {
    // Set before anything can fail, since the caller also uses it to name the file in later
    // messages.
    file = FileOf(kind, name);
    const std::string label = CacheKey(kind, name);
    std::string text;
    if (!IsFile(file)) {
        problem = label + ": missing file " + file;
        return false;
    }
    if (!ReadFile(file, text)) {
        problem = label + ": cannot read " + file;
        return false;
    }
    std::string reason;
    if (!Json::Detail::ParseObject(text, doc, reason)) {
        problem = label + ": " + file + " cannot be read: " + reason;
        return false;
    }
    return true;
}

void Assets::AddKind(std::string_view kind, const std::type_info& type, KindCheck check) {
    AssetState& s = State();
    const auto it = s.kinds.find(kind);
    if (it == s.kinds.end()) {
        s.kinds.emplace(std::string(kind), KindEntry{&type, check});
    } else if (*it->second.type != type) {
        Log::Error("Assets: two record types register the kind '" + std::string(kind) + "'; kept the first");
    }
}

std::vector<std::string> Assets::Validate() {
    std::vector<std::string> problems;
    // Copied: a check may load assets, never register kinds, but stay safe if it does.
    const auto kinds = State().kinds;
    for (const auto& [kind, entry] : kinds) entry.check(problems);
    for (const std::string& problem : problems) Log::Error("Assets: " + problem);
    return problems;
}

std::string Assets::PathOf(std::string_view relativePath) {
    if (!IsValidName(relativePath)) {
        Log::Error("Assets: " + RefusedName("path", relativePath));
        return {};
    }
    return State().root + "/" + std::string(relativePath);
}

std::optional<std::string> Assets::ReadText(std::string_view relativePath) {
    const std::string path = PathOf(relativePath);
    if (path.empty()) return std::nullopt;
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("Assets: cannot read " + path);
        return std::nullopt;
    }
    return text;
}

}  // namespace Engine
