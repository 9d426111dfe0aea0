/*
 * Picks the clip and the pitch for a play of one sound id. NextClip keeps its place in
 * currentClipIndex, which holds the index to try next in the two sequential orders but the index
 * just drawn in Random order.
 */
#include "core/audio/AudioSettings.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Game::Audio {

// Sorting the bounds lets a range entered backwards work: 1.2 and 0.8 still draw between 0.8 and
// 1.2.
float AudioSettings::Pitch() const {
    return Engine::Random::Range(std::min(minRandomPitch, maxRandomPitch), std::max(minRandomPitch, maxRandomPitch));
}

std::shared_ptr<Engine::AudioClip> AudioSettings::NextClip() {
    const auto count = static_cast<std::int32_t>(clips.size());
    if (count == 0) {
        Engine::Log::Error("Audio " + id + " has no AudioClips to play");
        return nullptr;
    }
    std::int32_t index = 0;
    switch (playOrder) {
        case AudioClipPlayOrder::Random:
            index = Engine::Random::Range(0, count);
            currentClipIndex = index;
            break;
        case AudioClipPlayOrder::FirstToLast:
            index = currentClipIndex;
            // Below 0 only when the order was switched at run time; start again from the first.
            if (index >= count || index < 0) index = 0;
            // This may store count itself, which the check above wraps on the next call: three
            // clips give 0, 1, 2, 0.
            currentClipIndex = index + 1;
            break;
        case AudioClipPlayOrder::LastToFirst:
            index = currentClipIndex;
            // Three clips starting from index 0 give 0, 2, 1, 0: the first call stores -1, which
            // becomes 2 here.
            if (index < 0 || index >= count) index = count - 1;
            currentClipIndex = index - 1;
            break;
        default:
            index = 0;
            break;
    }
    const std::shared_ptr<Engine::AudioClip>& clip = clips[static_cast<std::size_t>(index)];
    if (!clip) Engine::Log::Error("Audio " + id + " has missing AudioClips");
    return clip;
}

void AudioSettings::RefreshValues_Editor() {
    if (!id.empty()) return;
    volume = 1;
    minRandomPitch = 1;
    maxRandomPitch = 1;
    if (!clips.empty() && clips.front()) id = clips.front()->name();
}

}  // namespace Game::Audio
