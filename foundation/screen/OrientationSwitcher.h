#pragma once
// Picks the layout of a canvas from the shape of its rectangle: landscape or portrait, and a
// tablet variant of each for screens closer to square than 3:2. The canvas scaler follows:
// portrait screens scale mostly with their height, landscape ones mostly with their width.
// Runs when created and again whenever the canvas rectangle changes size.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class OrientationSwitcher : public Engine::Component {
public:
    static constexpr float TABLETRATIOCUTOFF = 1.5f;
    static constexpr float kPortraitMatch = 0.8f;
    static constexpr float kLandscapeMatch = 0.2f;

    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::CanvasScaler> canvasScalar;
    // Filled, when empty, from the direct children of these names.
    Engine::Ref<Engine::GameObject> landscape;        // "Landscape"
    Engine::Ref<Engine::GameObject> portrait;         // "Portrait"
    Engine::Ref<Engine::GameObject> landscapeTablet;  // "LandscapeTablet"
    Engine::Ref<Engine::GameObject> portraitTablet;   // "PortraitTablet"
    Engine::Vec2 landscapeRR{1920, 1080};
    Engine::Vec2 portraitRR{1080, 1980};

    void Awake() override;

    void SetOrientation();
    void SetupComponents();
    void ToggleView(bool verticalOrientation, bool tablet);

private:
    // The rectangle whose size notice we hear (a copy of the component listens to its own).
    Engine::ObjectId listeningTo_;
};
