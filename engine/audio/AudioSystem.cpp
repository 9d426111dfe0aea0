/*
 * Keeps account of the sounds a world's sources play and, while a device is open, makes them heard
 * through SDL_mixer. Start turns a source's clip into a voice and a history record, gets a
 * resampled copy from ChunkFor and hands it to PlayOnChannel; Retire, hooked after late update,
 * takes ended voices out again. channelOwner_ holds the id of the voice using each channel, and
 * volume changes and halts check it first, so a voice cannot disturb a channel that has passed to
 * another sound. Without a device the same path runs, with the voice's channel left at -1.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

namespace {

constexpr int kDeviceFrequency = 44100;
// Counted in sample frames: 1024 at 44100 Hz is about 23 ms of sound per mixing step.
constexpr int kDeviceBuffer = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr std::size_t kChunkCacheSoftLimit = 48;

bool g_headless = false;

// Only the constructor asks this, so a direct call to OpenDevice still opens a device under the
// dummy driver.
bool DummyDriverAsked() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

AudioSystem& AudioSystem::Current() { return World::Current().GetSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetHeadless(bool headless) { g_headless = headless; }

// The hook and the mixer callback are set before the headless check because silent voices must be
// retired too, and because OpenDevice may be called later on a system that began silent.
AudioSystem::AudioSystem() : world_(&World::Current()) {
    hook_ = world_->AddHook(World::Hook::PostLateUpdate, [this] { Retire(); });
    mixer_.SetOnChanged([this] { ApplyAllVolumes(); });
    if (g_headless || DummyDriverAsked()) {
        Log::Info("Audio: headless run, no device is opened; sounds are tracked silently");
        return;
    }
    OpenDevice();
}

AudioSystem::~AudioSystem() {
    if (World::CurrentOrNull() == world_) world_->RemoveHook(hook_);
    CloseDevice();
}

double AudioSystem::Now() const { return world_->clock().unscaledTime; }

bool AudioSystem::OpenDevice() {
    if (device_.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: could not start SDL audio (") + SDL_GetError() + "); the game goes on silent");
        return false;
    }
    if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, 2, kDeviceBuffer) != 0) {
        Log::Warning(std::string("Audio: could not open the audio device (") + Mix_GetError() +
                     "); the game goes on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL_mixer may open the device with another rate or channel count than was asked for, so the
    // real values are read back; ChunkFor resamples to these, not to the constants.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        Log::Warning("Audio: the audio device reports no usable format; the game goes on silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = {true, frequency, format, channels};
    channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Log::Info("Audio: device open at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
              " channels");
    return true;
}

// The order matters: channels are halted before the chunks they read are freed, and both happen
// before the mixer closes. Voices stay in voices_ with channel -1, so they go on being timed and
// retired silently. Resetting device_ lets OpenDevice run again.
void AudioSystem::CloseDevice() {
    if (!device_.open) return;
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_)
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    chunks_.clear();
    for (Voice& voice : voices_) voice.channel = -1;
    channelOwner_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = {};
}

std::vector<AudioPlay> AudioSystem::Playing() const {
    std::vector<AudioPlay> out;
    const double now = Now();
    // A voice that has run out stays in voices_ until the next Retire, hence the time check.
    for (const Voice& voice : voices_)
        if (voice.play.IsPlayingAt(now)) out.push_back(voice.play);
    return out;
}

// Live voices come first, since a long loop can outlast its history record. The pointer leads into
// voices_ or history_, so use it before the next Start, Stop or Retire changes them.
const AudioPlay* AudioSystem::FindPlay(std::uint64_t id) const {
    for (const Voice& voice : voices_)
        if (voice.play.id == id) return &voice.play;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

int AudioSystem::ChannelOf(std::uint64_t id) const {
    for (const Voice& voice : voices_)
        if (voice.play.id == id) return voice.channel;
    return -1;
}

// Searches from the newest record, where a match is likeliest; a sound already pushed out of the
// history is left unrecorded.
void AudioSystem::WriteHistory(const AudioPlay& play) {
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->id == play.id) {
            *it = play;
            return;
        }
}

// Returns 0 when the source has no clip. Real ids begin at 1, which also lets 0 mark a free
// channel in channelOwner_.
std::uint64_t AudioSystem::Start(AudioSource& source) {
    const std::shared_ptr<AudioClip>& clip = source.clip();
    if (!clip) return 0;
    Voice voice;
    voice.source = source.GetId();
    voice.volume = source.volume();
    AudioPlay& play = voice.play;
    play.id = nextId_++;
    play.source = source.GetId();
    play.clip = clip->name();
    play.group = source.outputAudioMixerGroup();
    if (!mixer_.HasGroup(play.group)) {
        Log::Warning("Audio: there is no mixer group '" + play.group + "'; the sound goes through Master",
                     source.GetName());
        play.group = AudioMixer::kMaster;
    }
    play.volume = source.volume();
    play.pitch = source.pitch();
    play.loop = source.loop();
    play.startTime = Now();
    // A 2 s clip at pitch 1.25 lasts 1.6 s.
    play.length = static_cast<double>(clip->length()) / play.pitch;
    play.endTime = play.loop ? std::numeric_limits<double>::infinity() : play.startTime + play.length;

    if (device_.open) {
        if (Chunk* chunk = ChunkFor(*clip, play.pitch, voice.chunk)) {
            voice.channel = PlayOnChannel(*chunk, play.loop, voice);
            // Taking the later end keeps a copy shared by several sounds until the last one is
            // over; a loop makes it infinity.
            chunk->lastUse = std::max(chunk->lastUse, play.endTime);
        }
    }

    history_.push_back(play);
    while (history_.size() > kHistory) history_.pop_front();
    // play refers into voice, but its id is a plain integer that the move leaves intact, so it can
    // still be returned.
    voices_.push_back(std::move(voice));
    return play.id;
}

void AudioSystem::Stop(std::uint64_t id) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->play.id != id) continue;
        // The earlier time wins: a sound that ran out before this call keeps its natural end. An
        // id that is unknown or already retired changes nothing.
        it->play.endTime = std::min(it->play.endTime, Now());
        Halt(*it);
        WriteHistory(it->play);
        voices_.erase(it);
        return;
    }
}

void AudioSystem::SetVolume(std::uint64_t id, float volume) {
    for (Voice& voice : voices_)
        if (voice.play.id == id) {
            voice.volume = volume;
            ApplyVolume(voice);
            return;
        }
}

// Ends voices for two reasons. If the source object is gone, the sound is cut off now; if its time
// is up, only the channel's ownership is given up and the device plays out the tail. In both cases
// the final record reaches the history before the voice is erased.
void AudioSystem::Retire() {
    const double now = Now();
    for (auto it = voices_.begin(); it != voices_.end();) {
        const bool sourceGone = !IsAlive(it->source);
        if (!sourceGone && now < it->play.endTime) {
            ++it;
            continue;
        }
        if (sourceGone) {
            it->play.endTime = std::min(it->play.endTime, now);
            Halt(*it);
        } else if (OwnsChannel(*it)) {
            // Ran out: the device finishes the last few milliseconds on its own.
            channelOwner_[static_cast<std::size_t>(it->channel)] = 0;
        }
        WriteHistory(it->play);
        it = voices_.erase(it);
    }
    // Checking the chunks asks the device about every channel: once a second is plenty.
    if (chunks_.size() > kChunkCacheSoftLimit && now >= lastChunkSweep_ + 1.0) {
        lastChunkSweep_ = now;
        DropUnusedChunks();
    }
}

// False for silent voices, and for a voice whose channel has since been given to a newer sound.
bool AudioSystem::OwnsChannel(const Voice& voice) const {
    return voice.channel >= 0 && static_cast<std::size_t>(voice.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<std::size_t>(voice.channel)] == voice.play.id;
}

// Scales to SDL_mixer's range of 0 to 128: a voice at 0.5 in a group with gain 0.5 gives 0.25, so
// 32.
int AudioSystem::ChannelVolume(const Voice& voice) const {
    const float level = std::clamp(voice.volume, 0.0f, 1.0f) * mixer_.GroupGain(voice.play.group);
    return std::clamp(static_cast<int>(std::lround(level * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void AudioSystem::ApplyVolume(const Voice& voice) {
    if (!device_.open || !OwnsChannel(voice)) return;
    Mix_Volume(voice.channel, ChannelVolume(voice));
}

void AudioSystem::ApplyAllVolumes() {
    for (const Voice& voice : voices_) ApplyVolume(voice);
}

// Must run while the voice is still in voices_, which is why the loop below skips its own id.
// lastUse drops to now and is then raised to the latest end among the other voices sharing the
// copy: if a loop stops at 10 s while another sound runs until 12 s, it becomes 12.
void AudioSystem::Halt(Voice& voice) {
    if (device_.open && OwnsChannel(voice)) {
        Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<std::size_t>(voice.channel)] = 0;
    }
    if (auto it = chunks_.find(voice.chunk); it != chunks_.end()) {
        it->second.lastUse = Now();
        // A loop that held it may have left it marked as in use for ever.
        for (const Voice& other : voices_)
            if (other.play.id != voice.play.id && other.chunk == voice.chunk)
                it->second.lastUse = std::max(it->second.lastUse, other.play.endTime);
    }
    voice.channel = -1;
}

// Finds or builds the copy of a clip for one pitch step. Pitch 1.254 rounds to step 125, and steps
// are held within 5 to 300. The key is filled in even when null is returned; failures are not
// cached, so the next play tries again.
AudioSystem::Chunk* AudioSystem::ChunkFor(const AudioClip& clip, float pitch, std::pair<std::uint64_t, int>& key) {
    const int step = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 5, 300);
    key = {clip.serial(), step};
    if (auto it = chunks_.find(key); it != chunks_.end()) return &it->second;

    // Resample to the device rate, pitch included, by linear interpolation.
    const double ratio = static_cast<double>(clip.frequency()) * (step / 100.0) / device_.frequency;
    const std::size_t inFrames = clip.frames();
    // ratio is how many input frames one output frame advances. For 100 frames at 22050 Hz, pitch
    // 1, on a 44100 Hz device it is 0.5, giving 99 / 0.5 + 1 = 199 frames, the last landing
    // exactly on input frame 99.
    const std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>((inFrames - 1) / ratio) + 1);
    const int inChannels = clip.channels();
    const int outChannels = device_.channels;
    const std::vector<std::int16_t>& in = clip.data();
    std::vector<std::int16_t> pcm(outFrames * static_cast<std::size_t>(outChannels));
    const auto sampleAt = [&](std::size_t frame, int channel) -> double {
        return in[frame * static_cast<std::size_t>(inChannels) + static_cast<std::size_t>(channel)];
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * ratio;
        const std::size_t i0 = std::min(static_cast<std::size_t>(position), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double f = position - static_cast<double>(i0);
        for (int c = 0; c < outChannels; ++c) {
            double value;
            // Mono goes equally to every output channel, and a mono device gets the average of the
            // first two input channels. Otherwise the first two map straight across and further
            // outputs stay silent.
            if (inChannels == 1) {
                value = sampleAt(i0, 0) * (1 - f) + sampleAt(i1, 0) * f;
            } else if (outChannels == 1) {
                value = 0.5 * ((sampleAt(i0, 0) + sampleAt(i0, 1)) * (1 - f) + (sampleAt(i1, 0) + sampleAt(i1, 1)) * f);
            } else {
                const int from = std::min(c, 1);
                value = c < 2 ? sampleAt(i0, from) * (1 - f) + sampleAt(i1, from) * f : 0.0;
            }
            pcm[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        }
    }

    Chunk entry;
    const std::size_t pcmBytes = pcm.size() * sizeof(std::int16_t);
    if (device_.format == AUDIO_S16SYS) {
        entry.bytes.resize(pcmBytes);
        std::memcpy(entry.bytes.data(), pcm.data(), pcmBytes);
    } else {
        SDL_AudioCVT cvt;
        const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(outChannels), device_.frequency,
                                            device_.format, static_cast<Uint8>(outChannels), device_.frequency);
        if (built < 0) {
            Log::Warning(std::string("Audio: cannot convert sounds to the device format: ") + SDL_GetError(),
                         clip.name());
            return nullptr;
        }
        // SDL converts in place, so the buffer must have room for len_mult times the input; it is
        // cut to the real size afterwards. A build result of 0 means no conversion is needed.
        entry.bytes.resize(pcmBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(entry.bytes.data(), pcm.data(), pcmBytes);
        cvt.buf = entry.bytes.data();
        cvt.len = static_cast<int>(pcmBytes);
        if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning(std::string("Audio: cannot convert a sound to the device format: ") + SDL_GetError(),
                         clip.name());
            return nullptr;
        }
        entry.bytes.resize(built == 1 ? static_cast<std::size_t>(cvt.len_cvt) : pcmBytes);
    }
    auto [it, inserted] = chunks_.emplace(key, std::move(entry));
    Chunk& chunk = it->second;
    // Mix_QuickLoad_RAW does not copy the samples, so bytes must not be resized or freed while the
    // chunk is in use. Map entries stay where they are when others come and go, which also keeps
    // the returned pointer valid.
    chunk.chunk = Mix_QuickLoad_RAW(chunk.bytes.data(), static_cast<Uint32>(chunk.bytes.size()));
    if (!chunk.chunk) {
        Log::Warning(std::string("Audio: the device refused a sound: ") + Mix_GetError(), clip.name());
        chunks_.erase(it);
        return nullptr;
    }
    return &chunk;
}

int AudioSystem::PlayOnChannel(Chunk& chunk, bool loop, const Voice& voice) {
    // The channel is chosen here, not by SDL_mixer, so its volume is right before the first
    // sample is mixed.
    int count = Mix_AllocateChannels(-1);
    int channel = -1;
    for (int i = 0; i < count && channel < 0; ++i)
        if (!Mix_Playing(i)) channel = i;
    // With all 32 channels busy, the new sound takes channel 32 and the pool grows to 64, doubling
    // up to kMaxChannels. If the mixer grants too few, the sound stays silent.
    if (channel < 0 && count < kMaxChannels) {
        channel = count;
        count = Mix_AllocateChannels(std::min(kMaxChannels, std::max(kFirstChannels, count * 2)));
        if (channel >= count) channel = -1;
    }
    if (channel < 0) {
        Log::Warning("Audio: every channel is busy; a sound plays silently");
        return -1;
    }
    if (channelOwner_.size() < static_cast<std::size_t>(count))
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
    Mix_Volume(channel, ChannelVolume(voice));
    if (Mix_PlayChannel(channel, chunk.chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: the device could not start a sound: ") + Mix_GetError());
        return -1;
    }
    channelOwner_[static_cast<std::size_t>(channel)] = voice.play.id;
    return channel;
}

// An entry goes once its last use is over a second past and no channel is still playing it. The
// channel check matters because Retire lets tails play on. An infinite lastUse never passes the
// time test, so looping copies stay.
void AudioSystem::DropUnusedChunks() {
    const double now = Now();
    const int count = device_.open ? Mix_AllocateChannels(-1) : 0;
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool busy = !(it->second.lastUse + 1.0 < now);
        for (int c = 0; c < count && !busy; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == it->second.chunk) busy = true;
        if (busy) {
            ++it;
            continue;
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

}  // namespace Engine
