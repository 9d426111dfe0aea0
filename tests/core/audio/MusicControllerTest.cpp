// The music service: start from silence, fade in, fade out and stop, and fades that replace
// each other.
#include "core/audio/MusicController.h"
#include "engine/audio/AudioSource.h"
#include "tests/core/audio/AudioFixture.h"

namespace {

using namespace Game::Audio;

// The source and its controller share one object, and the controller is handed the source
// directly. The clip loops, so it does not end by itself: a source found stopped in these tests
// was stopped through the controller.
class MusicControllerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Music");
        source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(Clip("theme", 4.0f));
        source->SetLoop(true);
        source->SetOutputAudioMixerGroup("Music");
        music = object->AddComponent<MusicController>();
        music->audioSource = source;
    }
    Engine::AudioSource* source = nullptr;
    MusicController* music = nullptr;
};

TEST_F(MusicControllerTest, PlayStartsFromSilenceOrFadesUpWhatPlaysWithoutRestarting) {
    music->Play();
    EXPECT_TRUE(source->isPlaying());
    // Read before a frame has run, so Play itself must set the volume to zero; otherwise the first
    // moment would sound at full level.
    EXPECT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(Audio().History().back().group, "Music");
    Frames(4);
    EXPECT_GT(source->volume(), 0.0f);
    EXPECT_LT(source->volume(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);

    source->SetVolume(0.3f);
    // The play id tells a continued sound from a restarted one, which volume and isPlaying cannot.
    // A second Play must keep it and fade from 0.3 up, without dropping to zero first.
    const std::uint64_t playing = source->playId();
    music->Play();
    EXPECT_EQ(source->playId(), playing);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    Frames(4);
    EXPECT_GT(source->volume(), 0.3f);
    Frames(4);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->playId(), playing);
    EXPECT_EQ(Audio().History().size(), 1u);
}

TEST_F(MusicControllerTest, StopFadesOutThenStopsAndAPlayInBetweenWins) {
    music->Stop();  // not playing: nothing
    EXPECT_TRUE(Audio().History().empty());
    music->Play();
    Frames(8);
    music->Stop();
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->volume(), 1.0f);
    Frames(4);
    EXPECT_FALSE(source->isPlaying());

    music->Play();
    Frames(8);
    music->Stop();
    Frames(4);
    music->Play();  // half way through the fade-out
    // The fade-out was four frames from its end, so a stop left over from it would fall well
    // within these sixteen frames.
    Frames(16);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(MusicControllerTest, ALaterFadeReplacesTheOneRunning) {
    music->Play();
    // Two frames leave the eight-frame fade-in unfinished. If it kept running beside the new fade,
    // the volume could end at 1 instead of 0.05.
    Frames(2);
    music->FadeVolume(0.05f, 1.0f);  // the level's night level
    Frames(16);
    EXPECT_FLOAT_EQ(source->volume(), 0.05f);

    // Without a source nothing breaks.
    music->audioSource.Reset();
    music->Play();
    music->Stop();
    // The returned handle can still be asked for its state when no fade was started.
    EXPECT_FALSE(music->FadeVolume(1, 1).IsActive());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no audio source"));
}

}  // namespace
