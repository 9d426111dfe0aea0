#pragma once
// A sound loaded into memory: 16-bit samples, mono or interleaved stereo, at the rate of its
// file. Clips are shared and never change once made; sources play them through the world's
// AudioSystem, which resamples them to the device (and to a source's pitch) when they start.
//
// Clips come from WAV files below the content folder ("sounds/UI_Click_1.wav"): any format
// SDL reads (8/16/24/32-bit, float, ADPCM) is turned into 16-bit, more than two channels into
// stereo. A file that is missing or cannot be decoded is a logged error and gives no clip.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace Engine {

class AudioClip {
public:
    // Shared per path until the asset cache is cleared (Assets::Clear, Assets::SetRoot).
    static std::shared_ptr<AudioClip> Load(std::string_view relativePath);
    // A clip made from samples (interleaved when stereo); tools and tests. Null, logged, for
    // an empty buffer, a rate that is not positive or a channel count other than 1 or 2.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int frequency,
                                                  int channels = 1);
    // A quiet clip of the given length; tests that only need timing.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 22050);

    // The file name without folder and extension, or the name given.
    const std::string& name() const { return name_; }
    // The path below the content folder it was loaded from; empty for a made clip.
    const std::string& path() const { return path_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    const std::vector<std::int16_t>& data() const { return data_; }
    // Unique for the run: the device keeps its converted copies by it.
    std::uint64_t serial() const { return serial_; }

    // Loudest sample and root mean square over the clip, both 0..1 of full scale.
    float PeakLevel() const;
    float RmsLevel() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip(std::string name, std::string path, std::vector<std::int16_t> data, int frequency, int channels);

    std::string name_;
    std::string path_;
    std::vector<std::int16_t> data_;
    int frequency_ = 22050;
    int channels_ = 1;
    std::size_t frames_ = 0;
    std::uint64_t serial_ = 0;
};

// In data files a clip is its path below the content folder. A path that does not load leaves
// an empty slot (the load logged why), so one bad file does not drop a whole list of clips.
void EngineJsonWrite(Json::Writer& out, const std::shared_ptr<AudioClip>& clip);
bool EngineJsonRead(const nlohmann::ordered_json& in, std::shared_ptr<AudioClip>& clip);

}  // namespace Engine
