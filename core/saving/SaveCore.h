#pragma once
// The only file access of the game. Callers name files by paths relative to the persistent
// data folder ("saves/savedata.save"); SaveCore makes them full paths and hands the work to
// the platform back end.
//
// A relative path with a ".." part is refused with a logged error (file names may come from
// backend ids). Absolute paths are used as they are: they are for the game's own callers only.
// A refused path reads as missing and fails to write.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/IPlatformIO.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace Project::SavingSystem {

class SaveCore {
public:
    using Bytes = IPlatformIO::Bytes;

    // The optional save throttle shared by the save manager and the preferences file; it is
    // off, so every save writes at once.
    static inline float timeOfLastSaved = 0;
    static inline float waitTimeBetweenSaves = 0;
    static inline bool savingHasWaitTime = false;

    static IPlatformIO& Platform();
    // Null puts the common back end back.
    static void SetPlatform(std::shared_ptr<IPlatformIO> platform);

    // The persistent data folder; created (mode 0700) when missing. Empty restores the default.
    static void SetPersistentDataPath(const std::string& path);
    static const std::string& PersistentDataPath();
    // $XDG_DATA_HOME/fairyfinds, else ~/.local/share/fairyfinds.
    static std::string DefaultPersistentDataPath();

    // The full path, or "" (logged) for a refused path.
    static std::string GetAsPlatformPath(const std::string& path);
    static bool IsRefusedPath(const std::string& path);

    // Creates the folder and any missing parents.
    static bool PrepareFolder(const std::string& path);

    // The record in the file; nothing when it is missing or does not parse.
    template <Engine::Json::TopLevel T>
    static std::optional<T> Read(const std::string& path) {
        const std::string full = GetAsPlatformPath(path);
        Engine::Log::Info("Reading (generic type: " + Engine::TypeName<T>() + ") from file at path: " + full);
        if (full.empty()) return std::nullopt;
        return Platform().Read<T>(full);
    }

    // Above any file of records the game writes; the default cap of ReadOrSetAside.
    static constexpr std::uintmax_t kMaxRecordFileBytes = 16u << 20;

    // Like Read, but never lets the caller's next save destroy what it could not read, and
    // never spends long on a file that cannot be the caller's:
    // - a file that exists and does not parse as T, or holds more than maxBytes, is moved aside
    //   (see SetAside) and nothing is returned, so the caller goes on with a fresh record; a
    //   file over the cap is refused before any of it is read;
    // - a file that parses but had members skipped (logged as warnings) is read as far as it
    //   fits, and a copy of it is kept aside as well;
    // - a folder (or anything else that is not a plain file) standing at the path is logged as
    //   an error and left as it is; nothing is returned. Writes to the path fail (logged) for as
    //   long as it stands there.
    template <Engine::Json::TopLevel T>
    static std::optional<T> ReadOrSetAside(const std::string& path, std::uintmax_t maxBytes = kMaxRecordFileBytes) {
        std::optional<T> record;
        ReadGuarded(path, Engine::TypeName<T>(), maxBytes,
                    [&record](const std::string& text, const std::string& source) {
                        record = EngineJsonSerialization::FromJson<T>(text, source);
                        return record.has_value();
                    });
        return record;
    }

    static std::optional<Bytes> ReadBytes(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // The file's text when it holds at most maxBytes; nothing when it is missing, and nothing
    // with a logged error when it is larger (not a byte of it read), a folder or not a file.
    // The file is left where it is.
    static std::optional<std::string> ReadTextAtMost(const std::string& path, std::uintmax_t maxBytes);

    // The whole record as indented JSON, replacing the file atomically; false when it failed.
    template <Engine::Json::TopLevel T>
    static bool Write(const T& saveData, const std::string& path) {
        const std::string full = GetAsPlatformPath(path);
        if (full.empty()) return false;
        return Platform().Write(saveData, full);
    }
    // No record: false, and the file is left alone.
    template <Engine::Json::TopLevel T>
    static bool Write(const T* saveData, const std::string& path) {
        if (!saveData) {
            Engine::Log::Warning("Nothing to write to '" + path + "': no record was given");
            return false;
        }
        return Write(*saveData, path);
    }
    static bool WriteBytes(std::span<const std::uint8_t> data, const std::string& path);
    static bool WriteText(const std::string& text, const std::string& path);

    static bool Delete(const std::string& path);
    static bool Rename(const std::string& path, const std::string& newPath);
    static bool FileExists(const std::string& path);
    static std::vector<std::string> EnumerateFilesInDirectory(const std::string& path);

    // Moves a file that cannot be read out of the way, as "<file>.corrupt-<UTC time>", and logs
    // an error naming both. Returns the new full path, or "" when it could not be moved (then
    // it is copied there if it holds at most kMaxRecordFileBytes). what names the record type
    // for the message.
    static std::string SetAside(const std::string& fullPath, const std::string& what);
    // Keeps a copy of a file that was only partly readable, named like SetAside; "" on failure.
    static std::string KeepCopyAside(const std::string& fullPath, const std::string& what);

private:
    using Parse = std::function<bool(const std::string& text, const std::string& source)>;
    static void ReadGuarded(const std::string& path, const std::string& what, std::uintmax_t maxBytes,
                            const Parse& parse);
    static std::shared_ptr<IPlatformIO>& PlatformSlot();
};

}  // namespace Project::SavingSystem
