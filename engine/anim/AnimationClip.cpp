/*
 * Evaluates keyed tracks and turns playing time into clip time. A player maps its elapsed time
 * through LocalTime and passes the result to Sample, which finds the surrounding keys, asks the
 * later one for its ratio and blends. The JSON functions read keys leniently, and AddTrack and Key
 * build the same data in code.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace Engine {

// A curve with keys takes precedence over the ease.
float ClipKey::Ratio(float t) const {
    if (!curve.keys.empty()) return curve.Evaluate(t);
    return Evaluate(ease, t);
}

void EngineJsonWrite(Json::Writer& out, const ClipKey& key) {
    out.BeginObject();
    out.Member("time", key.time);
    out.Member("value", key.value);
    out.Member("ease", std::string(EaseName(key.ease)));
    if (!key.curve.keys.empty()) out.Member("curve", key.curve);
    out.EndObject();
}

bool EngineJsonRead(const nlohmann::ordered_json& in, ClipKey& key) {
    if (!in.is_object()) return false;
    // Reading goes into a copy of the caller's key, so absent members keep what they held. A bad
    // member costs a warning, not the whole key; only JSON that is not an object is refused.
    ClipKey read = key;
    if (auto it = in.find("time"); it != in.end() && !Json::FromValue(*it, read.time))
        Log::Warning("A clip key's time is not a number; it stays " + std::to_string(read.time));
    if (auto it = in.find("value"); it != in.end() && !Json::FromValue(*it, read.value))
        Log::Warning(std::string("A clip key's value is not ") + AnimatedValue::kJsonExpected);
    if (auto it = in.find("ease"); it != in.end()) {
        const auto ease = it->is_string() ? EaseFromName(it->get<std::string>()) : std::nullopt;
        if (ease) {
            read.ease = *ease;
        } else {
            Log::Warning("A clip key names an ease we do not know: " + it->dump() + "; it stays linear");
            read.ease = Ease::Linear;
        }
    }
    if (auto it = in.find("curve"); it != in.end() && !Json::FromValue(*it, read.curve))
        Log::Warning("A clip key's curve is not a curve; the key keeps its ease");
    key = std::move(read);
    return true;
}

AnimatedValue AnimationTrack::Sample(float time, const AnimatedValue& first) const {
    if (keys.empty()) return first;
    // The first key later than time; keys at the same time switch at once.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& k) { return t < k.time; });
    // Covers a time before the first key, so the decrement of the index below cannot underflow.
    if (next == keys.begin()) return first;
    if (next == keys.end()) return keys.size() == 1 ? first : keys.back().value;
    const auto index = static_cast<std::size_t>(next - keys.begin());
    const ClipKey& from = keys[index - 1];
    const AnimatedValue& fromValue = index == 1 ? first : from.value;
    if (fromValue.kind == AnimatedValueKind::Object) return fromValue;
    const float span = next->time - from.time;
    // With keys at 0 and 0.3, time 0.15 gives a time ratio of 0.5, which the later key's ease or
    // curve reshapes. The guard avoids dividing by a span that is not positive.
    const float ratio = span > 0 ? next->Ratio((time - from.time) / span) : 1.0f;
    return Blend(fromValue, next->value, ratio);
}

float AnimationClip::Length() const {
    // A zero, negative or non-finite length falls back to the latest finite key time over all
    // tracks, or 0 when there is none.
    if (length > 0 && std::isfinite(length)) return length;
    float end = 0;
    for (const auto& track : tracks)
        for (const auto& key : track.keys)
            if (std::isfinite(key.time)) end = std::max(end, key.time);
    return end;
}

float AnimationClip::LocalTime(double played) const {
    const double len = Length();
    // Written as a negated comparison so that NaN also ends up at 0.
    if (!(played > 0)) return 0;
    if (!(len > 0)) return 0;
    // With length 2 and 5 seconds played, a loop gives 1 and a plain clip gives 2. A loop played
    // for exactly 2 is back at 0, so it never reports its end time.
    if (loop) return static_cast<float>(std::fmod(played, len));
    return static_cast<float>(std::min(played, len));
}

AnimationTrack& AnimationClip::AddTrack(std::string path, std::string property, bool fromCurrent) {
    // The returned reference points into the vector, so another AddTrack may invalidate it; finish
    // filling one track before adding the next.
    AnimationTrack& track = tracks.emplace_back();
    track.path = std::move(path);
    track.property = std::move(property);
    track.fromCurrent = fromCurrent;
    return track;
}

ClipKey Key(float time, AnimatedValue value, Ease ease) {
    ClipKey key;
    key.time = time;
    key.value = std::move(value);
    key.ease = ease;
    return key;
}

}  // namespace Engine
