#pragma once
// The MD5 message digest (RFC 1321). Used for content fingerprints that are compared only
// with fingerprints made the same way; it is no protection against a deliberate collision.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5();
    void Update(std::span<const std::uint8_t> data);
    void Update(std::string_view text);
    // The digest of everything given so far; the object starts over afterwards.
    Digest Finish();

    static Digest Of(std::span<const std::uint8_t> data);
    static Digest Of(std::string_view text);
    // Two hex digits per byte, in digest order.
    static std::string ToHex(const Digest& digest, bool upperCase);

private:
    void Reset();
    void Block(const std::uint8_t* block);

    std::uint32_t state_[4];
    std::uint64_t length_ = 0;  // bytes so far
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
};

}  // namespace Engine
