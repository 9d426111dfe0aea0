/*
 * Reads the screen's safe area once, in Awake, converts it from pixels to fractions and sets these
 * as the rectangle's anchors. The conversion is static and touches no object state, so it can be
 * used on its own.
 */
#include "core/widgets/SafeArea.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"

namespace Game {

void SafeArea::ComputeAnchors(Engine::Rect safe, int screenWidth, int screenHeight, Engine::Vec2& minAnchor,
                              Engine::Vec2& maxAnchor) {
    // Keeps the divisions below from dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0) {
        minAnchor = {0, 0};
        maxAnchor = {1, 1};
        return;
    }
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // On a 1000 by 2000 screen, a safe area at (0, 100) measuring 1000 by 1800 gives the anchors
    // (0, 0.05) and (1, 0.95).
    minAnchor = {safe.x / w, safe.y / h};
    maxAnchor = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

void SafeArea::Awake() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    if (!_rectTransform) {
        Engine::Log::Error("Safe area: the object has no rectangle", gameObject().GetName());
        return;
    }
    _safeArea = Engine::Screen::safeArea();
    if (Engine::Screen::width() <= 0 || Engine::Screen::height() <= 0)
        Engine::Log::Warning("Safe area: the screen has no size; the whole rectangle is kept", gameObject().GetName());
    ComputeAnchors(_safeArea, Engine::Screen::width(), Engine::Screen::height(), _minAnchor, _maxAnchor);
    _rectTransform->SetAnchors(_minAnchor, _maxAnchor);
}

}  // namespace Game
