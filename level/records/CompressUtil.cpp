/*
 * Packs text as gzip inside Base64 and unpacks it again. GZipCompress runs GZip and then ToBase64;
 * GZipDecompress runs FromBase64, GUnzip and DecodeUtf8, and stops at the first of the two parsers
 * that refuses. Those parsers log nothing themselves: they fill the caller's reason, which
 * GZipDecompress logs. No state is kept between calls, and both parsers check the input's size
 * before doing any work on it.
 */
#include "level/records/CompressUtil.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "engine/base/Log.h"

namespace Game::Compressing {

namespace {

// Deflate, no name, no time stamp, "best compression" flag and Unix as the system: the header
// the service's other clients write, so the same text gives the same transfer form everywhere.
constexpr std::array<std::uint8_t, 10> kGzipHeader = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03};

// A stored (uncompressed) deflate stream grows by a few bytes per block; anything larger than
// this cannot be a text within the inflated cap.
constexpr std::size_t kMaxCompressedBytes = CompressUtil::kMaxInflatedBytes + CompressUtil::kMaxInflatedBytes / 8;
// Four characters for every three bytes, rounded up: the cap of 4,718,592 compressed bytes gives
// 6,291,456 characters.
constexpr std::size_t kMaxBase64Chars = (kMaxCompressedBytes + 2) / 3 * 4;

// The position of a character is its 6-bit value, so the order must agree with Base64Value.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: 'a' gives 26, '/' gives 63. '=' gives -1 like any other foreign character,
// which is how padding in the wrong place gets refused.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

void PutLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting gives the low byte first on any machine, as the gzip trailer requires: 0x01020304
    // is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
    // numbers.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    // Range allowed for the second byte. Four lead bytes narrow it: after 0xe0 and 0xf0 low values
    // would be overlong forms, after 0xed high values would be surrogates, and after 0xf4 high
    // values would pass U+10FFFF. Later bytes use the full range.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a sequence cut
    // off by the end of the text.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    return length;
}

// Bytes that are not UTF-8 become U+FFFD, one per bad byte, as a text decoder does.
std::string DecodeUtf8(std::string bytes) {
    std::size_t i = 0;
    // The first pass only looks for a bad byte, so valid text is returned without being rebuilt.
    while (i < bytes.size()) {
        const std::size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0) break;
        i += n;
    }
    if (i == bytes.size()) return bytes;
    Engine::Log::Warning("Decompressed text is not valid UTF-8; bad bytes were replaced");
    // The part already checked is copied as it is, and the second pass goes on from the first bad
    // byte.
    std::string out(bytes, 0, i);
    while (i < bytes.size()) {
        const std::size_t n = Utf8SequenceLength(bytes, i);
        if (n == 0) {
            out += "\xef\xbf\xbd";
            // Only one byte is skipped, so good text right after a bad lead survives: e2 41
            // becomes U+FFFD and "A", while a cut-off e2 82 becomes two U+FFFD.
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> CompressUtil::GZip(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(kGzipHeader.begin(), kGzipHeader.end());
    z_stream z{};
    // Negative window bits ask for a bare deflate stream. The gzip header is already in out and
    // the trailer is appended below; zlib's own gzip mode would write a header of its own.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        Engine::Log::Error("GZip: the compressor could not start");
        return {};
    }
    // An upper limit for this input with these settings, so one deflate call with Z_FINISH has
    // room for the whole stream.
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(data.size()));
    // Resized before next_out is taken, because growing the vector may move its storage.
    out.resize(kGzipHeader.size() + bound);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data() + kGzipHeader.size();
    z.avail_out = static_cast<uInt>(bound);
    const int result = deflate(&z, Z_FINISH);
    const std::size_t written = kGzipHeader.size() + z.total_out;
    // Released before the result is tested, so the failure return does not leak the compressor.
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        Engine::Log::Error("GZip: the compressor stopped early");
        return {};
    }
    // Cuts off the unused part of the bound; otherwise the trailer would not follow directly on
    // the stream.
    out.resize(written);
    // The trailer is the CRC-32 and then the length, both of the uncompressed bytes and in this
    // order. A reader checks its output against them.
    PutLittleEndian32(out, static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
    PutLittleEndian32(out, static_cast<std::uint32_t>(data.size()));
    return out;
}

