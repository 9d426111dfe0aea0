/*
 * Adopts or builds a row of stars, numbers them from 1 and turns a rating into their sprites and
 * fills. Init does its work once, from Awake or an earlier SetValue, and ends by showing the
 * default rating. Clicks and outside calls both go through SetValue, which clamps the value and
 * redraws.
 */
#include "core/widgets/RatingInput.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "foundation/utils/TransformExtension.h"

namespace Game {

void RatingInput::Awake() { Init(); }

void RatingInput::Init() {
    if (initialized) return;
    elements.clear();
    // Prepared stars are taken only as a full living set: with maxRate 5, four stars or one dead
    // reference lead to the template branch instead.
    bool cachedUsable = static_cast<int>(cachedElements.size()) == maxRate;
    for (const auto& e : cachedElements) cachedUsable = cachedUsable && e.IsAlive();
    if (cachedUsable) {
        elements = cachedElements;
    } else if (elementParent && uiElementTemplate) {
        Quellis::Utils::TransformExtension::CleanChildren(elementParent->transform());
        for (int i = 0; i < maxRate; ++i) {
            Engine::GameObject* star = Engine::Instantiate(uiElementTemplate->gameObject(), &elementParent->transform());
            if (auto* element = star ? star->GetComponent<RateUIElement>() : nullptr) elements.push_back(element);
        }
    } else if (maxRate > 0) {
        Engine::Log::Error("Rating widget: no star template or parent to build its stars", gameObject().GetName());
    }

    for (std::size_t i = 0; i < elements.size(); ++i) {
        RateUIElement* element = elements[i].Get();
        const int number = static_cast<int>(i) + 1;
        element->Setup(number);
        Engine::Button* button = element->Button();
        if (!button) continue;
        if (isReadOnly)
            button->SetInteractable(false);
        else
            button->onClick.Subscribe(*this, [this, number] { SetValue(static_cast<float>(number)); });
    }
    // Must be set before the SetValue call, which would otherwise enter Init again without end.
    initialized = true;
    SetValue(static_cast<float>(defaultRating));
}

void RatingInput::SetValue(float v) {
    if (!initialized) Init();
    if (!gameObject().activeInHierarchy()) return;
    // NaN would slip through the clamp below, because comparisons with it are false.
    if (std::isnan(v)) {
        Engine::Log::Error("Rating widget: a rating that is not a number was ignored", gameObject().GetName());
        return;
    }
    const float low = canBeZero ? 0.0f : 1.0f;
    // With maxRate 5, a 7 becomes 5; a 0.4 becomes 1 unless zero is allowed.
    value = std::min(std::max(v, low), static_cast<float>(maxRate));
    Draw();
}

// At rating 3.5, star 2 has d = 1.5 and is full, star 3 has d = 0.5 and fills to 0.45, and star 4
// has d = -0.5 and is empty. From 0.99 up the 0.9 factor is dropped, so a nearly full star does
// not look cut.
float RatingInput::FillOf(float rating, int k) {
    const float d = rating - static_cast<float>(k);
    if (d < 0) return 0;
    if (d > 1) return 1;
    if (d >= 0.99f) return d;
    return std::min(0.9f * d, 1.0f);
}

void RatingInput::Draw() {
    for (std::size_t k = 0; k < elements.size(); ++k) {
        RateUIElement* element = elements[k].Get();
        if (!element) continue;
        const int index = static_cast<int>(k);
        // Strictly greater: at rating 3 the star with index 3 stays unselected.
        if (value > static_cast<float>(index))
            element->SetSelected(true, FillOf(value, index));
        else
            element->SetSelected(false, 0);
    }
}

}  // namespace Game
