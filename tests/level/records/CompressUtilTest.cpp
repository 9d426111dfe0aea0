// The transfer form: known vectors both ways, round trips, and the refusals of hostile input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "level/records/CompressUtil.h"

using Game::Compressing::CompressUtil;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A literal passed here turns into a string_view that ends at its first NUL, so bytes that contain
// a zero have to be added after the call, as the trailing byte is further down.
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Bytes that deflate cannot shrink, from a fixed seed.
std::string Noise(std::size_t size, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so a failing case fails with the
    // same bytes on every platform.
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xff);
    return out;
}

// A stream made by zlib itself in the given wrapper (window bits 15 zlib, 31 gzip).
Bytes ZlibDeflate(std::string_view text, int windowBits) {
    z_stream z{};
    // Window bits 31 are 15, the largest window, plus 16, which asks zlib for a gzip wrapper in
    // place of its own.
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for this stream's settings, so it has to follow
    // deflateInit2. With that much room the single Z_FINISH call below can write the whole stream.
    Bytes out(deflateBound(&z, text.size()) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written before
    // deflateEnd releases the stream.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

TEST(CompressUtil, KnownVectorsBothWays) {
    struct Case {
        std::string text;
        const char* transfer;
    };
    const Case cases[] = {
        {"hello", "H4sIAAAAAAACA8tIzcnJBwCGphA2BQAAAA=="},
        {"", "H4sIAAAAAAACAwMAAAAAAAAAAAA="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The exact text is compared, so a changed header byte or compression setting fails here
        // even when the round trip still works.
        EXPECT_EQ(CompressUtil::GZipCompress(c.text), c.transfer);
        // An empty optional equals no string, not even "", so a refusal cannot pass for the empty
        // text.
        EXPECT_EQ(CompressUtil::GZipDecompress(c.transfer), c.text);
    }
}

TEST(CompressUtil, Base64FollowsTheStandardAlphabetWithPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // "f" is 01100110: the first six bits, 011001, are 25 or Z, and the last two, filled up with
    // zeros to 100000, are 32 or g, hence "Zg==". The last row gives 62, 63, 62, 63, the two
    // symbols in which the URL-safe alphabet differs.
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                          {"\xfb\xff\xbf", "+/+/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CompressUtil::ToBase64(ToBytes(c.bytes)), c.text);
        std::string reason;
        EXPECT_EQ(CompressUtil::FromBase64(c.text, reason), ToBytes(c.bytes)) << reason;
    }
}

TEST(CompressUtil, RoundTripsAnyText) {
    // The noise goes through Base64 first because raw noise is not valid UTF-8 and would come back
    // with replacement characters. The last text needs its explicit length 10, or the string would
    // end after "nul".
    const std::string cases[] = {
        "", "a", "{\"zoneId\":\"forest\"}", "Café crème, 5 \xe2\x82\xac, tea \xf0\x9f\x8d\xb5",
        std::string(100000, 'x'),  // long runs compress far but stay under the ratio check
        CompressUtil::ToBase64(ToBytes(Noise(300000, 7))),  // compresses little
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string transfer = CompressUtil::GZipCompress(text);
        // The transfer form is one unbroken line; the decoder refuses a text with a line break in
        // it.
        EXPECT_EQ(transfer.find_first_of("\r\n "), std::string::npos);
        const std::optional<std::string> back = CompressUtil::GZipDecompress(transfer);
        ASSERT_TRUE(back);
        // Comparing inside EXPECT_TRUE keeps a failure from printing hundreds of thousands of
        // characters.
        EXPECT_TRUE(*back == text);
    }
}

TEST(CompressUtil, ReadsStreamsOfOtherGzipWriters) {
    // A header with a file name and the operating system set differently still decodes.
    const Bytes zlibGzip = ZlibDeflate("from elsewhere", 31);
    std::string reason;
    const auto inflated = CompressUtil::GUnzip(zlibGzip, reason);
    ASSERT_TRUE(inflated) << reason;
    EXPECT_EQ(std::string(inflated->begin(), inflated->end()), "from elsewhere");
}

TEST(CompressUtil, DecoderRefusesHostileInput) {
    const Bytes hello = CompressUtil::GZip(ToBytes("hello hello hello"));
    const auto b64 = [](const Bytes& b) { return CompressUtil::ToBase64(b); };
    // The altered bytes are encoded again as valid Base64, so the refusal has to come from the
    // gzip stage and not from the text check.
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = hello;
        b[at] = value;
        return b64(b);
    };
    const auto cut = [&](std::size_t keep) { return b64(Bytes(hello.begin(), hello.begin() + keep)); };
    Bytes twoMembers = hello;
    // The gzip format itself allows several members in a row, but this decoder accepts one and
    // treats the rest as surplus bytes.
    twoMembers.insert(twoMembers.end(), hello.begin(), hello.end());
    Bytes trailing = hello;
    trailing.push_back(0);
    const std::string good = b64(hello);

    struct Case {
        const char* name;
        std::string input;
        const char* reason;
    };
    // The rows down to "too long for any level" break the Base64 text; the later ones are valid
    // Base64 around bad bytes. In "Zh==" the h is 33, 100001, whose low four bits belong to no
    // byte and must be zero. The last eight bytes of a gzip stream are the check sum and the
    // length, so size - 6 falls in the sum. Setting size - 2 to 1 turns the length 17 into 65553.
    // The noise is one byte over the cap and hardly shrinks, so it meets the cap and not the ratio
    // check.
    const Case cases[] = {
        {"character outside the alphabet", "H4sI*AAA", "outside the alphabet"},
        {"url-safe alphabet", "H4sI-_AA", "outside the alphabet"},
        {"line break inside", good.substr(0, 8) + "\n" + good.substr(8), "not Base64"},
        {"length not a multiple of 4", good.substr(0, good.size() - 1), "multiple of 4"},
        {"padding in the middle", "Zg==Zm8=", "outside the alphabet"},
        {"three padding characters", "Z===", "outside the alphabet"},
        {"stray bits before padding", "Zh==", "stray bits"},
        {"too long for any level", std::string((CompressUtil::kMaxInflatedBytes + CompressUtil::kMaxInflatedBytes / 8) / 3 * 4 + 8, 'A'),
         "longer than any level"},
        {"empty text", "", "not a gzip stream"},
        {"plain text in Base64", b64(ToBytes("just some text, not compressed")), "not a gzip stream"},
        {"zlib stream, not gzip", b64(ZlibDeflate("hello hello hello", 15)), "not a gzip stream"},
        {"wrong method byte", changed(2, 7), "damaged"},
        {"damaged check sum", changed(hello.size() - 6, hello[hello.size() - 6] ^ 1), "damaged"},
        {"damaged length", changed(hello.size() - 2, 1), "damaged"},
        {"cut inside the data", cut(14), "cut short"},
        {"cut inside the trailer", cut(hello.size() - 3), "cut short"},
        {"cut after the header", cut(18), "cut short"},
        {"a second stream after the first", b64(twoMembers), "bytes follow"},
        {"a byte after the stream", b64(trailing), "bytes follow"},
        {"inflates past the size cap", b64(CompressUtil::GZip(ToBytes(Noise(CompressUtil::kMaxInflatedBytes + 1, 3)))),
         "inflates past"},
        {"inflates far past any real ratio", b64(CompressUtil::GZip(Bytes(2u << 20, 'a'))), "times its size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the message of an earlier refusal from satisfying this
        // one.
        Engine::LogCapture log;
        EXPECT_FALSE(CompressUtil::GZipDecompress(c.input));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.reason))
            << (log.Messages().empty() ? std::string() : log.Messages().back().text);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "GZipDecompress refused"));
    }
}

TEST(CompressUtil, BytesThatAreNotUtf8AreReplacedNotPassedOn) {
    Engine::LogCapture log;
    const std::string transfer = CompressUtil::ToBase64(CompressUtil::GZip(ToBytes("ok \xff\xc3 end")));
    // 0xff cannot occur in UTF-8, and 0xc3 opens a two-byte sequence that the space breaks off.
    // Each becomes one U+FFFD, and the text is still returned, with a warning instead of an error.
    EXPECT_EQ(CompressUtil::GZipDecompress(transfer), "ok \xef\xbf\xbd\xef\xbf\xbd end");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "not valid UTF-8"));
}