std::optional<std::vector<std::uint8_t>> CompressUtil::GUnzip(std::span<const std::uint8_t> data,
                                                               std::string& reason) {
    if (data.size() > kMaxCompressedBytes) {
        reason = "the stream is larger than any level";
        return std::nullopt;
    }
    // The size is tested first, so that both signature bytes can be read.
    if (data.size() < 2 || data[0] != 0x1f || data[1] != 0x8b) {
        reason = "not a gzip stream";
        return std::nullopt;
    }
    // Zeroed members make zlib use its default allocator.
    z_stream z{};
    // Gzip only (no zlib or raw streams), with its check sum and length verified.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
        reason = "the decompressor could not start";
        return std::nullopt;
    }
    // Grows with what really comes out; no size is taken from the stream in advance.
    std::vector<std::uint8_t> out;
    // The caps are tested after each chunk, so at most 64 KiB is inflated beyond them before the
    // stream is refused.
    std::array<std::uint8_t, 64 * 1024> chunk;
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - z.avail_out;
        if (result != Z_OK && result != Z_STREAM_END) {
            // zlib could make no progress: input is missing, since every call gets an empty output
            // chunk.
            if (result == Z_BUF_ERROR) {
                reason = "the stream is cut short";
            } else {
                reason = std::string("the stream is damaged (") + (z.msg ? z.msg : "no detail") + ")";
            }
            break;
        }
        // Tested before the chunk is appended, so out never exceeds the cap. Exactly
        // kMaxInflatedBytes is still accepted.
        if (out.size() + produced > kMaxInflatedBytes) {
            reason = "the stream inflates past " + std::to_string(kMaxInflatedBytes) + " bytes";
            // The chunk may have ended the stream, and Z_STREAM_END would count as success after
            // the loop. The two refusals below overwrite result for the same reason.
            result = Z_DATA_ERROR;
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        const std::size_t consumed = data.size() - z.avail_in;
        // Whole-number division: after five full chunks (327,680 bytes), 3,000 bytes consumed give
        // 109 and are refused, while 3,250 give 100 and pass. Short outputs are exempt, and a
        // consumed count of zero is taken as one to avoid dividing by it.
        if (out.size() > kRatioCheckFrom && out.size() / (consumed == 0 ? 1 : consumed) > kMaxRatio) {
            reason = "the stream inflates more than " + std::to_string(kMaxRatio) + " times its size";
            result = Z_DATA_ERROR;
            break;
        }
        // No output and no input left: another call could not get any further.
        if (result == Z_OK && produced == 0 && z.avail_in == 0) {
            reason = "the stream is cut short";
            result = Z_DATA_ERROR;
            break;
        }
    }
    // inflate stops at the end of the first member, so a second member joined to it also counts as
    // trailing bytes.
    const bool trailing = result == Z_STREAM_END && z.avail_in != 0;
    // The loop is left by break, never by return, so this runs on every path. Each break has set
    // reason by then.
    inflateEnd(&z);
    if (result != Z_STREAM_END) return std::nullopt;
    if (trailing) {
        reason = "bytes follow the end of the stream";
        return std::nullopt;
    }
    return out;
}

std::string CompressUtil::ToBase64(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes make 24 bits, read as four 6-bit digits: "Man" is 19, 22, 5, 46 and becomes
    // "TWFu".
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 | static_cast<std::uint32_t>(data[i + 1]) << 8 |
                                data[i + 2];
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. One byte left gives two digits and "==" ("A" becomes
        // "QQ=="); two give three digits and "=" ("AB" becomes "QUI=").
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        if (rest == 2) v |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> CompressUtil::FromBase64(std::string_view text, std::string& reason) {
    if (text.size() > kMaxBase64Chars) {
        reason = "the text is longer than any level's transfer form";
        return std::nullopt;
    }
    // Also keeps text[i + k] below in range, as the loop reads whole groups of four. Empty text
    // passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        reason = "not Base64 (its length is not a multiple of 4)";
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Counts two at most; a third "=" is looked up as a digit and refused.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int digit;
            // Only the last group may be padded. Its padding adds zero bits, so the shifts stay
            // the same for every group.
            if (last && k >= 4 - padding) {
                digit = 0;  // a padding character, checked above to be '='
            } else {
                digit = Base64Value(c);
                if (digit < 0) {
                    reason = "not Base64 (character " + std::to_string(i + k) + " is outside the alphabet)";
                    return std::nullopt;
                }
            }
            v = v << 6 | static_cast<std::uint32_t>(digit);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Two padding characters leave one byte of the group, one leaves two: "QUI=" gives 0x41
        // and 0x42.
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(v));
        // The unused low bits of the final group must be zero: "QQ==" and "QR==" must not both
        // stand for the same byte.
        if (last && ((padding == 2 && (v & 0xffff) != 0) || (padding == 1 && (v & 0xff) != 0))) {
            // For "QR==" v is 0x411000; the bits below the one real byte are not zero.
            reason = "not Base64 (stray bits before the padding)";
            return std::nullopt;
        }
    }
    return out;
}

std::string CompressUtil::GZipCompress(std::string_view stringToCompress) {
    // An empty result means that GZip failed: even empty text yields a header, a short stream and
    // a trailer.
    const std::vector<std::uint8_t> bytes =
        GZip(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(stringToCompress.data()),
                                           stringToCompress.size()));
    return ToBase64(bytes);
}

std::optional<std::string> CompressUtil::GZipDecompress(std::string_view compressedInput) {
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes = FromBase64(compressedInput, reason);
    if (bytes) {
        // Empty input gets this far, as it is valid Base64, and is refused here for lacking the
        // gzip signature.
        std::optional<std::vector<std::uint8_t>> inflated = GUnzip(*bytes, reason);
        // Bad UTF-8 is repaired rather than refused, because the stream has already passed its
        // check sum.
        if (inflated) return DecodeUtf8(std::string(inflated->begin(), inflated->end()));
    }
    Engine::Log::Error("GZipDecompress refused its input: " + reason);
    return std::nullopt;
}

}  // namespace Game::Compressing
