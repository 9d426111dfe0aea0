/*
 * Registers a getter and a setter under each property name, so clips can read and write UI looks
 * without knowing the component types.
 */
#include "engine/ui/AnimatedUiProperties.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void RegisterAnimatedUiProperties() {
    AnimatedProperties::RegisterComponent<Graphic>(
        "Graphic.color", AnimatedValueKind::Color,
        [](const Graphic& g) { return AnimatedValue::FromColor(g.color()); },
        [](Graphic& g, const AnimatedValue& v) { g.SetColor(v.AsColor()); });
    AnimatedProperties::RegisterComponent<Graphic>(
        "Graphic.alpha", AnimatedValueKind::Float,
        [](const Graphic& g) { return AnimatedValue::Float(g.color().a); },
        [](Graphic& g, const AnimatedValue& v) {
            // Alpha is one channel of the colour, so the whole colour is read, changed and written
            // back; red, green and blue keep their current values.
            Color c = g.color();
            c.a = v.AsFloat();
            g.SetColor(c);
        });
    AnimatedProperties::RegisterComponent<CanvasGroup>(
        "CanvasGroup.alpha", AnimatedValueKind::Float,
        [](const CanvasGroup& g) { return AnimatedValue::Float(g.alpha()); },
        [](CanvasGroup& g, const AnimatedValue& v) { g.SetAlpha(v.AsFloat()); });
}

}  // namespace Engine
