#pragma once
// A zone camera for narrow screens: below an aspect of 1.4 (4:3, portrait) the map would be
// cut at the sides, so the camera sees more (orthographic size 8, and on screens taller than
// 9:16 as much as keeps kNarrowWidth world units across). Wider screens keep the authored size.
// Followed while the zone shows, so a resized window or a turned phone gets its size at once.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/VirtualCamera.h"

namespace Game::UI::MainMenu {

class MainMenuCameraAdjustment : public Engine::Component {
public:
    static constexpr float kNarrowAspect = 1.4f;
    static constexpr float kNarrowSize = 8;
    static constexpr float kNarrowWidth = 9;  // what a 9:16 screen sees across at size 8

    Engine::Ref<Engine::VirtualCamera> vcam;  // on its own object
    float originalSize = 0;  // the camera's size when created

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The size the camera takes on a screen of this aspect (width / height).
    float SizeFor(float aspect) const;

private:
    void Apply();
};

}  // namespace Game::UI::MainMenu
