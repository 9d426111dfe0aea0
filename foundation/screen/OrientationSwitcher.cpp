/*
 * Finds the layout objects and components, then measures the rectangle and switches the layouts to
 * match. Awake runs this once; after that, the size notice subscribed in SetupComponents calls
 * SetOrientation again. References already filled are kept, so repeated calls look up only the
 * empty ones.
 */
#include "foundation/screen/OrientationSwitcher.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/Transform.h"

namespace {

// The first match wins. Children being destroyed are passed over, so a dying object is not kept as
// a layout.
Engine::GameObject* DirectChild(Engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children())
        if (child->GetName() == name && !child->IsDestroying()) return child.get();
    return nullptr;
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

void OrientationSwitcher::Awake() {
    SetupComponents();
    // Only the two plain layouts are required; the tablet ones may be missing.
    if (!landscape || !portrait) {
        Engine::Log::Error("Landscape or Portrait view missing in OrientationSwitcher", gameObject().GetName());
        gameObject().SetActive(false);
        return;
    }
    SetOrientation();
}

void OrientationSwitcher::SetupComponents() {
    if (!rectTransform) rectTransform = GetComponent<Engine::RectTransform>();
    if (!canvasScalar) canvasScalar = GetComponent<Engine::CanvasScaler>();
    if (!landscape) landscape = DirectChild(gameObject(), "Landscape");
    if (!portrait) portrait = DirectChild(gameObject(), "Portrait");
    if (!landscapeTablet) landscapeTablet = DirectChild(gameObject(), "LandscapeTablet");
    if (!portraitTablet) portraitTablet = DirectChild(gameObject(), "PortraitTablet");
    // SetOrientation comes through here on every size change, so the id check keeps the same
    // rectangle from being subscribed to twice.
    if (Engine::RectTransform* rect = rectTransform.Get(); rect && rect->GetId() != listeningTo_) {
        listeningTo_ = rect->GetId();
        rect->onSizeChanged.Subscribe(*this, [this] { SetOrientation(); });
    }
}

void OrientationSwitcher::SetOrientation() {
    if (!portrait || !landscape) return;
    SetupComponents();
    if (!rectTransform) return;
    const Engine::Vec2 size = rectTransform->size();
    const float w = size.x, h = size.y;
    // A square counts as landscape.
    const bool vertical = h > w;
    if (Engine::CanvasScaler* scaler = canvasScalar.Get()) {
        scaler->SetReferenceResolution(vertical ? portraitRR : landscapeRR);
        scaler->SetMatchWidthOrHeight(vertical ? kPortraitMatch : kLandscapeMatch);
    }
    // A rectangle with no area yet (before its first layout) is not a tablet.
    const float shorter = std::min(w, h);
    // Long side over short side works for both orientations: 2048 x 1536 gives 1.33, a tablet, and
    // 1920 x 1080 gives 1.78, not one. Exactly 1.5 is not a tablet.
    const bool tablet = shorter > 0 && std::max(w, h) / shorter < TABLETRATIOCUTOFF;
    ToggleView(vertical, tablet);
}

void OrientationSwitcher::ToggleView(bool verticalOrientation, bool tablet) {
    // landscapeTablet alone decides whether tablet layouts are in use; without it, a tablet gets
    // the plain ones.
    if (landscapeTablet) {
        if (tablet) {
            SetActive(landscapeTablet, !verticalOrientation);
            SetActive(portraitTablet, verticalOrientation);
            SetActive(landscape, false);
            SetActive(portrait, false);
            return;
        }
        SetActive(landscapeTablet, false);
        SetActive(portraitTablet, false);
    }
    SetActive(landscape, !verticalOrientation);
    SetActive(portrait, verticalOrientation);
}
