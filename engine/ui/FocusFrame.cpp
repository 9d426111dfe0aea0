/*
 * Builds and positions eight thin Image bars that outline a control. Follow is the entry point: it
 * hides the root when the target is null or has no RectTransform, otherwise builds the bars if
 * they are missing, activates the root and hands the target's screen rectangle to Place. Nothing
 * here tracks the target between calls, so Follow has to be called again whenever the control
 * moves or resizes.
 */
#include "engine/ui/FocusFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

constexpr Color kBright(1.0f, 0.78f, 0.12f, 1);
constexpr Color kDark(0.10f, 0.12f, 0.20f, 0.85f);
constexpr float kOutline = 2;  // pixels of dark line outside the bright one, for contrast on light art

// The screen rectangle of a UI element, through its canvas's camera when it has one.
Rect ScreenRect(const RectTransform& rt) {
    const Rect world = rt.WorldRect();
    const Canvas* canvas = rt.rootCanvas();
    const Camera* cam = canvas ? canvas->DrawingCamera() : nullptr;
    // With no drawing camera the world rectangle is used directly as screen pixels.
    if (!cam) return world;
    const float z = rt.gameObject().transform().position().z;
    const Vec2 a = cam->WorldToScreenPoint({world.x, world.y, z}).xy();
    const Vec2 b = cam->WorldToScreenPoint({world.x + world.width, world.y + world.height, z}).xy();
    // Projection may swap the two corners, so min and abs keep the position at the lower corner
    // and the size non-negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

bool FocusFrame::shown() const {
    const GameObject* root = root_.Get();
    return root && root->activeSelf();
}

void FocusFrame::Build() {
    GameObject* root = GameObject::Create("Focus Frame");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    // Bars 0 to 3 are dark and 4 to 7 bright; Place relies on this split and on the side order
    // within each four.
    for (int i = 0; i < 8; ++i) {
        GameObject* bar = GameObject::Create(i < 4 ? "Outline" : "Line", &root->transform());
        auto* rt = bar->AddComponent<RectTransform>();
        // Both anchors sit on the parent's origin corner, so the offsets Place writes act as plain
        // screen pixels.
        rt->SetAnchors({0, 0}, {0, 0});
        auto* image = bar->AddComponent<Image>();
        image->SetColor(i < 4 ? kDark : kBright);
        image->SetRaycastTarget(false);  // the frame never takes a click
        bars_[i] = rt;
    }
    root_ = root;
}

void FocusFrame::Place(Rect r) {
    framed_ = r;
    // Side bars as (min, max) in screen pixels around r, grown by `out` and `width` thick.
    auto side = [](RectTransform* rt, Rect r, float out, float width, int which) {
        if (!rt) return;
        const float x0 = r.x - out - width, y0 = r.y - out - width;
        const float x1 = r.x + r.width + out + width, y1 = r.y + r.height + out + width;
        Vec2 lo, hi;
        switch (which) {
            case 0: lo = {x0, y0}; hi = {x1, y0 + width}; break;  // bottom
            case 1: lo = {x0, y1 - width}; hi = {x1, y1}; break;  // top
            case 2: lo = {x0, y0}; hi = {x0 + width, y1}; break;  // left
            default: lo = {x1 - width, y0}; hi = {x1, y1}; break;  // right
        }
        rt->SetOffsetMin(lo);
        rt->SetOffsetMax(hi);
    };
    // The dark ring starts where the bright one ends. For a control whose left edge is at x = 100,
    // the bright bar spans 93 to 97 and the dark one 91 to 93.
    for (int i = 0; i < 4; ++i) side(bars_[i].Get(), r, kGap + kThickness, kOutline, i);
    for (int i = 0; i < 4; ++i) side(bars_[4 + i].Get(), r, kGap, kThickness, i);
}

void FocusFrame::Follow(const GameObject* target) {
    const RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        if (GameObject* root = root_.Get()) root->SetActive(false);
        return;
    }
    if (!root_.Get()) Build();
    root_.Get()->SetActive(true);
    Place(ScreenRect(*rt));
}

}  // namespace Engine
