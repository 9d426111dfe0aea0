#pragma once
// The star-rating widget of level cards and of the rating prompt.
#include <vector>

#include "core/widgets/RateUIElement.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"

namespace Game {

class RatingInput : public Engine::Component {
public:
    int maxRate = 5;
    bool canBeZero = false;
    int defaultRating = 3;
    bool isReadOnly = false;
    Engine::Ref<RateUIElement> uiElementTemplate;
    Engine::Ref<Engine::GameObject> elementParent;
    // Stars placed in advance; used when there are exactly maxRate of them.
    std::vector<Engine::Ref<RateUIElement>> cachedElements;

    void Awake() override;

    // Builds the stars once.
    void Init();
    // Ignored while the widget's object is inactive.
    void SetValue(float value);
    float Value() const { return value; }
    bool IsInitialized() const { return initialized; }
    const std::vector<Engine::Ref<RateUIElement>>& Elements() const { return elements; }

    // The fill of star k (0-based) at a rating: a partial star reads a little emptier.
    static float FillOf(float rating, int k);

private:
    void Draw();

    float value = 0;
    std::vector<Engine::Ref<RateUIElement>> elements;
    bool initialized = false;
};

}  // namespace Game
