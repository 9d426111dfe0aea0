/*
 * Stands between callers and the installed file back end. Relative and absolute paths go through
 * GetAsPlatformPath, whose empty result means refused and stops the operation before the back end
 * is asked. The back end and the data folder live in function-local statics that are filled on
 * first use and replaced by the setters. ReadGuarded adds recovery: it reads a size-capped file,
 * has it parsed, and moves or copies a file that went wrong to a new name, so that a later save
 * does not destroy it.
 */
#include "core/saving/SaveCore.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/saving/CommonPlatformIO.h"

namespace Project::SavingSystem {

namespace fs = std::filesystem;

namespace {

// Built on first use, so it is ready even for code that runs during static initialisation. An
// empty string means that no folder has been chosen yet.
std::string& DataPathSlot() {
    static std::string path;
    return path;
}

// Player data is private to the player: a folder we create is readable by its owner only.
void MakePrivateFolder(const std::string& path) {
    std::error_code ec;
    // An existing folder keeps the permissions it has.
    if (fs::is_directory(path, ec)) return;
    // True only when something was created. Both calls share ec, so the log line below covers a
    // failure of either.
    if (fs::create_directories(path, ec)) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (ec) Engine::Log::Error("Could not create the data folder '" + path + "': " + ec.message());
}

// Fifteen characters from year to second, in UTC, so that sorting by name also sorts by time.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

// Hands out the slot itself and not a copy, so that SetPlatform can replace what it holds.
std::shared_ptr<IPlatformIO>& SaveCore::PlatformSlot() {
    static std::shared_ptr<IPlatformIO> platform = std::make_shared<CommonPlatformIO>();
    return platform;
}

// Do not keep the reference across SetPlatform: the slot then gives up its share of the old back
// end, which may be destroyed.
IPlatformIO& SaveCore::Platform() { return *PlatformSlot(); }

void SaveCore::SetPlatform(std::shared_ptr<IPlatformIO> platform) {
    // A null argument brings the ordinary back end back, so Platform can dereference the slot
    // without a test.
    PlatformSlot() = platform ? std::move(platform) : std::make_shared<CommonPlatformIO>();
}

// The XDG convention accepts only absolute paths, so a relative or empty XDG_DATA_HOME is passed
// over. HOME comes next, and a folder under the current directory is the last resort.
std::string SaveCore::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "fairyfinds").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "fairyfinds").string();
    return (fs::current_path() / "fairyfinds-data").string();
}

void SaveCore::SetPersistentDataPath(const std::string& path) {
    // The slot is set before the folder is created, so the choice stands even when creating it
    // fails.
    DataPathSlot() = path.empty() ? DefaultPersistentDataPath() : path;
    MakePrivateFolder(DataPathSlot());
}

const std::string& SaveCore::PersistentDataPath() {
    // The first use without a chosen folder settles on the default and creates it. The default is
    // never empty, so later calls skip this.
    if (DataPathSlot().empty()) SetPersistentDataPath({});
    return DataPathSlot();
}

bool SaveCore::IsRefusedPath(const std::string& path) {
    // C file calls stop at a NUL, so the path they open would not be the path checked here.
    if (path.find('\0') != std::string::npos) return true;
    // Absolute paths pass without a look at their parts; the search for ".." below concerns
    // relative ones.
    if (!path.empty() && path.front() == '/') return false;
    std::size_t start = 0;
    // Compares each part between slashes as a whole: "a/../b" is refused at its second part, while
    // "a..b/c" passes. The bound includes size() because a path ending in a slash has an empty
    // last part: for "a/", start reaches 2, the part is empty, and start becomes 3.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (std::string_view(path).substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string SaveCore::GetAsPlatformPath(const std::string& path) {
    if (IsRefusedPath(path)) {
        Engine::Log::Error("Refused the file path '" + path + "': it climbs out of the data folder");
        return {};
    }
    return Platform().GetAsPlatformPath(path);
}

bool SaveCore::PrepareFolder(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    // The empty test must come first, so that a refused path does not reach the back end as an
    // empty one. The methods below follow the same pattern.
    return !full.empty() && Platform().CreateDirectoryIfDoesNotExists(full);
}

