#pragma once
// Content hashes of level texts: the MD5 digest as 32 upper-case hex digits. Hashes are only
// compared with hashes made here, so they tell a changed level from an unchanged one; they do
// not prove where a level came from.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Game::Scripts::Utils {

class HashUtil {
public:
    // The text as ASCII, each character outside 7-bit ASCII counted as one "?" (so the hash
    // does not depend on how the text was encoded on the way).
    static std::string GetHashFromText(std::string_view text);
    static std::string GetHashFromBytes(std::span<const std::uint8_t> bytes);
    // The ASCII bytes GetHashFromText digests.
    static std::string ToAscii(std::string_view text);
};

}  // namespace Game::Scripts::Utils
