#include "level/records/CompressTest.h"

#include "core/saving/SaveCore.h"
#include "engine/base/Log.h"
#include "level/records/CompressUtil.h"

namespace Game::Compressing {

void CompressTest::Test() {
    const std::string compressed = CompressUtil::GZipCompress(source);
    // Logged as an error so that it shows in every log view.
    Engine::Log::Error(compressed);
    Project::SavingSystem::SaveCore::WriteText(compressed, "file_compressed.txt");
    const std::optional<std::string> uncompressed = CompressUtil::GZipDecompress(compressed);
    Project::SavingSystem::SaveCore::WriteText(uncompressed.value_or(""), "file_uncompressed.txt");
}

}  // namespace Game::Compressing
