/*
 * Registers a callback that swaps the argument order for SaveCore::WriteBytes and passes its
 * success result back to the screenshot utility.
 */
#include "core/saving/ScreenshotWriter.h"

#include "core/saving/SaveCore.h"
#include "foundation/screenshot/ScreenshotUtility.h"

namespace Project::SavingSystem {

void ScreenshotWriter::Install() {
    Quellis::Screenshot::ScreenshotUtility::SetFileWriter(
        [](const std::string& path, std::span<const std::uint8_t> bytes) { return SaveCore::WriteBytes(bytes, path); });
}

}  // namespace Project::SavingSystem
