/*
 * Reads, replaces, moves and lists files through POSIX calls and std::filesystem, reporting
 * failures by log and return value. Both write methods lead into WriteFile, which fills one
 * PendingWrite and passes it to RunStep for each entry of kWriteSteps. The steps share its
 * descriptor and error text, so their order matters, and Abandon cleans up when a step before the
 * folder sync fails. The suffix ties writing to listing: the name a write builds is the one
 * EnumerateFilesInDirectory leaves out.
 */
#include "core/saving/CommonPlatformIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/saving/SaveCore.h"
#include "engine/base/Log.h"

namespace Project::SavingSystem {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempSuffix = ".partial";

// Uses errno as it is at the moment of the call, so it must run before another library call can
// overwrite the value.
std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

std::string_view CommonPlatformIO::StepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemp: return "creating the temporary file";
        case WriteStep::WriteData: return "writing the data";
        case WriteStep::SyncTemp: return "syncing the temporary file";
        case WriteStep::CloseTemp: return "closing the temporary file";
        case WriteStep::ReplaceTarget: return "replacing the old file";
        case WriteStep::SyncFolder: return "syncing the folder";
    }
    return "an unknown step";
}

std::string CommonPlatformIO::TempPathFor(const std::string& path) { return path + std::string(kTempSuffix); }

bool CommonPlatformIO::IsTempFileName(std::string_view name) { return name.ends_with(kTempSuffix); }

std::optional<IPlatformIO::Bytes> CommonPlatformIO::ReadBytes(const std::string& path) {
    // A missing path, a folder or a pipe ends here without a log line, since DoesFileExists is
    // true only for a regular file.
    if (!DoesFileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Could not open '" + path + "' for reading: " + ErrnoText());
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Engine::Log::Error("Could not read '" + path + "': " + ErrnoText());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> CommonPlatformIO::ReadText(const std::string& path) {
    std::optional<Bytes> bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    std::size_t start = 0;
    // The size test comes first so that a shorter file is not indexed past its end. The bytes EF
    // BB BF 7B give the one-character text "{".
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) start = 3;
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

// Opens the path once and asks everything of that descriptor, so the type check, the size check
// and the reads concern the same file even if the path is replaced meanwhile.
IPlatformIO::BoundedRead CommonPlatformIO::ReadBytesAtMost(const std::string& path, std::uintmax_t maxBytes) {
    BoundedRead result;
    // Non-blocking, so that a pipe standing at the path cannot hold up the open; it changes
    // nothing for a plain file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return result;  // Missing
        Engine::Log::Error("Could not open '" + path + "' for reading: " + ErrnoText());
        result.status = ReadStatus::Failed;
        return result;
    }
    // Closes the descriptor on every return below.
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Engine::Log::Error("Could not read '" + path + "': " + ErrnoText());
        result.status = ReadStatus::Failed;
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = ReadStatus::Folder;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    result.size = static_cast<std::uintmax_t>(info.st_size);
    // A file of exactly maxBytes passes. The test comes before the buffer is sized, so a huge file
    // never causes a huge allocation.
    if (result.size > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }

    // One byte more than the cap is enough to tell that the file grew past it.
    const std::uintmax_t limit = maxBytes == UINTMAX_MAX ? maxBytes : maxBytes + 1;
    Bytes& bytes = result.bytes;
    // The extra byte lets a file that kept its size finish without growing the buffer: 4 bytes get
    // a buffer of 5, one read can return 4 and the next returns 0 for the end.
    bytes.resize(static_cast<std::size_t>(result.size) + 1);
    std::size_t done = 0;
    for (;;) {
        // A full buffer means the file grew after fstat. With a cap of 10 and a reported size of
        // 4, the buffer goes from 5 to 10 to 11; once 11 bytes are in, the file is over the cap
        // and is dropped.
        if (done == bytes.size()) {
            if (done >= limit) {
                bytes.clear();
                result.size = done;
                result.status = ReadStatus::TooLarge;
                return result;
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, bytes.size() * 2)));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Engine::Log::Error("Could not read '" + path + "': " + ErrnoText());
            bytes.clear();
            result.status = ReadStatus::Failed;
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Cuts the unused tail. The size becomes the count really read, which can differ from what
    // fstat reported.
    bytes.resize(done);
    result.size = done;
    result.status = ReadStatus::Read;
    return result;
}

bool CommonPlatformIO::WriteBytes(std::span<const std::uint8_t> data, const std::string& path) {
    return WriteFile(data, path);
}

bool CommonPlatformIO::WriteText(const std::string& text, const std::string& path) {
    return WriteFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, path);
}

// Runs the steps until one fails. A failed folder sync is treated apart: the rename has already
// happened, so the target holds the new data and there is no temporary file left to abandon.
bool CommonPlatformIO::WriteFile(std::span<const std::uint8_t> data, const std::string& path) {
    PendingWrite write;
    write.target = path;
    write.temp = TempPathFor(path);
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent path; "." then names the current folder, where the temporary
    // file lands too.
    write.folder = parent.empty() ? "." : parent.string();
    write.data = data;
    for (WriteStep step : kWriteSteps) {
        if (RunStep(step, write)) continue;
        if (step == WriteStep::SyncFolder) {
            Engine::Log::Error("'" + path + "' was replaced, but syncing its folder failed (" + write.error +
                               "): the new file may not survive a crash");
        } else {
            Abandon(write);
            Engine::Log::Error("Could not write '" + path + "': " + std::string(StepName(step)) + " failed (" +
                               write.error + "); the previous file is left as it was");
        }
        return false;
    }
    return true;
}

