#pragma once
// The mixer of a world: named groups that sounds are routed through, each with a level in
// decibels, and exposed parameters that set those levels by name:
//
//     Master                 (0 dB)
//     +-- Music              "MusicVolume"
//     +-- Effects            "EffectsVolume"
//
// A sound's loudness is its source volume times the gains of its group and of every group
// above it. Levels are clamped to [-80, +20] dB; -80 dB is silence (a gain of exactly 0), and
// NaN reads as -80, so a volume setting of 0 (whose logarithm has no finite value) is silence.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr const char* kMaster = "Master";
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kEffects = "Effects";

    AudioMixer();

    // Sets an exposed parameter; false (logged) for a name the mixer does not expose.
    bool SetFloat(std::string_view name, float decibels);
    // The parameter's level in decibels; false (value untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;
    std::vector<std::string> ExposedParameters() const;

    bool HasGroup(std::string_view group) const;
    std::vector<std::string> GroupNames() const;
    // The group's own level; an unknown group answers 0 dB.
    float GroupDecibels(std::string_view group) const;
    // Linear gain of the group with everything above it; an unknown group is heard as Master.
    float GroupGain(std::string_view group) const;

    // 20 x log10(volume): 1 is 0 dB, 0.5 about -6.02 dB; 0, negative and NaN give -80 dB.
    static float LinearToDecibels(float volume);
    // 10^(dB / 20), with -80 dB and below (and NaN) exactly 0.
    static float DecibelsToLinear(float decibels);
    static float ClampDecibels(float decibels);

    // Called after any level changed (the audio system re-applies the volumes of what plays).
    void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

private:
    struct Group {
        std::string name;
        int parent = -1;
        float decibels = 0;
    };
    struct Parameter {
        std::string name;
        int group = 0;
    };
    int FindGroup(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
    std::function<void()> onChanged_;
};

}  // namespace Engine
