#pragma once
// The menu's logo on narrow screens: it stands in the middle of the top edge with the
// objective counter at its left, and an upright phone taller than 9:16 leaves less room
// between them than the logo takes. The logo is scaled down (never up, about its own centre)
// until it keeps `gap` canvas units clear of the counter.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::MainMenu {

class MainMenuLogoFit : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> counter;
    float gap = 12;

    void Start() override { Fit(); }
    void Update() override { Fit(); }

    // The scale that keeps a logo of `width` centred at `centreX` clear of a neighbour ending
    // at `neighbourRight` (all in one space); 1 when it fits as it is.
    static float ScaleFor(float centreX, float width, float neighbourRight, float gap);

private:
    void Fit();
};

}  // namespace Game::UI::MainMenu
