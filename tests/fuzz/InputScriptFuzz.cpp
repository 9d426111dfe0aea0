// Input scripts: any text either loads as records (each one taken is pending, bad ones are
// logged and skipped) or is refused as a whole, without a crash.
#include <string_view>

#include "engine/base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetStderrEnabled(false);
    Engine::ScriptedInput script;
    const int taken = script.LoadJson(std::string_view(reinterpret_cast<const char*>(data), size));
    FF_FUZZ_CHECK(taken >= 0);
    FF_FUZZ_CHECK(script.Pending() == static_cast<std::size_t>(taken));
    return 0;
}
