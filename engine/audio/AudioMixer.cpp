/*
 * Keeps a small tree of volume groups and works out how loudly each is heard. SetFloat finds a
 * group through a parameter name, stores a clamped level and fires the callback; GroupGain
 * multiplies the levels from a group up to the root. Levels stay in decibels until a gain is asked
 * for.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace Engine {

AudioMixer::AudioMixer() {
    // Parents and parameter targets are positions in this list, so reordering it means renumbering
    // both. The parent of -1 ends the upward walk.
    groups_ = {{kMaster, -1, 0}, {kMusic, 0, 0}, {kEffects, 0, 0}};
    parameters_ = {{"MusicVolume", 1}, {"EffectsVolume", 2}};
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* parameter = FindParameter(name);
    if (!parameter) {
        Log::Error("Audio: the mixer exposes no parameter named '" + std::string(name) + "'");
        return false;
    }
    groups_[static_cast<std::size_t>(parameter->group)].decibels = ClampDecibels(decibels);
    // Fired after the level is stored, so a listener asking for GroupGain gets the new value.
    if (onChanged_) onChanged_();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* parameter = FindParameter(name);
    if (!parameter) return false;
    decibels = groups_[static_cast<std::size_t>(parameter->group)].decibels;
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const Parameter& p : parameters_) names.push_back(p.name);
    return names;
}

bool AudioMixer::HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const Group& g : groups_) names.push_back(g.name);
    return names;
}

float AudioMixer::GroupDecibels(std::string_view group) const {
    const int index = FindGroup(group);
    return index < 0 ? 0.0f : groups_[static_cast<std::size_t>(index)].decibels;
}

float AudioMixer::GroupGain(std::string_view group) const {
    int index = FindGroup(group);
    if (index < 0) index = 0;
    float gain = 1;
    // Music at -20 dB under Master at 0 dB gives 0.1 x 1 = 0.1; a single group at -80 dB makes the
    // product 0.
    for (; index >= 0; index = groups_[static_cast<std::size_t>(index)].parent)
        gain *= DecibelsToLinear(groups_[static_cast<std::size_t>(index)].decibels);
    return gain;
}

float AudioMixer::LinearToDecibels(float volume) {
    if (!(volume > 0)) return kMinDecibels;  // 0, negative, NaN
    return ClampDecibels(20.0f * std::log10(volume));
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // Without this cut -80 dB would give 0.0001 instead of silence. The negated test also catches
    // NaN.
    if (!(decibels > kMinDecibels)) return 0;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::ClampDecibels(float decibels) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(decibels)) return kMinDecibels;
    return std::clamp(decibels, kMinDecibels, kMaxDecibels);
}

}  // namespace Engine
