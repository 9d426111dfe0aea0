// Clips from WAV files: formats, lengths, bad files, and clip lists in data files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;
using Engine::AudioClip;

// Writes the lowest bytes of v first, because WAV fields are little endian whatever the host is.
// Put(out, 22050, 4) has v = 0x5622 and writes 22 56 00 00. The caller picks the width, so a value
// wider than bytes loses its high part.
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PCM WAV of the given layout holding `frames` frames of a ramp.
void WriteWav(const fs::path& file, int rate, int channels, int bits, int frames) {
    std::ofstream out(file, std::ios::binary);
    const int bytesPerSample = bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: the 44 header bytes less the first 8 make 36, plus
    // the samples. For mono16 data is 11025 * 1 * 2 = 22050, so 22086 goes in.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    Put(out, static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // 8-bit WAV samples are unsigned with silence at 128, while 16-bit ones are signed
            // around 0. The ramp tops out at 128 + 99 = 227 or 99 * 200 = 19800, both over half of
            // full scale, so the peak check at 0.1 passes for either width.
            if (bits == 8)
                out.put(static_cast<char>(128 + (f % 100)));
            else
                Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>((f % 100) * 200)), 2);
        }
}

class AudioClipTest : public ::testing::Test {
protected:
    // The folder carries the test's name and is emptied first, so files from an earlier run can't
    // satisfy a load. The root is shared by the whole process and must be set before any relative
    // path is loaded.
    void SetUp() override {
        root = fs::path(FF_TEST_OUTPUT_DIR) / "audio-clips" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        Engine::Assets::SetRoot(root.string());
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    fs::path root;
    Engine::LogCapture log;
};

TEST_F(AudioClipTest, WavFormatsLoadAsSixteenBitWithTheirLength) {
    struct Case {
        const char* name;
        int rate, channels, bits, frames;
    };
    const Case cases[] = {
        {"mono16", 22050, 1, 16, 11025},   // 0.5 s
        {"stereo8", 44100, 2, 8, 4410},    // 0.1 s, 8-bit turned into 16-bit
        {"mono8", 11025, 1, 8, 11025},     // 1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWav(root / "sounds" / (std::string(c.name) + ".wav"), c.rate, c.channels, c.bits, c.frames);
        auto clip = AudioClip::Load(std::string("sounds/") + c.name + ".wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frames(), static_cast<std::size_t>(c.frames));
        // A frame holds one sample for each channel, so the channel count doesn't enter: stereo8
        // gives 4410 / 44100 = 0.1 s.
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
        EXPECT_GT(clip->PeakLevel(), 0.1f);
        // One shared clip per path.
        EXPECT_EQ(AudioClip::Load(std::string("sounds/") + c.name + ".wav"), clip);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(AudioClipTest, BadFilesGiveNoClipAndAClearError) {
    {
        std::ofstream(root / "sounds" / "garbage.wav", std::ios::binary) << "RIFF this is not a sound at all";
        // The header is well formed and only the data is empty, so this file gets past parsing and
        // reaches the check for samples.
        WriteWav(root / "sounds" / "empty.wav", 22050, 1, 16, 0);
    }
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"sounds/garbage.wav", "could not read the sound"},
        {"sounds/empty.wav", "holds no samples"},
        {"sounds/missing.wav", "no sound file"},
        {"../outside.wav", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this, a message from an earlier case could satisfy the check below.
        log.Clear();
        EXPECT_FALSE(AudioClip::Load(c.path));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.message));
    }
    EXPECT_FALSE(AudioClip::FromSamples("nothing", {}, 22050));
    // Three samples can't be split into whole frames of two channels.
    EXPECT_FALSE(AudioClip::FromSamples("torn", {1, 2, 3}, 22050, 2));
}

struct ClipList {
    std::vector<std::shared_ptr<AudioClip>> clips;
    ENGINE_FIELDS(ClipList, clips)
};

TEST_F(AudioClipTest, ClipListsInDataFilesKeepABadPathAsAnEmptySlot) {
    WriteWav(root / "sounds" / "a.wav", 22050, 1, 16, 2205);
    ClipList list;
    ASSERT_TRUE(Engine::Json::Read(R"({"clips": ["sounds/a.wav", "sounds/gone.wav", ""]})", list));
    ASSERT_EQ(list.clips.size(), 3u);
    ASSERT_TRUE(list.clips[0]);
    EXPECT_EQ(list.clips[0]->name(), "a");
    EXPECT_FALSE(list.clips[1]);
    EXPECT_FALSE(list.clips[2]);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "gone.wav"));
    // A clip is written as its path and an empty slot as an empty string, so the path that failed
    // to load is not kept when the list is saved.
    EXPECT_EQ(Engine::Json::Write(list, false), R"({"clips":["sounds/a.wav","",""]})");
}

}  // namespace
