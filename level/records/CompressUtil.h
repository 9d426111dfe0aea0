#pragma once
// The transfer form of a level text, as the online service sends and receives it: the text's
// UTF-8 bytes in one gzip stream, written as Base64 (standard alphabet, "=" padding, no line
// breaks).
//
// Texts in this form come from other players, so decoding refuses, with a logged error and no
// text: anything that is not strict Base64, a stream that is not one whole gzip member (bad
// header, bad check sum, cut short, bytes after its end), and a stream that inflates past the
// largest level text or far past what any level compresses to. The work done on a hostile
// input is bounded by those caps, not by what the stream claims.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Compressing {

class CompressUtil {
public:
    // The largest text a decoded stream may inflate to (a level is well under it).
    static constexpr std::size_t kMaxInflatedBytes = 4u << 20;
    // Beyond this many inflated bytes, a stream more than kMaxRatio times smaller than its
    // output is refused. Level texts compress about ten to one; deflate reaches a thousand
    // only on repeated filler.
    static constexpr std::size_t kRatioCheckFrom = 256u << 10;
    static constexpr std::size_t kMaxRatio = 100;

    static std::string GZipCompress(std::string_view stringToCompress);
    // Nothing (the reason logged as an error) when the text is not a valid transfer form.
    static std::optional<std::string> GZipDecompress(std::string_view compressedInput);

    // The parts, for callers and tests that work on bytes.
    static std::vector<std::uint8_t> GZip(std::span<const std::uint8_t> data);
    // Nothing when the bytes are not one whole gzip member within the caps; reason says why.
    static std::optional<std::vector<std::uint8_t>> GUnzip(std::span<const std::uint8_t> data, std::string& reason);
    static std::string ToBase64(std::span<const std::uint8_t> data);
    // Strict: only the standard alphabet, length a multiple of 4, "=" only as final padding.
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text, std::string& reason);
};

}  // namespace Game::Compressing
