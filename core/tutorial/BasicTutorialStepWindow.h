#pragma once
// The tutorial step's display through the game's tutorial bubble window: sits on the window's
// own object (so it goes when the window destroys itself after closing) and relays its show
// and hide.
#include "core/modals/BasicTutorialModalWindow.h"
#include "core/tutorial/TutorialStepWindow.h"
#include "engine/base/Ref.h"

namespace Game {

class BasicTutorialStepWindow : public TutorialStepWindow {
public:
    Engine::Ref<BasicTutorialModalWindow> window;

    void Open(const TutorialWindowSettings& settings) override;
    void Close() override;
    bool IsOpen() const override;

    // A fresh bubble with this relay on it; null (logged) without the window's template.
    static TutorialStepWindow* CreateWithModalWindow();
};

}  // namespace Game
