// The mixer's decibel levels: volume settings to decibels, exposed parameters and group gains.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/audio/AudioMixer.h"

namespace {

using Engine::AudioMixer;

TEST(AudioMixer, VolumeToDecibelsNeverGivesNaNAndZeroIsSilence) {
    struct Case {
        float volume, decibels, gain;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f},        {0.5f, -6.0206f, 0.5f},    {0.25f, -12.0412f, 0.25f}, {0.1f, -20.0f, 0.1f},
        {0.0f, -80.0f, 0.0f},      {-0.3f, -80.0f, 0.0f},     {NAN, -80.0f, 0.0f},       {1e-6f, -80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const float db = AudioMixer::LinearToDecibels(c.volume);
        EXPECT_FALSE(std::isnan(db));
        EXPECT_NEAR(db, c.decibels, 1e-3f);
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(db), c.gain, 1e-5f);
    }
    EXPECT_EQ(AudioMixer::DecibelsToLinear(-80.0f), 0.0f);  // exactly silent, not merely quiet
    EXPECT_EQ(AudioMixer::DecibelsToLinear(NAN), 0.0f);
}

TEST(AudioMixer, ExposedParametersDriveTheirGroupsOnly) {
    Engine::LogCapture log;
    AudioMixer mixer;
    int changes = 0;
    mixer.SetOnChanged([&changes] { ++changes; });

    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("EffectsVolume", -80.0f));
    EXPECT_EQ(changes, 2);
    float db = 1;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -6.0206f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-4f);
    EXPECT_EQ(mixer.GroupGain("Effects"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Master"), 1.0f);
    // An unknown group is heard as Master.
    EXPECT_EQ(mixer.GroupGain("Voices"), 1.0f);

    // Out of range and NaN are clamped, never stored as they are.
    mixer.SetFloat("MusicVolume", 55.0f);
    mixer.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, AudioMixer::kMaxDecibels);
    mixer.SetFloat("MusicVolume", NAN);
    mixer.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, AudioMixer::kMinDecibels);

    // A name the mixer does not expose is refused and leaves everything as it was.
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", -10.0f));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "MasterVolume"));
    db = 3;
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    EXPECT_EQ(db, 3);
    EXPECT_EQ(mixer.GroupGain("Master"), 1.0f);
    EXPECT_EQ(changes, 4);
}

}  // namespace
