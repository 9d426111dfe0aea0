/*
 * Moves a set of objects through uniform scales in clamped steps and gives a second set the
 * reciprocal scale. Each step starts from the first target's live scale, and Apply writes the
 * result to both sets.
 */
#include "core/widgets/ZoomableElement.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Game {

float ZoomableElement::FirstScale() const {
    const Engine::GameObject* first = targets.empty() ? nullptr : targets.front().Get();
    return first ? first->transform().localScale().x : currentScale;
}

void ZoomableElement::Awake() { currentScale = FirstScale(); }

void ZoomableElement::Step(float delta) {
    // The upper bound is raised to minScale if needed, because std::clamp requires ordered bounds.
    // By default 1.75 + 0.25 gives 2, held at 1.75.
    currentScale = std::clamp(FirstScale() + delta, minScale, std::max(minScale, maxScale));
    Apply();
}

void ZoomableElement::ZoomIn() { Step(stepValue); }
void ZoomableElement::ZoomOut() { Step(-stepValue); }

void ZoomableElement::ResetScale() {
    currentScale = 1;
    Apply();
}

void ZoomableElement::Apply() {
    for (const auto& t : targets)
        if (Engine::GameObject* go = t.Get()) go->transform().SetLocalScale({currentScale, currentScale, currentScale});
    // A zero scale cannot be undone by its inverse: leave the labels as they are then.
    if (currentScale == 0) return;
    // At scale 0.5 the labels get 2, and the product stays 1.
    const float inverse = 1.0f / currentScale;
    for (const auto& t : inverseTargets)
        if (Engine::GameObject* go = t.Get()) go->transform().SetLocalScale({inverse, inverse, inverse});
}

}  // namespace Game
