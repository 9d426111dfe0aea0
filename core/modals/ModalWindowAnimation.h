#pragma once
// The show and hide every window plays on its root's animator, driven by the bool "Visible":
// the root's canvas group fades in over 0.2 s (out-quad) while the panel ("Popup") pops from
// 0.85 to full size over 0.3 s (out-back); hiding fades out over 0.25 s while the panel
// shrinks to 0.9 (in-cubic), both from wherever the show had got to.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace Game {

struct ModalWindowAnimation {
    static constexpr const char* kVisibleParameter = "Visible";
    static constexpr const char* kPanelPath = "Popup";

    // States "Hidden" (the default, keys nothing), "Show" and "Hide". Built once and shared.
    static std::shared_ptr<const Engine::AnimatorController> Controller();
};

}  // namespace Game
