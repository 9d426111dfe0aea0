// The game's own sounds: every id has clips that load and are heard, and the music loops.
#include <gtest/gtest.h>

#include "core/audio/AudioServices.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "core/audio/Audios.h"
#include "engine/data/Assets.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

using namespace Game::Audio;

// Holds the game's audio assets to measurable bounds instead of listening to them. The first test
// walks the id list through the default configuration and checks each entry's clips, mixer group,
// volume, pitch range and id asset; the second loads the two music clips directly by path and also
// measures the jump from their end to their start.
TEST(AudioContent, EveryIdHasAudibleClipsAndNothingElseIsConfigured) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    // The capture starts before the load, so errors logged while loading count in the final check
    // too.
    Engine::LogCapture log;
    auto configuration = Engine::Assets::Load<AudioSettingsConfiguration>("Default");
    ASSERT_TRUE(configuration);
    // Equal counts, together with a successful lookup of each listed id below, leave no room for
    // an extra entry as long as the listed ids are distinct.
    EXPECT_EQ(configuration->Audios().size(), Audios::All.size());
    const Engine::AudioMixer mixer;
    for (const char* id : Audios::All) {
        SCOPED_TRACE(id);
        AudioSettings* settings = configuration->GetAudioById(id);
        ASSERT_TRUE(settings);
        ASSERT_FALSE(settings->Clips().empty());
        for (const auto& clip : settings->Clips()) {
            ASSERT_TRUE(clip);
            SCOPED_TRACE(clip->path());
            EXPECT_EQ(clip->frequency(), 22050);
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_GT(clip->length(), 0.02f);
            EXPECT_LT(clip->length(), 3.0f);
            EXPECT_GT(clip->PeakLevel(), 0.3f);
            EXPECT_LT(clip->PeakLevel(), 0.99f);  // never clipped
            // Peak level alone would pass a single click in silence; RMS asks for energy across
            // the clip.
            EXPECT_GT(clip->RmsLevel(), 0.01f);
        }
        EXPECT_TRUE(mixer.HasGroup(settings->MixerGroup()));
        EXPECT_GT(settings->Volume(), 0.0f);
        EXPECT_LE(settings->Volume(), 1.0f);
        // Equal bounds are allowed and give a fixed pitch.
        EXPECT_LE(settings->minRandomPitch, settings->maxRandomPitch);
        ASSERT_TRUE(settings->AudioIdAsset());
        EXPECT_EQ(settings->AudioIdAsset()->Id(), id);
    }
    EXPECT_EQ(configuration->CheckMissingFiles(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(AudioContent, TheMusicLoopsAreGentleAndLongEnough) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    for (const char* path : {kMainMusicClip, kSecondMusicClip}) {
        SCOPED_TRACE(path);
        auto clip = Engine::AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), 20.0f);
        EXPECT_LE(clip->length(), 30.0f);
        EXPECT_GT(clip->RmsLevel(), 0.03f);
        EXPECT_LT(clip->PeakLevel(), 0.7f);
        // The loop's seam is no louder a step than the music's own.
        const auto& s = clip->data();
        double steps = 0;
        for (std::size_t i = 1; i < s.size(); ++i) steps += std::abs(s[i] - s[i - 1]);
        // Looping jumps from the last sample to the first, so that jump is held under four times
        // the average step. With an average step of 0.01, the two ends must differ by less than
        // 0.04.
        EXPECT_LT(std::abs(s.front() - s.back()), 4 * steps / static_cast<double>(s.size()));
    }
}

}  // namespace
