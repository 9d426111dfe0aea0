#pragma once
// A clip: tracks of keyed values over time, each on a child found by its path below the
// animated object ("visuals/body"; "" is the object itself) and a property registered in
// AnimatedProperties ("Transform.localScale", "SpriteRenderer.sprite").
//
// Between two keys a number, vector or colour moves from the earlier value to the later one
// along the later key's ease, or along its curve when it has keys (the curve maps the time
// ratio 0..1 to the value ratio, as a tween's curve does). Objects (sprites) switch at their
// keys. Before the first key a track holds the first value, after the last one the last.
//
// A clip is shared by whatever plays it and must not change once it has been played (players
// keep their place in its tracks).
//
// Clips are records and data assets ("data/AnimationClip/<name>.json"):
//   {"length": 0.3, "loop": false, "tracks": [
//     {"path": "Popup", "property": "Transform.localScale", "keys": [
//       {"time": 0, "value": {"x": 0.85, "y": 0.85, "z": 1}},
//       {"time": 0.3, "value": {"x": 1, "y": 1, "z": 1}, "ease": "OutBack"}]}]}
#include <string>
#include <vector>

#include "engine/anim/AnimatedValue.h"
#include "engine/base/Reflect.h"
#include "engine/data/Json.h"
#include "engine/time/Curve.h"
#include "engine/time/Easing.h"

namespace Engine {

struct ClipKey {
    static constexpr const char* kJsonExpected = "a key {time, value, ease, curve}";

    float time = 0;
    AnimatedValue value;
    Ease ease = Ease::Linear;  // of the stretch that arrives at this key
    AnimationCurve curve;      // used instead of ease when it has keys

    // The value ratio at time ratio t of the stretch arriving here.
    float Ratio(float t) const;
};

// JSON: the ease by name ("OutBack"); an unknown name keeps the ease linear, with a warning.
void EngineJsonWrite(Json::Writer& out, const ClipKey& key);
bool EngineJsonRead(const nlohmann::ordered_json& in, ClipKey& key);

struct AnimationTrack {
    std::string path;      // child names joined by "/" below the animated object
    std::string property;  // a name registered in AnimatedProperties
    // The first key takes the property's value at the moment the clip starts, so the clip
    // carries on from wherever the property stands (a hide that follows a half-done show).
    bool fromCurrent = false;
    std::vector<ClipKey> keys;  // in ascending time
    ENGINE_FIELDS(AnimationTrack, path, property, fromCurrent, keys)

    // The value at time (seconds into the clip); first is what stands in for the first key.
    AnimatedValue Sample(float time, const AnimatedValue& first) const;
    AnimatedValue Sample(float time) const { return keys.empty() ? AnimatedValue{} : Sample(time, keys.front().value); }
};

struct AnimationClip {
    static constexpr const char* kAssetKind = "AnimationClip";

    float length = 0;   // seconds; 0 = the time of the last key of any track
    bool loop = false;  // a looping clip starts over at its end and never ends
    std::vector<AnimationTrack> tracks;
    ENGINE_FIELDS(AnimationClip, length, loop, tracks)

    float Length() const;
    // Seconds into the clip for time played: wrapped when looping, held at the end otherwise.
    float LocalTime(double played) const;

    // Building in code.
    AnimationTrack& AddTrack(std::string path, std::string property, bool fromCurrent = false);
};

// Building keys in code: Key(0.3f, AnimatedValue::Vector({1, 1, 1}), Ease::OutBack).
ClipKey Key(float time, AnimatedValue value, Ease ease = Ease::Linear);

}  // namespace Engine
