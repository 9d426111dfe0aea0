#pragma once
// A clip tied to the objects it drives below one root: each track's path and property looked
// up once, so applying the clip each frame is only setting values. What cannot be tied (no
// child at the path, a property nobody registered, an object without the property, keys of
// the wrong kind, an object key whose name leads nowhere) is logged once when the clip is
// bound, and that track is left out. Objects that go away later are skipped silently.
#include <memory>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/base/Ref.h"

namespace Engine {

class GameObject;

class ClipBinding {
public:
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject& root);

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    // The clip starts now: tracks that carry on from the current value read it.
    void Begin();
    // Sets every bound property to its value at time (seconds into the clip).
    void Apply(float time);
    std::size_t BoundTrackCount() const { return tracks_.size(); }

private:
    struct Bound {
        const AnimationTrack* track = nullptr;
        const AnimatedProperty* property = nullptr;
        Ref<Object> holder;
        AnimatedValue first;                // what stands in for the first key
        std::vector<AnimatedValue> objects;  // object tracks: the keys' objects, resolved
    };

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Bound> tracks_;
};

// The object at path below root ("" or "/" is root); null when a name is missing.
GameObject* FindByPath(GameObject& root, std::string_view path);

}  // namespace Engine
