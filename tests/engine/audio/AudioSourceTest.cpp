// Sources through the world's audio system: what plays, from when and for how long, headless
// and on a real (dummy-driver) device.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

using namespace Engine;

// Steps of an eighth of a second add up exactly, so ends land on frame boundaries.
constexpr float kDt = 0.125f;

// Puts one speaker with a half-second clip into a fresh world for each test. The world is a
// member, so it exists before SetUp creates the object in it. go and source are plain pointers and
// must not be used once a test has destroyed the object.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // Half a second is four steps of kDt at normal pitch.
        source->SetClip(AudioClip::Silent("beep", 0.5f));
        source->SetOutputAudioMixerGroup(AudioMixer::kEffects);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    AudioSystem& Audio() { return AudioSystem::Current(); }

    World world;
    LogCapture log;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsTrackWhatPlaysWithoutADevice) {
    Frames(2);  // t = 0.25
    source->SetVolume(0.7f);
    source->Play();
    EXPECT_FALSE(Audio().HasDevice());
    ASSERT_EQ(Audio().History().size(), 1u);
    const AudioPlay play = Audio().History().back();
    EXPECT_EQ(play.clip, "beep");
    EXPECT_EQ(play.group, "Effects");
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_DOUBLE_EQ(play.startTime, 0.25);
    EXPECT_DOUBLE_EQ(play.length, 0.5);
    EXPECT_EQ(play.source, source->GetId());

    Frames(3);  // t = 0.625: 0.375 s in
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    EXPECT_EQ(Audio().Playing().size(), 1u);
    // The start at 0.25 plus 0.5 of clip. These times are all sums of powers of two, so the checks
    // can ask for equality.
    Frames(1);  // t = 0.75: the clip has run out exactly
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio().Playing().empty());
    EXPECT_DOUBLE_EQ(Audio().History().back().endTime, 0.75);
    EXPECT_DOUBLE_EQ(Audio().History().back().Duration(), 0.5);
}

TEST_F(AudioSourceTest, PitchLoopAndRestartChangeHowLongASoundLasts) {
    source->SetPitch(2.0f);
    source->Play();
    // The length is in world time, 0.5 / 2 = 0.25, whereas time() counts seconds of the clip: one
    // step of 0.125 moves it by 0.25.
    EXPECT_DOUBLE_EQ(Audio().History().back().length, 0.25);
    Frames(1);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);  // clip seconds run twice as fast
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(1.0f);
    source->SetLoop(true);
    source->Play();  // t = 0.25
    Frames(22);      // t = 3.0: six passes of the clip
    EXPECT_TRUE(source->isPlaying());
    // 22 steps are 2.75 s, which is five whole passes of 0.5 s and half of the next, so the
    // position is back at 0.25.
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);

    // Play again restarts: the old sound ends now, a new one starts.
    source->Play();
    ASSERT_EQ(Audio().History().size(), 3u);
    EXPECT_DOUBLE_EQ(Audio().History()[1].endTime, 3.0);
    EXPECT_DOUBLE_EQ(Audio().History()[2].startTime, 3.0);
    EXPECT_EQ(Audio().Playing().size(), 1u);
}

TEST_F(AudioSourceTest, StopDisableAndDestroyEndTheSound) {
    // Looping keeps the clip from running out by itself, so only the action under test can end it.
    source->SetLoop(true);
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"stop", [this] { source->Stop(); }},
        {"disable component", [this] { source->SetEnabled(false); }},
        {"deactivate object", [this] { go->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the component or the object switched off, and Play refuses
        // to start in that state, so both go on again first.
        go->SetActive(true);
        source->SetEnabled(true);
        source->Play();
        Frames(2);
        c.end();
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(Audio().Playing().empty());
        EXPECT_DOUBLE_EQ(Audio().History().back().Duration(), 0.25);
    }

    go->SetActive(true);
    source->Play();
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(Audio().Playing().empty());
    // A finite end time shows that the looping play was closed in the history, not just dropped
    // from the playing list.
    EXPECT_FALSE(std::isinf(Audio().History().back().endTime));
}

TEST_F(AudioSourceTest, WhatCannotPlaySaysSoAndPlaysNothing) {
    go->SetActive(false);
    source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not active and enabled"));
    go->SetActive(true);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
    EXPECT_TRUE(Audio().History().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, AFadeMovesTheVolumeAndACopyDoesNotPlay) {
    source->SetLoop(true);
    source->Play();
    source->FadeVolume(0.2f, 0.5f);
    // The fade takes 0.5 s, or four steps. Two steps land inside it, and the three after that go
    // past its end, where the volume must be the target itself.
    Frames(2);
    EXPECT_GT(source->volume(), 0.2f);
    EXPECT_LT(source->volume(), 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    GameObject* copy = Instantiate(*go);
    auto* copied = copy->GetComponent<AudioSource>();
    // The copy takes over the settings, but not the running sound.
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->outputAudioMixerGroup(), "Effects");

    // The fade's target goes mid-fade: nothing is left to touch it.
    source->FadeVolume(1.0f, 1.0f);
    Destroy(go);
    // Ten steps are 1.25 s, longer than the fade of 1 s, so its whole span passes after the target
    // is gone. From here only copied may be used.
    Frames(10);
    EXPECT_FALSE(copied->isPlaying());
}

TEST_F(AudioSourceTest, ADeviceHearsTheSourceThroughItsGroup) {
    if (!Audio().OpenDevice()) GTEST_SKIP() << "no SDL audio driver can open a device here";
    ASSERT_TRUE(Audio().HasDevice());
    source->SetClip(AudioClip::Silent("hum", 2.0f));
    source->SetPitch(1.25f);
    source->SetVolume(0.5f);
    source->Play();
    // The id is kept in a local because the channel is looked up with it again after Stop.
    const std::uint64_t id = source->playId();
    const int channel = Audio().ChannelOf(id);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // Passing -1 asks for the volume without changing it. SDL_mixer counts from 0 to 128, so 0.5
    // reads as 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);

    // The effects level reaches what already plays.
    Audio().mixer().SetFloat("EffectsVolume", -6.0206f);
    // Source volume and group gain multiply: -6.0206 dB is a gain of about 0.5, and 128 * 0.5 *
    // 0.5 = 32.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    Audio().mixer().SetFloat("EffectsVolume", -80.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Audio().mixer().SetFloat("EffectsVolume", 0.0f);
    source->SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 128);
    // The state is the same as headless: pitch 1.25 plays a 2 s clip for 1.6 s.
    EXPECT_DOUBLE_EQ(Audio().FindPlay(id)->length, 1.6);

    source->Stop();
    EXPECT_FALSE(Mix_Playing(channel));
    // A play that has ended holds no channel, which is reported as -1.
    EXPECT_EQ(Audio().ChannelOf(id), -1);
    Audio().CloseDevice();
    EXPECT_FALSE(Audio().HasDevice());
}

}  // namespace
