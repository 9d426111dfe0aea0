/*
 * Registers three SpriteRenderer properties with the animation system, each with a getter and a
 * setter. The sprite entry has an extra function that turns a key's file name into a loaded
 * sprite.
 */
#include "engine/render/AnimatedSpriteProperties.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterAnimatedSpriteProperties() {
    AnimatedProperties::RegisterComponent<SpriteRenderer>(
        "SpriteRenderer.sprite", AnimatedValueKind::Object,
        [](const SpriteRenderer& r) { return AnimatedValue::Of(r.sprite()); },
        [](SpriteRenderer& r, const AnimatedValue& v) { r.SetSprite(v.As<Sprite>()); },
        [](AnimatedValue& v) {
            // Replaces the named value with one holding the sprite, so the setter can read it with
            // As<Sprite>. On failure v is left as it was and false is returned.
            auto sprite = Sprite::Load(v.name);  // logs what is wrong with the file
            if (!sprite) return false;
            v = AnimatedValue::Of(std::move(sprite));
            return true;
        });
    AnimatedProperties::RegisterComponent<SpriteRenderer>(
        "SpriteRenderer.color", AnimatedValueKind::Color,
        [](const SpriteRenderer& r) { return AnimatedValue::FromColor(r.color()); },
        [](SpriteRenderer& r, const AnimatedValue& v) { r.SetColor(v.AsColor()); });
    AnimatedProperties::RegisterComponent<SpriteRenderer>(
        "SpriteRenderer.alpha", AnimatedValueKind::Float,
        [](const SpriteRenderer& r) { return AnimatedValue::Float(r.color().a); },
        [](SpriteRenderer& r, const AnimatedValue& v) {
            // Reads the current colour and changes alpha alone, so red, green and blue keep what
            // the color property or other code set.
            Color c = r.color();
            c.a = v.AsFloat();
            r.SetColor(c);
        });
}

}  // namespace Engine
