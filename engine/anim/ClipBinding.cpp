/*
 * Ties each track of a clip to the object it drives when constructed, so playing needs no search
 * by path or property name. A track that cannot be tied is logged and left out while the others
 * still play. Begin then reads starting values from the objects for tracks that ask for it, and
 * Apply writes the values for a clip time, passing over holders that are gone.
 */
#include "engine/anim/ClipBinding.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"

namespace Engine {

// Takes one name per turn, going down from root. An empty path is root itself, and empty parts are
// skipped, so "Body//Arm" equals "Body/Arm". Among children of the same name the first is taken,
// with no return to a later one if the rest of the path fails. Null if a name is not found.
GameObject* FindByPath(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        GameObject* found = nullptr;
        for (const auto& child : at->children())
            if (child->GetName() == name) {
                found = child.get();
                break;
            }
        if (!found) return nullptr;
        at = found;
    }
    return at;
}

namespace {

std::string Describe(const AnimationTrack& track) {
    return "'" + track.property + "' at path '" + track.path + "'";
}

}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root) : clip_(std::move(clip)) {
    if (!clip_) return;
    const std::string& context = root.GetName();
    for (const AnimationTrack& track : clip_->tracks) {
        // The front() calls below need at least one key.
        if (track.keys.empty()) continue;
        const AnimatedProperty* property = AnimatedProperties::Find(track.property);
        if (!property) {
            Log::Error("Animation: no animated property is named '" + track.property + "'", context);
            continue;
        }
        GameObject* target = FindByPath(root, track.path);
        if (!target) {
            Log::Error("Animation: no object at path '" + track.path + "' for " + Describe(track), context);
            continue;
        }
        Object* holder = property->find ? property->find(*target) : nullptr;
        if (!holder) {
            Log::Error("Animation: the object has nothing to take " + Describe(track), context);
            continue;
        }
        // Checked once here for all keys, so Apply can hand values to the property without looking
        // at their kind.
        const bool kindsFit = std::all_of(track.keys.begin(), track.keys.end(),
                                          [&](const ClipKey& k) { return k.value.kind == property->kind; });
        if (!kindsFit) {
            Log::Error("Animation: the keys of " + Describe(track) + " are not all " +
                           std::string(AnimatedValueKindName(property->kind)),
                       context);
            continue;
        }
        Bound bound;
        // Points into the clip, which clip_ keeps alive as long as this binding.
        bound.track = &track;
        bound.property = property;
        bound.holder = holder;
        if (property->kind == AnimatedValueKind::Object) {
            bool resolved = true;
            for (const ClipKey& k : track.keys) {
                AnimatedValue v = k.value;
                // Only a key with a name but no object yet needs resolving. One with neither is
                // kept as it is, as an empty value.
                if (!v.object && !v.name.empty() && !(property->resolve && property->resolve(v))) {
                    Log::Error("Animation: '" + v.name + "' cannot be found for " + Describe(track), context);
                    resolved = false;
                    break;
                }
                // One entry for each key, in the same order, because Apply uses a key's index to
                // pick from this list.
                bound.objects.push_back(std::move(v));
            }
            if (!resolved) continue;
        }
        // Stands in for the first key's value in Apply, and Begin may replace it.
        bound.first = property->kind == AnimatedValueKind::Object ? bound.objects.front() : track.keys.front().value;
        tracks_.push_back(std::move(bound));
    }
}

void ClipBinding::Begin() {
    for (Bound& b : tracks_) {
        if (!b.track->fromCurrent || !b.property->get) continue;
        if (Object* holder = b.holder.Get()) {
            AnimatedValue now = b.property->get(*holder);
            // A value of another kind is dropped, and the track keeps the start it had.
            if (now.kind == b.property->kind) b.first = std::move(now);
        }
    }
}

void ClipBinding::Apply(float time) {
    for (const Bound& b : tracks_) {
        Object* holder = b.holder.Get();
        if (!holder || !b.property->set) continue;
        if (b.property->kind == AnimatedValueKind::Object) {
            // The last key at or before time; before the first key the first one holds.
            const auto& keys = b.track->keys;
            auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                         [](float t, const ClipKey& k) { return t < k.time; });
            // Relies on keys sorted by time. With keys at 0, 1 and 2, time 1 and time 1.5 both
            // find the key at 2 as next and so give index 1.
            const std::size_t index = next == keys.begin() ? 0 : static_cast<std::size_t>(next - keys.begin()) - 1;
            // Index 0 uses b.first, so a start read by Begin holds until the second key.
            b.property->set(*holder, index == 0 ? b.first : b.objects[index]);
        } else {
            b.property->set(*holder, b.track->Sample(time, b.first));
        }
    }
}

}  // namespace Engine
