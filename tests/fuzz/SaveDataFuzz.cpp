// The save file: any text either reads as a record that survives a write-read round trip
// byte for byte, or is refused.
#include <string>
#include <string_view>

#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/SaveData.h"
#include "engine/base/Log.h"
#include "tests/fuzz/FuzzTarget.h"

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::SaveData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = EngineJsonSerialization::FromJson<SaveData>(text, "fuzz");
    if (!record) return 0;
    const std::string once = EngineJsonSerialization::ToJson(*record, false);
    auto again = EngineJsonSerialization::FromJson<SaveData>(once, "fuzz");
    FF_FUZZ_CHECK(again.has_value());
    FF_FUZZ_CHECK(EngineJsonSerialization::ToJson(*again, false) == once);
    FF_FUZZ_CHECK(EngineJsonSerialization::FromJson<SaveData>(EngineJsonSerialization::ToJson(*record, true)).has_value());
    return 0;
}
