#pragma once
// The audio of one world: its mixer, the sounds its sources play, and the SDL2_mixer device
// that makes them heard.
//
// The device is opened when the system is made (on the first sound), except in headless runs
// (SetHeadless, which the application's headless option sets; SDL_AUDIODRIVER=dummy) and when
// the device fails to open (a warning, and the game goes on silent). Either way the system
// keeps the same account of what plays, from when and for how long, so tests and headless
// runs read the same state a player would hear.
// Times are the world clock's unscaled seconds: sound runs in real time even while the game
// is slowed or paused.
//
// Pitch is applied by resampling when a sound starts: a clip played at pitch 1.25 is turned
// into a copy 1/1.25 as long at the device rate (copies are kept per clip and per pitch step of
// 0.01, and dropped once unused). A pitch change therefore takes effect at the next Play.
//
// Main thread only (SDL_mixer mixes on its own thread behind its own lock).
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace Engine {

class AudioSource;
class World;

// One sound started by a source.
struct AudioPlay {
    std::uint64_t id = 0;
    ObjectId source;     // the AudioSource that played it
    std::string clip;    // the clip's name
    std::string group;   // the mixer group it goes through
    float volume = 1;    // the source volume when it started (later fades change the source)
    float pitch = 1;
    bool loop = false;
    double startTime = 0;  // unscaled world time
    double length = 0;     // seconds one pass takes at this pitch (clip length / pitch)
    // When it stopped or ran out; infinity while a loop plays on.
    double endTime = std::numeric_limits<double>::infinity();

    bool IsPlayingAt(double now) const { return now >= startTime && now < endTime; }
    double Duration() const { return endTime - startTime; }
};

class AudioSystem {
public:
    // The current world's system, made (and the device opened) on first use.
    static AudioSystem& Current();
    // The current world's system if it has one; teardown paths use it so as not to make one.
    static AudioSystem* Find();

    // Headless runs open no device. Systems made afterwards follow the setting; one already
    // made keeps its device (or its silence).
    static void SetHeadless(bool headless);

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Opens the device now, with the driver SDL picks (SDL_AUDIODRIVER); true when it is open.
    // Sounds already playing stay silent; later ones are heard.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return device_.open; }

    // Unscaled seconds of the world clock.
    double Now() const;
    // Every sound started, oldest first (the latest kHistory are kept), with stops and ends
    // filled in as they happen.
    const std::deque<AudioPlay>& History() const { return history_; }
    // The sounds playing now, oldest first.
    std::vector<AudioPlay> Playing() const;
    // The record of one sound; null once it has left the history.
    const AudioPlay* FindPlay(std::uint64_t id) const;
    // The device channel a sound plays on; -1 when silent (headless, or no channel free).
    int ChannelOf(std::uint64_t id) const;

    static constexpr std::size_t kHistory = 512;

    // Source plumbing.
    std::uint64_t Start(AudioSource& source);
    void Stop(std::uint64_t id);
    void SetVolume(std::uint64_t id, float volume);

private:
    struct Device {
        bool open = false;
        int frequency = 0;
        std::uint16_t format = 0;
        int channels = 0;
    };
    struct Voice {
        AudioPlay play;
        ObjectId source;
        float volume = 1;  // the source's current volume
        int channel = -1;
        std::pair<std::uint64_t, int> chunk{0, 0};
    };
    struct Chunk {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        double lastUse = 0;  // when its last sound ends (infinity while a loop uses it)
    };

    void WriteHistory(const AudioPlay& play);
    void Retire();
    bool OwnsChannel(const Voice& voice) const;
    int ChannelVolume(const Voice& voice) const;
    void ApplyVolume(const Voice& voice);
    void ApplyAllVolumes();
    void Halt(Voice& voice);
    Chunk* ChunkFor(const AudioClip& clip, float pitch, std::pair<std::uint64_t, int>& key);
    int PlayOnChannel(Chunk& chunk, bool loop, const Voice& voice);
    void DropUnusedChunks();

    World* world_ = nullptr;
    int hook_ = 0;
    AudioMixer mixer_;
    Device device_;
    std::uint64_t nextId_ = 1;
    std::vector<Voice> voices_;
    std::deque<AudioPlay> history_;
    std::map<std::pair<std::uint64_t, int>, Chunk> chunks_;
    std::vector<std::uint64_t> channelOwner_;  // voice id per device channel
    double lastChunkSweep_ = 0;
};

}  // namespace Engine
