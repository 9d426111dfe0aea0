#pragma once
// One value a clip keys: a number, a vector (positions, scales, Euler angles), a colour, or an
// object such as a sprite. Numbers of every kind sit in one Vec4, so one blend serves them all.
//
// Objects are reached by name in data files ("sprites/fairy/snap.png") and resolved once, when
// a clip is bound, by the property that takes them; code may key the object itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/Math.h"
#include "engine/data/Json.h"

namespace Engine {

enum class AnimatedValueKind : std::uint8_t { Float, Vector, Color, Object };

std::string_view AnimatedValueKindName(AnimatedValueKind kind);

struct AnimatedValue {
    static constexpr const char* kJsonExpected =
        "a number, a vector {x, y, z}, a colour {r, g, b, a} or a name (a string)";

    AnimatedValueKind kind = AnimatedValueKind::Float;
    Vec4 numbers{};                       // Float: x; Vector: x, y, z; Color: r, g, b, a as x, y, z, w
    std::string name;                     // Object: its name in data files
    std::shared_ptr<const void> object;   // Object: the thing itself (null = none)
    const std::type_info* objectType = nullptr;

    static AnimatedValue Float(float value);
    static AnimatedValue Vector(Vec3 value);
    static AnimatedValue FromColor(Color value);
    static AnimatedValue Named(std::string name);
    template <class T>
    static AnimatedValue Of(std::shared_ptr<T> object) {
        AnimatedValue v;
        v.kind = AnimatedValueKind::Object;
        v.objectType = &typeid(T);
        v.object = std::move(object);
        return v;
    }

    float AsFloat() const { return numbers.x; }
    Vec3 AsVector() const { return {numbers.x, numbers.y, numbers.z}; }
    Color AsColor() const { return {numbers.x, numbers.y, numbers.z, numbers.w}; }
    // The keyed object when it is a T; null otherwise.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!object || !objectType || *objectType != typeid(T)) return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(object));
    }
};

// Numbers: exactly a at 0 and b at 1, and beyond 0..1 as given (overshooting eases). Objects
// do not blend: the answer is a.
AnimatedValue Blend(const AnimatedValue& a, const AnimatedValue& b, float t);

// JSON: a number, {x, y, z}, {r, g, b, a} or a string, as the kind is.
void EngineJsonWrite(Json::Writer& out, const AnimatedValue& value);
bool EngineJsonRead(const nlohmann::ordered_json& in, AnimatedValue& value);

}  // namespace Engine
