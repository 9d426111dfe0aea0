#pragma once
// What a clip's track can drive, by property name ("Transform.localScale",
// "SpriteRenderer.color", "CanvasGroup.alpha"). The engine's lower folders cannot see renderers
// or user-interface parts, so each folder registers the properties of its own types here (the
// transform's are built in); a property names the component it lives on, how to read and write
// it, and for objects how to turn a data file's name into the object.
//
//   AnimatedProperties::RegisterComponent<SpriteRenderer>("SpriteRenderer.color",
//       AnimatedValueKind::Color,
//       [](const SpriteRenderer& r) { return AnimatedValue::FromColor(r.color()); },
//       [](SpriteRenderer& r, const AnimatedValue& v) { r.SetColor(v.AsColor()); });
//
// Registering a name again replaces it. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatedValue.h"
#include "engine/base/Object.h"
#include "engine/object/GameObject.h"

namespace Engine {

struct AnimatedProperty {
    AnimatedValueKind kind = AnimatedValueKind::Float;
    // What holds the property on go (a component of it, or go itself); null when go has none.
    std::function<Object*(GameObject& go)> find;
    // Called with what find gave.
    std::function<AnimatedValue(Object& holder)> get;
    std::function<void(Object& holder, const AnimatedValue& value)> set;
    // Object kinds: fills value.object from value.name; false when the name leads nowhere.
    std::function<bool(AnimatedValue& value)> resolve;
};

class AnimatedProperties {
public:
    static void Register(std::string name, AnimatedProperty property);
    // Null for a name nobody registered.
    static const AnimatedProperty* Find(std::string_view name);

    // A property of the first T on the object.
    template <class T>
    static void RegisterComponent(std::string name, AnimatedValueKind kind,
                                  std::function<AnimatedValue(const T&)> get,
                                  std::function<void(T&, const AnimatedValue&)> set,
                                  std::function<bool(AnimatedValue&)> resolve = {}) {
        AnimatedProperty p;
        p.kind = kind;
        p.find = [](GameObject& go) -> Object* { return go.GetComponent<T>(); };
        p.get = [get = std::move(get)](Object& holder) { return get(static_cast<const T&>(holder)); };
        p.set = [set = std::move(set)](Object& holder, const AnimatedValue& v) { set(static_cast<T&>(holder), v); };
        p.resolve = std::move(resolve);
        Register(std::move(name), std::move(p));
    }
};

}  // namespace Engine
