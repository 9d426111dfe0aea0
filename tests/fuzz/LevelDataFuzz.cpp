// Level texts from other players: any text either reads as a level within the reader's limits
// that survives a write-read round trip byte for byte, or is refused.
#include <string>
#include <string_view>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Log.h"
#include "level/records/HashUtil.h"
#include "level/records/LevelTextReader.h"
#include "tests/fuzz/FuzzTarget.h"

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelTextReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = LevelTextReader::ReadLevelData(text, "fuzz");
    LevelTextReader::ReadLevelMetaData(text, "fuzz");
    if (!level) return 0;
    FF_FUZZ_CHECK(LevelTextReader::ItemDepth(level->entities) <= LevelTextReader::kMaxItemDepth);
    const std::string once = EngineJsonSerialization::ToJson(*level, false);
    auto again = LevelTextReader::ReadLevelData(once, "fuzz");
    FF_FUZZ_CHECK(again.has_value());
    FF_FUZZ_CHECK(EngineJsonSerialization::ToJson(*again, false) == once);
    FF_FUZZ_CHECK(Game::Scripts::Utils::HashUtil::GetHashFromText(once).size() == 32);
    FF_FUZZ_CHECK(LevelTextReader::ReadLevelData(EngineJsonSerialization::ToJson(*level, true)).has_value());
    return 0;
}
