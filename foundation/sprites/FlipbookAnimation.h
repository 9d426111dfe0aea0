#pragma once
// Plays a flipbook on whatever shows a sprite on this object (the subclasses say what). The
// per-frame step runs only while playing: it is off when created, on from Play(), and a
// flipbook that does not loop turns it off again after its last frame.
#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "foundation/sprites/FlipBook.h"

namespace Game::Utils::FlipbookAnimations {

class FlipbookAnimation : public Engine::Component {
public:
    FlipBook flipBook;
    bool loop = true;
    bool playOnCreation = true;
    double startTime = 0;  // game time at the last Play()

    void Awake() override;
    void Update() override;

    // Starts over from the first frame now.
    void Play();
    // Shows the first frame (playing or not).
    void ResetToFirstFrame();
    float Duration() const { return flipBook.Duration(); }
    // Seconds since the last Play().
    double CurrentTime() const;

protected:
    virtual void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) = 0;
    // For subclasses whose target is missing: logs once per component, not once a frame.
    void ReportMissingTarget(const char* what);

private:
    void Show(const std::shared_ptr<Engine::Sprite>& sprite);
    bool reportedMissing_ = false;
};

}  // namespace Game::Utils::FlipbookAnimations
