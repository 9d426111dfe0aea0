// Content hashes: the MD5 digest itself, the ASCII form of the text, and the hash of a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Md5.h"
#include "level/records/HashUtil.h"
#include "level/records/LevelData.h"

using Game::Scripts::Utils::HashUtil;

TEST(HashUtil, TextHashesMatchTheDigestVectors) {
    struct Case {
        std::string text;
        const char* hash;
    };
    // The lengths exercise the padding. 62 characters plus the marker byte and the 8-byte length
    // make 71, which spills into a second 64-byte block. A million characters fill exactly 15625
    // blocks, so the padding takes a block of its own.
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"?", "D1457B72C3FB323A2671125AEF3EAB5D"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(HashUtil::GetHashFromText(c.text), c.hash);
        const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
        // All these texts are plain ASCII, so the conversion in GetHashFromText changes nothing
        // and both calls must agree. Hashes from HashUtil are in upper-case hex.
        EXPECT_EQ(HashUtil::GetHashFromBytes(bytes), c.hash);
    }
}

TEST(HashUtil, DigestDoesNotDependOnHowTheBytesArrive) {
    // Pieces that end on and around the 56- and 64-byte block edges.
    std::string text;
    // The pattern repeats after 90 characters, not 64, so the four full blocks of the 300 bytes
    // all differ, and a block that is skipped or hashed twice changes the digest.
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<char>('!' + i % 90));
    const Engine::Md5::Digest whole = Engine::Md5::Of(text);
    for (std::size_t piece : {1u, 7u, 55u, 56u, 57u, 63u, 64u, 65u, 128u}) {
        SCOPED_TRACE(piece);
        Engine::Md5 md5;
        // substr shortens the last piece by itself: with pieces of 7, the 43rd holds the remaining
        // 6 bytes.
        for (std::size_t at = 0; at < text.size(); at += piece) md5.Update(std::string_view(text).substr(at, piece));
        EXPECT_EQ(md5.Finish(), whole);
        // Finish starts over: the same object hashes the next text from scratch.
        md5.Update("abc");
        // Passing false gives lower-case hex, so this is the "abc" vector from above in the other
        // case.
        EXPECT_EQ(Engine::Md5::ToHex(md5.Finish(), false), "900150983cd24fb0d6963f7d28e17f72");
    }
}

TEST(HashUtil, EveryCharacterOutsideAsciiCountsAsOneQuestionMark) {
    struct Case {
        const char* name;
        std::string text;
        const char* ascii;
    };
    const Case cases[] = {
        {"two-byte letters", "Café crème", "Caf? cr?me"},
        {"three-byte sign", "5 \xe2\x82\xac", "5 ?"},
        {"four-byte emoji", "tea \xf0\x9f\x8d\xb5!", "tea ?!"},
        {"stray continuation bytes", "a\x80\x80z", "a??z"},
        {"sequence cut short at the end", "ab\xe2\x82", "ab??"},
        {"plain ascii", "{\"zoneId\":\"z\"}", "{\"zoneId\":\"z\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HashUtil::ToAscii(c.text), c.ascii);
        // It follows that texts differing just in which non-ASCII character stands at a place
        // share one hash.
        EXPECT_EQ(HashUtil::GetHashFromText(c.text), HashUtil::GetHashFromText(c.ascii));
    }
    EXPECT_EQ(HashUtil::GetHashFromText("\xc3\xa9"), "D1457B72C3FB323A2671125AEF3EAB5D") << "é hashes as ?";
}

TEST(HashUtil, LevelHashIsTakenFromTheCompactText) {
    using Project::SavingSystem::EngineJsonSerialization;
    using Project::SavingSystem::LevelData;
    LevelData level;
    // This pins the hash of a default level. Adding, renaming or reordering a member, or changing
    // a default, alters the compact text and with it this value.
    EXPECT_EQ(HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(level, false)),
              "8D83F73C1B5CC4A36A21B93E86FC7276");
    // A snap description with a non-ASCII letter hashes like the same text with "?" there.
    level.photoSets.emplace_back(std::vector<Project::SavingSystem::EntityData>{});
    level.photoSets[0].description = "Thé";
    LevelData asked = level;
    asked.photoSets[0].description = "Th?";
    EXPECT_EQ(HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(level, false)),
              HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(asked, false)));
    // The equality above would also hold if descriptions were left out of the text. A plain "e" in
    // place of "?" must change the hash, which rules that out.
    asked.photoSets[0].description = "The";
    EXPECT_NE(HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(level, false)),
              HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(asked, false)));
}
