// The preferences file: any text either reads as lists of keys and values that survive a
// write-read round trip byte for byte, or is refused.
#include <string>
#include <string_view>

#include "core/preferences/SerializablePreferencesSaveData.h"
#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Log.h"
#include "tests/fuzz/FuzzTarget.h"

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::SerializablePreferencesSaveData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = EngineJsonSerialization::FromJson<SerializablePreferencesSaveData>(text, "fuzz");
    if (!record) return 0;
    const std::string once = EngineJsonSerialization::ToJson(*record, true);
    auto again = EngineJsonSerialization::FromJson<SerializablePreferencesSaveData>(once, "fuzz");
    FF_FUZZ_CHECK(again.has_value());
    FF_FUZZ_CHECK(EngineJsonSerialization::ToJson(*again, true) == once);
    return 0;
}
