/*
 * Hashes level content with MD5. Text first passes through ToAscii, which turns each character
 * outside ASCII into a single "?"; bytes are digested as they are, so the two entry points agree
 * only on pure ASCII content.
 */
#include "level/records/HashUtil.h"

#include "engine/base/Md5.h"

namespace Game::Scripts::Utils {

namespace {

// Bytes of the UTF-8 sequence that starts with lead; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 && lead < 0xe0 ? 2 : 1;
    // Leads from 0xf5 up also match the 0xe0 test above, so they are set back to one byte here.
    if (lead >= 0xf5) length = 1;
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 1;
    return length;
}

}  // namespace

std::string HashUtil::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++i;
        } else {
            // One mark for the whole sequence: "é" is the two bytes c3 a9 and yields a single "?".
            // A broken sequence yields one for each byte outside ASCII.
            out.push_back('?');
            i += SequenceLength(text, i);
        }
    }
    return out;
}

std::string HashUtil::GetHashFromText(std::string_view text) {
    return Engine::Md5::ToHex(Engine::Md5::Of(ToAscii(text)), true);
}

std::string HashUtil::GetHashFromBytes(std::span<const std::uint8_t> bytes) {
    return Engine::Md5::ToHex(Engine::Md5::Of(bytes), true);
}

}  // namespace Game::Scripts::Utils