std::optional<SaveCore::Bytes> SaveCore::ReadBytes(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    // Logged before the test, so a refused path appears here as an empty one, right after its
    // error.
    Engine::Log::Info("Reading Bytes from file at path: " + full);
    if (full.empty()) return std::nullopt;
    return Platform().ReadBytes(full);
}

std::optional<std::string> SaveCore::ReadText(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    Engine::Log::Info("Reading Text from file at path: " + full);
    if (full.empty()) return std::nullopt;
    return Platform().ReadText(full);
}

bool SaveCore::WriteBytes(std::span<const std::uint8_t> data, const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    return !full.empty() && Platform().WriteBytes(data, full);
}

bool SaveCore::WriteText(const std::string& text, const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    return !full.empty() && Platform().WriteText(text, full);
}

bool SaveCore::Delete(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    return !full.empty() && Platform().Delete(full);
}

bool SaveCore::Rename(const std::string& path, const std::string& newPath) {
    // Both names are resolved before either is tested, so each refusal is logged, and nothing
    // moves unless both are accepted.
    const std::string from = GetAsPlatformPath(path);
    const std::string to = GetAsPlatformPath(newPath);
    return !from.empty() && !to.empty() && Platform().Rename(from, to);
}

bool SaveCore::FileExists(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    return !full.empty() && Platform().DoesFileExists(full);
}

std::vector<std::string> SaveCore::EnumerateFilesInDirectory(const std::string& path) {
    const std::string full = GetAsPlatformPath(path);
    // An empty list can thus mean a refused path as well as a folder without files.
    if (full.empty()) return {};
    return Platform().EnumerateFilesInDirectory(full);
}

namespace {
// The text of a file's bytes, without a leading UTF-8 byte-order mark.
std::string TextOf(const IPlatformIO::Bytes& bytes) {
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}
}  // namespace

// Every outcome but a complete read comes back as nothing, and the file stays where it is; unlike
// ReadGuarded, this moves and copies nothing.
std::optional<std::string> SaveCore::ReadTextAtMost(const std::string& path, std::uintmax_t maxBytes) {
    const std::string full = GetAsPlatformPath(path);
    Engine::Log::Info("Reading Text from file at path: " + full);
    if (full.empty()) return std::nullopt;
    IPlatformIO::BoundedRead read = Platform().ReadBytesAtMost(full, maxBytes);
    switch (read.status) {
        case IPlatformIO::ReadStatus::Missing:
        case IPlatformIO::ReadStatus::Failed: return std::nullopt;  // a failure is logged where it happened
        case IPlatformIO::ReadStatus::Folder:
            Engine::Log::Error("A folder stands at '" + full + "', where a file was expected; it was not read");
            return std::nullopt;
        case IPlatformIO::ReadStatus::NotAFile:
            Engine::Log::Error("Something that is not a file stands at '" + full + "'; it was not read");
            return std::nullopt;
        case IPlatformIO::ReadStatus::TooLarge:
            Engine::Log::Error("The file '" + full + "' holds " + std::to_string(read.size) + " bytes, more than the " +
                               std::to_string(maxBytes) + " it may hold; it was not read");
            return std::nullopt;
        case IPlatformIO::ReadStatus::Read: break;
    }
    return TextOf(read.bytes);
}

