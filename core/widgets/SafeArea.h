#pragma once
// Fits a rectangle to the part of the screen not covered by notches or system bars.
#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class SafeArea : public Engine::Component {
public:
    void Awake() override;

    // Anchors (fractions of the screen) of a safe area in pixels; the whole screen when the
    // screen has no size.
    static void ComputeAnchors(Engine::Rect safeArea, int screenWidth, int screenHeight, Engine::Vec2& minAnchor,
                               Engine::Vec2& maxAnchor);

    Engine::Vec2 MinAnchor() const { return _minAnchor; }
    Engine::Vec2 MaxAnchor() const { return _maxAnchor; }

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Rect _safeArea;
    Engine::Vec2 _minAnchor;
    Engine::Vec2 _maxAnchor{1, 1};
};

}  // namespace Game
