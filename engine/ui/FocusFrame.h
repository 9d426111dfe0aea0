#pragma once
// The outline that shows which control has keyboard or gamepad focus. It follows the selected
// control while focus was last moved with keys or a gamepad, and hides when a pointer takes
// over or nothing reachable is selected: a player with a mouse sees hover, a player with a
// keyboard or a pad sees the frame. Drawn on its own overlay canvas above every other one,
// made in the current scene when first needed (and again after a scene change).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/GameObject.h"

namespace Engine {

class RectTransform;

class FocusFrame {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr float kThickness = 4;  // pixels of the bright line
    static constexpr float kGap = 3;        // pixels between the control and the line

    // Places the frame around `target` (null hides it).
    void Follow(const GameObject* target);

    // The frame's root while it exists (tests read where it stands).
    GameObject* root() const { return root_.Get(); }
    // The screen rectangle the frame encloses when shown.
    Rect framed() const { return framed_; }
    bool shown() const;

private:
    void Build();
    void Place(Rect around);

    Ref<GameObject> root_;
    Ref<RectTransform> bars_[8];  // a dark outer line and a bright inner one, four sides each
    Rect framed_{};
};

}  // namespace Engine
