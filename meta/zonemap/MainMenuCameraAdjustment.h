#pragma once
// A zone camera for narrow screens: below an aspect of 1.4 (4:3, portrait) the map would be
// cut at the sides, so the camera sees more (orthographic size 8). Wider screens keep the
// authored size.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/VirtualCamera.h"

namespace Game::UI::MainMenu {

class MainMenuCameraAdjustment : public Engine::Component {
public:
    static constexpr float kNarrowAspect = 1.4f;
    static constexpr float kNarrowSize = 8;

    Engine::Ref<Engine::VirtualCamera> vcam;  // on its own object
    float originalSize = 0;  // the camera's size when created

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Game::UI::MainMenu
