/*
 * Turns WAV files or caller-made samples into clips that do not change afterwards. Load looks in a
 * cache keyed by path, resolves the path through Assets, decodes the file with SDL and keeps the
 * result, while FromSamples and Silent bypass the cache. Both routes end in the private
 * constructor, which gives each clip its own serial number. The cache follows the asset generation
 * and is emptied by the first Load that sees a new one.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {

// Starts at 1, so no clip is numbered 0, the default of the member.
std::atomic<std::uint64_t> g_nextSerial{1};

// Holds strong references: a loaded clip stays in memory until the generation changes, even when
// nothing plays it.
struct ClipCache {
    std::uint64_t generation = 0;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// The whole WAV turned into 16-bit samples with one or two channels, at the file's own rate.
bool Decode(const std::string& file, std::vector<std::int16_t>& out, int& frequency, int& channels,
            std::string& problem) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wavFormat, &buffer, &length)) {
        problem = SDL_GetError();
        return false;
    }
    frequency = wavFormat.freq;
    channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The same rate is given for source and target, so only the sample format and channel count
    // change here.
    const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(channels), wavFormat.freq);
    if (built < 0 || wavFormat.freq <= 0) {
        problem = std::string("unsupported sample format: ") + SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate stage. Going from
    // 8-bit to 16-bit at least doubles the data: 1000 bytes need 2000 or more.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t bytes = length;
    // SDL answers 1 when a conversion is needed and 0 when the samples already have the wanted
    // form; in that case the copied bytes are used as they are.
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            problem = std::string("could not convert the samples: ") + SDL_GetError();
            return false;
        }
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    // A stereo frame is 4 bytes, so 4102 bytes are cut to 4100, which makes 2050 samples or 1025
    // frames.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    bytes -= bytes % frameBytes;  // a torn last frame is dropped
    out.resize(bytes / sizeof(std::int16_t));
    if (bytes > 0) std::memcpy(out.data(), work.data(), bytes);
    return true;
}

}  // namespace

// Channels must be 1 or 2, as both callers ensure, because it is a divisor. The frame count reads
// the member data_, not the moved-from parameter, so data_ must stay declared before frames_.
AudioClip::AudioClip(std::string name, std::string path, std::vector<std::int16_t> data, int frequency, int channels)
    : name_(std::move(name)),
      path_(std::move(path)),
      data_(std::move(data)),
      frequency_(frequency),
      channels_(channels),
      frames_(data_.size() / static_cast<std::size_t>(channels)),
      serial_(g_nextSerial++) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view relativePath) {
    ClipCache& cache = Cache();
    // Comes before the lookup so that clips of an older generation are not returned. Holders of an
    // old clip keep it; the next Load of its path makes a new one with a new serial.
    if (cache.generation != Assets::Generation()) {
        cache.clips.clear();
        cache.generation = Assets::Generation();
    }
    if (auto it = cache.clips.find(relativePath); it != cache.clips.end()) return it->second;

    const std::string path(relativePath);
    const std::string file = Assets::PathOf(relativePath);
    // Each failure from here on returns before the cache is filled, so a bad path is tried and
    // logged again at every Load.
    if (file.empty()) {
        Log::Error("Audio: the sound path '" + path + "' is refused");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(file)) {
        Log::Error("Audio: there is no sound file at " + file);
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    int frequency = 0, channels = 1;
    std::string problem;
    if (!Decode(file, samples, frequency, channels, problem)) {
        Log::Error("Audio: could not read the sound " + file + ": " + problem);
        return nullptr;
    }
    if (samples.empty()) {
        Log::Error("Audio: the sound " + file + " holds no samples");
        return nullptr;
    }
    const std::string name = std::filesystem::path(path).stem().string();
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, path, std::move(samples), frequency, channels));
    cache.clips.emplace(path, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int frequency,
                                                  int channels) {
    // The channel count is tested before the remainder, so 0 never reaches the division. Five
    // samples in stereo leave a remainder of 1 and are refused.
    if (samples.empty() || frequency <= 0 || (channels != 1 && channels != 2) ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("Audio: a clip needs samples, a positive rate and whole frames of one or two channels", name);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, std::move(samples), frequency, channels));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int frequency) {
    // At least one frame is made, even for a zero or negative time, because FromSamples refuses an
    // empty buffer. At 22050 Hz, 0.5 s gives 11025 frames.
    const auto frames = static_cast<std::size_t>(std::max(1.0, std::round(static_cast<double>(seconds) * frequency)));
    return FromSamples(std::move(name), std::vector<std::int16_t>(frames, 0), frequency, 1);
}

float AudioClip::PeakLevel() const {
    int peak = 0;
    // Widened to int because -32768 has no positive counterpart in 16 bits; it gives a peak of
    // exactly 1.
    for (std::int16_t s : data_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::RmsLevel() const {
    if (data_.empty()) return 0;
    double sum = 0;
    // Summed in double: a full-scale sample squared is about 1.07 billion, so two of them would
    // overflow a 32-bit int.
    for (std::int16_t s : data_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())) / 32768.0);
}

// A clip made from samples has no path, so it is written as an empty string and reads back as no
// clip.
void EngineJsonWrite(Json::Writer& out, const std::shared_ptr<AudioClip>& clip) {
    out.String(clip ? clip->path() : std::string());
}

bool EngineJsonRead(const nlohmann::ordered_json& in, std::shared_ptr<AudioClip>& clip) {
    if (!in.is_string()) return false;
    const auto& path = in.get_ref<const std::string&>();
    clip = path.empty() ? nullptr : AudioClip::Load(path);
    return true;
}

}  // namespace Engine
