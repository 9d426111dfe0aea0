/*
 * Hashes a byte stream in 64-byte blocks, carrying a four-word state from one block to the next.
 * Update passes whole blocks straight from the caller's memory to Block and keeps the remainder in
 * buffer_. Finish sends its padding through that same path, writes out the state and resets, so
 * one object can hash several messages in turn.
 */
#include "engine/base/Md5.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must stay within 1 to 31, since a shift by 32 is undefined; kShift holds 4 to 23.
constexpr std::uint32_t RotateLeft(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

}  // namespace

Md5::Md5() { Reset(); }

void Md5::Reset() {
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    length_ = 0;
    buffered_ = 0;
}

void Md5::Block(const std::uint8_t* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Assembling little-endian words by shifts gives the same result on any host and needs no
        // alignment: bytes 01 02 03 04 become 0x04030201.
        m[i] = static_cast<std::uint32_t>(block[i * 4]) | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<std::uint32_t>(block[i * 4 + 2]) << 16 | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each 16-step round reads every word once, in its own order: here i = 16, 17, 18 pick
            // words 1, 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::Update(std::span<const std::uint8_t> data) {
    length_ += data.size();
    std::size_t at = 0;
    if (buffered_ > 0) {
        // With 10 bytes held and 100 given, 54 complete the block and the last 46 are buffered
        // below.
        const std::size_t take = std::min(data.size(), sizeof(buffer_) - buffered_);
        std::memcpy(buffer_ + buffered_, data.data(), take);
        buffered_ += take;
        at = take;
        if (buffered_ < sizeof(buffer_)) return;
        Block(buffer_);
        buffered_ = 0;
    }
    for (; at + 64 <= data.size(); at += 64) Block(data.data() + at);
    if (at < data.size()) {
        // Plain assignment is enough, as buffered_ is 0 whenever this point is reached.
        buffered_ = data.size() - at;
        std::memcpy(buffer_, data.data() + at, buffered_);
    }
}

void Md5::Update(std::string_view text) {
    Update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Md5::Digest Md5::Finish() {
    // Must be read before padding, because Update counts the padding bytes in length_ too.
    const std::uint64_t bits = length_ * 8;
    std::uint8_t pad[72] = {0x80};
    // Fills up to 8 bytes short of a block end, adding 1 to 64 bytes: 3 held take 53, while 60
    // held take 60 and spill into a second block.
    const std::size_t padLength = buffered_ < 56 ? 56 - buffered_ : 120 - buffered_;
    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Update(std::span<const std::uint8_t>(pad, padLength));
    // These 8 bytes complete the last block, so Update runs Block and state_ is final before it is
    // read.
    Update(std::span<const std::uint8_t>(lengthBytes, 8));
    Digest digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<std::uint8_t>(state_[i] >> (8 * j));
    Reset();
    return digest;
}

Md5::Digest Md5::Of(std::span<const std::uint8_t> data) {
    Md5 md5;
    md5.Update(data);
    return md5.Finish();
}

Md5::Digest Md5::Of(std::string_view text) {
    Md5 md5;
    md5.Update(text);
    return md5.Finish();
}

std::string Md5::ToHex(const Digest& digest, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t byte : digest) {
        // High nibble first, so 0x3a becomes "3a".
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0xf]);
    }
    return out;
}

}  // namespace Engine
