/*
 * Picks the data folder, makes it when missing and returns its absolute path, or logs the reason
 * and returns nothing.
 */
#include "app/DataFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace App {

std::optional<std::string> PreparePersistentDataFolder(const std::string& requested) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (!requested.empty()) {
        // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and HOME
        // is tried next.
        folder = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        folder = fs::path(xdg) / "fairyfinds";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "fairyfinds";
    } else {
        Engine::Log::Error("No data folder: HOME is not set; pass --data-dir");
        return std::nullopt;
    }
    std::error_code ec;
    folder = fs::absolute(folder, ec);
    // Remembered because only a folder made here gets mode 0700; one that was already there keeps
    // its permissions.
    const bool existed = fs::exists(folder, ec);
    if (!existed) {
        fs::create_directories(folder, ec);
        if (ec) {
            Engine::Log::Error("Could not make the data folder " + folder.string() + ": " + ec.message());
            return std::nullopt;
        }
        ::chmod(folder.c_str(), 0700);
    } else if (!fs::is_directory(folder, ec)) {
        Engine::Log::Error("The data folder is not a folder: " + folder.string());
        return std::nullopt;
    }
    return folder.string();
}

}  // namespace App
