/*
 * Holds the one table that maps property names to the functions that find, read and write them. It
 * starts with the transform's own properties, and other types add theirs through Register before a
 * lookup by name can succeed.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>

namespace Engine {

namespace {

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

AnimatedProperty TransformVector(Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3)) {
    AnimatedProperty p;
    p.kind = AnimatedValueKind::Vector;
    // The holder is the game object itself, which is why get and set below may cast it back to
    // GameObject.
    p.find = [](GameObject& go) -> Object* { return &go; };
    p.get = [get](Object& holder) {
        return AnimatedValue::Vector((static_cast<GameObject&>(holder).transform().*get)());
    };
    p.set = [set](Object& holder, const AnimatedValue& v) {
        (static_cast<GameObject&>(holder).transform().*set)(v.AsVector());
    };
    return p;
}

Table& Properties() {
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed table.
    static Table table = [] {
        Table t;
        t["Transform.localPosition"] = TransformVector(&Transform::localPosition, &Transform::SetLocalPosition);
        t["Transform.localScale"] = TransformVector(&Transform::localScale, &Transform::SetLocalScale);
        t["Transform.localEulerAngles"] = TransformVector(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
        return t;
    }();
    return table;
}

}  // namespace

void AnimatedProperties::Register(std::string name, AnimatedProperty property) {
    // Replacing an entry assigns into the same map node, so a pointer from an earlier Find stays
    // valid and sees the new functions.
    Properties()[std::move(name)] = std::move(property);
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    const Table& table = Properties();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace Engine
