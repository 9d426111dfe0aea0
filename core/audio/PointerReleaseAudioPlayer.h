#pragma once
// Plays "UI_Click" whenever a pointer press on its UI element is released.
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Game::Audio {

class PointerReleaseAudioPlayer : public Engine::Component, public Engine::IPointerUpHandler {
public:
    void OnPointerUp(Engine::PointerEventData& data) override;
};

}  // namespace Game::Audio