// The contents leave only through parse, which is called at most once and only with a file that
// was read whole. In all other cases it is not called.
void SaveCore::ReadGuarded(const std::string& path, const std::string& what, std::uintmax_t maxBytes,
                           const Parse& parse) {
    const std::string full = GetAsPlatformPath(path);
    Engine::Log::Info("Reading (generic type: " + what + ") from file at path: " + full);
    if (full.empty()) return;
    const IPlatformIO::BoundedRead read = Platform().ReadBytesAtMost(full, maxBytes);
    switch (read.status) {
        case IPlatformIO::ReadStatus::Missing: return;
        // Not ours to move or remove: a folder may hold anything of the player's.
        case IPlatformIO::ReadStatus::Folder:
            Engine::Log::Error("A folder stands at '" + full + "', where the file of " + what +
                               " belongs; it is left as it is and a fresh record is used. Saving there fails until "
                               "it is moved away");
            return;
        case IPlatformIO::ReadStatus::NotAFile:
            Engine::Log::Error("Something that is not a file stands at '" + full + "', where the file of " + what +
                               " belongs; it was not read and a fresh record is used");
            return;
        case IPlatformIO::ReadStatus::TooLarge:
            Engine::Log::Error("The file '" + full + "' holds " + std::to_string(read.size) + " bytes, more than the " +
                               std::to_string(maxBytes) + " a file of " + what + " may hold; it was not read");
            SetAside(full, what);
            return;
        // A file that exists but cannot be read is handled like a damaged one, since a later save
        // would replace it.
        case IPlatformIO::ReadStatus::Failed: SetAside(full, what); return;
        case IPlatformIO::ReadStatus::Read: break;
    }
    const std::string text = TextOf(read.bytes);
    // The reader reports every member it had to skip as a warning.
    int skipped = 0;
    // Counts every message other than Info that is logged while parse runs. The sink refers to a
    // local variable, so it must be removed before this method returns, and it is removed before
    // the calls below log errors of their own.
    const int sink = Engine::Log::AddSink([&skipped](const Engine::LogMessage& message) {
        if (message.level != Engine::LogLevel::Info) ++skipped;
    });
    const bool parsed = parse(text, full);
    Engine::Log::RemoveSink(sink);
    // A file that did not parse is moved away whole. One that parsed with skipped members stays in
    // place, but a copy is kept, because the next save would write it without them.
    if (!parsed) {
        SetAside(full, what);
    } else if (skipped > 0) {
        KeepCopyAside(full, what);
    }
}

namespace {
// Tries the stamped name, then the same with -2, -3 and so on, for files set aside within the same
// second. A free name is needed because WriteBytes would replace an older copy and Rename would
// refuse.
std::string FreeAsideName(IPlatformIO& io, const std::string& fullPath) {
    const std::string base = fullPath + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; io.DoesFileExists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}
}  // namespace

std::string SaveCore::KeepCopyAside(const std::string& fullPath, const std::string& what) {
    IPlatformIO& io = Platform();
    const std::string aside = FreeAsideName(io, fullPath);
    // Reads the file again from disk, so the copy is exact and keeps a byte-order mark that the
    // parsed text has lost.
    const IPlatformIO::BoundedRead copy = io.ReadBytesAtMost(fullPath, kMaxRecordFileBytes);
    if (copy.status == IPlatformIO::ReadStatus::Read && io.WriteBytes(copy.bytes, aside)) {
        Engine::Log::Error("Parts of '" + fullPath + "' did not fit " + what +
                           " and were skipped (see the warnings above); the rest is used and the file as it was is "
                           "kept at '" + aside + "'");
        return aside;
    }
    Engine::Log::Error("Parts of '" + fullPath + "' did not fit " + what + " and no copy of it could be kept");
    // An empty result means that no copy exists; the file itself is untouched either way.
    return {};
}

std::string SaveCore::SetAside(const std::string& fullPath, const std::string& what) {
    IPlatformIO& io = Platform();
    const std::string aside = FreeAsideName(io, fullPath);
    // Moving does not read the contents, so it can work for a file that is too large or
    // unreadable.
    if (io.Rename(fullPath, aside)) {
        Engine::Log::Error("The file '" + fullPath + "' could not be read as " + what + "; it was moved to '" +
                           aside + "' and a fresh record is used");
        return aside;
    }
    // Could not move it: keep a copy at least, so the next save does not lose it for good (not
    // of a file too large to hold in memory).
    const IPlatformIO::BoundedRead copy = io.ReadBytesAtMost(fullPath, kMaxRecordFileBytes);
    // Nothing is written unless the whole file was read, so a partial copy is not taken for the
    // original.
    const bool copied = copy.status == IPlatformIO::ReadStatus::Read && io.WriteBytes(copy.bytes, aside);
    Engine::Log::Error("The file '" + fullPath + "' could not be read as " + what + " and could not be moved aside" +
                       (copied ? "; a copy was kept at '" + aside + "'" : std::string("; no copy could be kept")) +
                       ". A fresh record is used");
    // Empty even when a copy was written: the result names the place of a moved file only, and the
    // log tells of the copy.
    return {};
}

}  // namespace Project::SavingSystem
