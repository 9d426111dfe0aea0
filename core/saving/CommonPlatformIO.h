#pragma once
// The file back end on the device's ordinary file system.
//
// Every write replaces its file atomically: the data goes to a temporary file in the same
// folder, which is synced, closed and renamed over the target, and then the folder is synced.
// A crash or a full disk at any point leaves either the old file or the new one, whole. The
// temporary file is named "<name>.partial"; listings leave such files out.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/saving/IPlatformIO.h"

namespace Project::SavingSystem {

class CommonPlatformIO : public IPlatformIO {
public:
    std::optional<Bytes> ReadBytes(const std::string& path) override;
    std::optional<std::string> ReadText(const std::string& path) override;
    BoundedRead ReadBytesAtMost(const std::string& path, std::uintmax_t maxBytes) override;
    bool WriteBytes(std::span<const std::uint8_t> data, const std::string& path) override;
    bool WriteText(const std::string& text, const std::string& path) override;
    bool CreateDirectoryIfDoesNotExists(const std::string& platformPath) override;
    bool Delete(const std::string& path) override;
    bool Rename(const std::string& path, const std::string& newPath) override;
    std::string GetAsPlatformPath(const std::string& path) override;
    bool DoesFileExists(const std::string& path) override;
    std::vector<std::string> EnumerateFilesInDirectory(const std::string& path) override;

    // The steps of a write, in the order they run.
    enum class WriteStep { CreateTemp, WriteData, SyncTemp, CloseTemp, ReplaceTarget, SyncFolder };
    static constexpr WriteStep kWriteSteps[] = {WriteStep::CreateTemp, WriteStep::WriteData,
                                                WriteStep::SyncTemp,   WriteStep::CloseTemp,
                                                WriteStep::ReplaceTarget, WriteStep::SyncFolder};
    static std::string_view StepName(WriteStep step);

    static std::string TempPathFor(const std::string& path);
    static bool IsTempFileName(std::string_view name);

protected:
    struct PendingWrite {
        std::string target;
        std::string temp;
        std::string folder;
        std::span<const std::uint8_t> data;
        int fd = -1;
        std::string error;  // why the last step failed
    };

    // One step of a write; false (with write.error set) when it failed. The seam through which
    // tests fail each step in turn.
    virtual bool RunStep(WriteStep step, PendingWrite& write);
    // After a failure before the rename: close and remove the temporary file.
    virtual void Abandon(PendingWrite& write);

private:
    bool WriteFile(std::span<const std::uint8_t> data, const std::string& path);
};

}  // namespace Project::SavingSystem