// A step that succeeds returns from its case; one that fails breaks out to the shared tail, which
// turns errno into write.error. Nothing between the failing call and the tail may change errno.
bool CommonPlatformIO::RunStep(WriteStep step, PendingWrite& write) {
    switch (step) {
        case WriteStep::CreateTemp:
            // O_TRUNC lets a temporary file left by an interrupted write be reused. A new one is
            // created for its owner only, and the rename carries that mode over to the target.
            write.fd = ::open(write.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (write.fd < 0) break;
            return true;
        case WriteStep::WriteData: {
            std::size_t done = 0;
            while (done < write.data.size()) {
                // A call may take fewer bytes than offered: if 60 of 100 are taken, the next turn
                // offers the other 40. Empty data skips the loop and leaves an empty file.
                const ssize_t n = ::write(write.fd, write.data.data() + done, write.data.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    // A return of zero does not set errno, so a reason is supplied for the error
                    // text.
                    if (n == 0) errno = ENOSPC;
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            // The break inside the loop leaves only the loop; this one leaves the switch and
            // reports the failure.
            if (done < write.data.size()) break;
            return true;
        }
        case WriteStep::SyncTemp:
            // The data must be on disk before the rename, or a crash could leave the target's name
            // on a file whose contents never arrived.
            if (::fsync(write.fd) != 0) break;
            return true;
        case WriteStep::CloseTemp: {
            // The field is cleared before the close so that Abandon does not close the same number
            // again, when it might already belong to another open file.
            const int fd = write.fd;
            write.fd = -1;  // closed even when close reports an error
            if (::close(fd) != 0) break;
            return true;
        }
        case WriteStep::ReplaceTarget:
            if (::rename(write.temp.c_str(), write.target.c_str()) != 0) break;
            return true;
        case WriteStep::SyncFolder: {
            // The rename is a change to the folder itself, so it is sure to outlast a crash only
            // once the folder is synced.
            const int dir = ::open(write.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir < 0) break;
            const bool ok = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot
            // Closing the folder may overwrite errno, which the tail still needs.
            const int savedErrno = errno;
            ::close(dir);
            errno = savedErrno;
            if (!ok) break;
            return true;
        }
    }
    write.error = ErrnoText();
    return false;
}

void CommonPlatformIO::Abandon(PendingWrite& write) {
    // The descriptor is -1 when creation failed or the close step already ran. The unlink result
    // is ignored, as there may be no temporary file.
    if (write.fd >= 0) {
        ::close(write.fd);
        write.fd = -1;
    }
    ::unlink(write.temp.c_str());
}

bool CommonPlatformIO::CreateDirectoryIfDoesNotExists(const std::string& platformPath) {
    std::error_code ec;
    if (fs::is_directory(platformPath, ec)) return true;
    // Creates missing parents as well. It returns false without an error if the folder has
    // appeared meanwhile, so ec is tested and not the result.
    fs::create_directories(platformPath, ec);
    if (ec) {
        Engine::Log::Error("Could not create the folder '" + platformPath + "': " + ec.message());
        return false;
    }
    return true;
}

bool CommonPlatformIO::Delete(const std::string& path) {
    if (!DoesFileExists(path)) return true;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Engine::Log::Error("Could not delete '" + path + "': " + ec.message());
        return false;
    }
    return true;
}

bool CommonPlatformIO::Rename(const std::string& path, const std::string& newPath) {
    if (!DoesFileExists(path)) return false;
    std::error_code ec;
    // A folder at the new name counts as taken too.
    if (fs::exists(newPath, ec)) {
        // Never moves over another file: that one would be lost.
        Engine::Log::Error("Could not move '" + path + "' to '" + newPath + "': that name is taken");
        return false;
    }
    fs::rename(path, newPath, ec);
    if (ec) {
        Engine::Log::Error("Could not move '" + path + "' to '" + newPath + "': " + ec.message());
        return false;
    }
    return true;
}

std::string CommonPlatformIO::GetAsPlatformPath(const std::string& path) {
    // Joining with an absolute path yields that path alone, which is how absolute paths pass
    // unchanged.
    return (fs::path(SaveCore::PersistentDataPath()) / path).string();
}

bool CommonPlatformIO::DoesFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<std::string> CommonPlatformIO::EnumerateFilesInDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        Engine::Log::Warning("Could not list the folder '" + path + "': " + ec.message());
        return names;
    }
    // A failed increment turns the iterator into the end, so the loop stops and ec tells a listing
    // cut short from a complete one. The names gathered so far are still returned.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        // An entry whose type cannot be determined is skipped; ec speaks only for the walk itself.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsTempFileName(name)) names.push_back(std::move(name));
    }
    if (ec) Engine::Log::Warning("Listing the folder '" + path + "' stopped early: " + ec.message());
    return names;
}

}  // namespace Project::SavingSystem
