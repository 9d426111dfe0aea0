#pragma once
// Plays one clip at a time on its object, from a given time, and reports the end of a clip
// that does not loop (onClipEnded, raised once per play, after the clip's last pose is set).
// A looping clip plays until it is stopped or replaced and never ends. Playing another clip,
// or the same one again, starts it afresh; a handler of onClipEnded may do so.
//
// Stepped in the world's animation phase like the animators; a disabled player holds its
// pose and carries on from there when enabled again.
#include <memory>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"
#include "engine/base/Event.h"
#include "engine/object/Component.h"

namespace Engine {

class ClipPlayer : public Component, public AnimationSystem::Client {
public:
    AnimationTime timeMode = AnimationTime::Scaled;
    Event<> onClipEnded;

    ClipPlayer() = default;
    // A copy (made with its template) plays nothing until asked.
    ClipPlayer(const ClipPlayer& other);

    // fromTime: seconds into the clip. A null clip stops the player.
    void Play(std::shared_ptr<const AnimationClip> clip, float fromTime = 0);
    // Stays where it is; no end is reported.
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    // Seconds into the current clip (wrapped for a looping one).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void StepAnimation(const Clock& clock) override;

private:
    ClipBinding& BindingFor(const std::shared_ptr<const AnimationClip>& clip);

    std::shared_ptr<const AnimationClip> clip_;
    ClipBinding* binding_ = nullptr;
    // One binding per clip played, so a clip's lookups (and their complaints) happen once.
    std::vector<std::unique_ptr<ClipBinding>> bindings_;
    double played_ = 0;
    bool playing_ = false;
};

}  // namespace Engine
