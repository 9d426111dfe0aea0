/*
 * Each frame the logo's unscaled width and the counter's right edge are measured in one space, and
 * the scale that fits between them is applied when it changes.
 */
#include "meta/zonemap/MainMenuLogoFit.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Game::UI::MainMenu {

float MainMenuLogoFit::ScaleFor(float centreX, float width, float neighbourRight, float gap) {
    if (width <= 0) return 1;
    const float half = centreX - neighbourRight - gap;
    // Centre 500, width 580, neighbour 240 and gap 12 leave 248 on the left, so the scale is 496 /
    // 580, about 0.86.
    return std::clamp(2 * half / width, 0.1f, 1.0f);
}

void MainMenuLogoFit::Fit() {
    const auto* own = GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* left = counter.Get();
    if (!own || !left) return;
    // Screen pixels for both; the logo's own width without the scale it has now.
    const float current = transform().localScale().x;
    // The scale is divided out below, so zero cannot be used.
    if (current <= 0) return;
    const Engine::Rect logo = own->WorldRect(), beside = left->WorldRect();
    const float pixelsPerUnit = logo.width / (own->size().x * current);
    const float scale = ScaleFor(logo.x + logo.width / 2, logo.width / current, beside.x + beside.width,
                                 gap * pixelsPerUnit);
    if (scale != current) transform().SetLocalScale({scale, scale, 1});
}

}  // namespace Game::UI::MainMenu
