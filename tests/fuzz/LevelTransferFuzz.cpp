// The transfer form from other players: any text either decodes to a text within the size cap
// that encodes and decodes again unchanged, or is refused. Base64 is strict, so every accepted
// Base64 text is the one encoding of its bytes.
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "level/records/CompressUtil.h"
#include "tests/fuzz/FuzzTarget.h"

using Game::Compressing::CompressUtil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (auto bytes = CompressUtil::FromBase64(text, reason)) FF_FUZZ_CHECK(CompressUtil::ToBase64(*bytes) == text);
    // The raw bytes as a gzip stream too, so the fuzzer reaches the inflater without having to
    // find Base64 first.
    if (auto inflated = CompressUtil::GUnzip({data, size}, reason))
        FF_FUZZ_CHECK(inflated->size() <= CompressUtil::kMaxInflatedBytes);
    auto decoded = CompressUtil::GZipDecompress(text);
    if (!decoded) return 0;
    FF_FUZZ_CHECK(decoded->size() <= CompressUtil::kMaxInflatedBytes * 3);  // bad bytes widen to U+FFFD
    const std::string again = CompressUtil::GZipCompress(*decoded);
    auto back = CompressUtil::GZipDecompress(again);
    FF_FUZZ_CHECK(back.has_value() && *back == *decoded);
    return 0;
}
