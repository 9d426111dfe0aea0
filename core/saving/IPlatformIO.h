#pragma once
// The file back end under SaveCore. Every path it receives is already a full path. Failures
// are logged by the back end and reported by the result; nothing throws.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"

namespace Project::SavingSystem {

class IPlatformIO {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~IPlatformIO() = default;

    // The record parsed from the file; nothing when the file is missing or does not parse.
    template <Engine::Json::TopLevel T>
    std::optional<T> Read(const std::string& path) {
        std::optional<std::string> text = ReadText(path);
        if (!text) return std::nullopt;
        return EngineJsonSerialization::FromJson<T>(*text, path);
    }
    // Nothing when the file is missing (silently) or cannot be read (logged).
    virtual std::optional<Bytes> ReadBytes(const std::string& path) = 0;
    // UTF-8; a leading byte-order mark is dropped.
    virtual std::optional<std::string> ReadText(const std::string& path) = 0;

    // What a bounded read found at the path.
    enum class ReadStatus {
        Read,      // the whole file is in bytes
        Missing,   // nothing there (silently)
        Folder,    // a folder stands there
        NotAFile,  // something else that is not a plain file (a pipe, a device...)
        TooLarge,  // the file holds more than the cap; nothing of it was read
        Failed,    // it could not be opened or read (logged)
    };
    struct BoundedRead {
        ReadStatus status = ReadStatus::Missing;
        Bytes bytes;              // Read: every byte of the file, as it is
        std::uintmax_t size = 0;  // Read, TooLarge: the file's size in bytes
    };
    // The file's bytes when it holds at most maxBytes. The size is known before any byte is
    // read, so a file over the cap costs no more than a small one; one that grows past the cap
    // while it is read is refused the same way.
    virtual BoundedRead ReadBytesAtMost(const std::string& path, std::uintmax_t maxBytes) = 0;

    // The record as indented JSON, replacing the file.
    template <Engine::Json::TopLevel T>
    bool Write(const T& saveData, const std::string& path) {
        return WriteText(EngineJsonSerialization::ToJson(saveData, true), path);
    }
    // Create or replace the file; false (logged) when it could not be written whole.
    virtual bool WriteBytes(std::span<const std::uint8_t> data, const std::string& path) = 0;
    virtual bool WriteText(const std::string& text, const std::string& path) = 0;

    virtual bool CreateDirectoryIfDoesNotExists(const std::string& platformPath) = 0;
    // Deletes the file if it exists; true when it is gone afterwards.
    virtual bool Delete(const std::string& path) = 0;
    // Moves the file if it exists; false when it does not, or when newPath is taken.
    virtual bool Rename(const std::string& path, const std::string& newPath) = 0;
    // The full path of a path relative to the persistent data folder (absolute paths unchanged).
    virtual std::string GetAsPlatformPath(const std::string& path) = 0;
    virtual bool DoesFileExists(const std::string& path) = 0;
    // Names (with extension, without folder) of the files directly inside the folder.
    virtual std::vector<std::string> EnumerateFilesInDirectory(const std::string& path) = 0;
};

}  // namespace Project::SavingSystem
