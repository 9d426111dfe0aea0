/*
 * Builds, blends and serialises the values that clips key. The factories put each numeric kind
 * into the same four numbers, so Blend can mix them without knowing the kind, while objects travel
 * by name. In JSON no kind is written; the reader recovers it from the shape of the data.
 */
#include "engine/anim/AnimatedValue.h"

namespace Engine {

std::string_view AnimatedValueKindName(AnimatedValueKind kind) {
    switch (kind) {
        case AnimatedValueKind::Float: return "a number";
        case AnimatedValueKind::Vector: return "a vector";
        case AnimatedValueKind::Color: return "a colour";
        case AnimatedValueKind::Object: return "a name";
    }
    // Reached only by a value outside the enumeration.
    return "a value";
}

AnimatedValue AnimatedValue::Float(float value) {
    AnimatedValue v;
    v.kind = AnimatedValueKind::Float;
    v.numbers.x = value;
    return v;
}

AnimatedValue AnimatedValue::Vector(Vec3 value) {
    AnimatedValue v;
    v.kind = AnimatedValueKind::Vector;
    // The unused fourth number is zeroed, so blending two vectors keeps it at 0 for ordinary
    // ratios.
    v.numbers = {value.x, value.y, value.z, 0};
    return v;
}

AnimatedValue AnimatedValue::FromColor(Color value) {
    AnimatedValue v;
    v.kind = AnimatedValueKind::Color;
    v.numbers = {value.r, value.g, value.b, value.a};
    return v;
}

AnimatedValue AnimatedValue::Named(std::string name) {
    AnimatedValue v;
    v.kind = AnimatedValueKind::Object;
    v.name = std::move(name);
    return v;
}

namespace {
// Written so that t = 0 and t = 1 give the ends exactly.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
}  // namespace

AnimatedValue Blend(const AnimatedValue& a, const AnimatedValue& b, float t) {
    // Values of different kinds have no common meaning for their numbers, so the earlier one is
    // held, as for objects.
    if (a.kind == AnimatedValueKind::Object || a.kind != b.kind) return a;
    AnimatedValue v;
    v.kind = a.kind;
    // The ratio is not clamped: from 2 to 6 at 1.5 gives 2 * -0.5 + 6 * 1.5 = 8.
    v.numbers = {Mix(a.numbers.x, b.numbers.x, t), Mix(a.numbers.y, b.numbers.y, t),
                 Mix(a.numbers.z, b.numbers.z, t), Mix(a.numbers.w, b.numbers.w, t)};
    return v;
}

void EngineJsonWrite(Json::Writer& out, const AnimatedValue& value) {
    switch (value.kind) {
        case AnimatedValueKind::Float: out.Float(value.numbers.x); return;
        case AnimatedValueKind::Vector: out.Value(value.AsVector()); return;
        case AnimatedValueKind::Color: out.Value(value.AsColor()); return;
        // Only the name is written, not the object pointer or its type, so a value read back still
        // has to be resolved.
        case AnimatedValueKind::Object: out.String(value.name); return;
    }
}

// Tells the kind from the JSON type, and for objects from the member names. The output is assigned
// only after a successful conversion, so a false return leaves it untouched.
bool EngineJsonRead(const nlohmann::ordered_json& in, AnimatedValue& value) {
    if (in.is_number()) {
        float f = 0;
        if (!Json::FromValue(in, f)) return false;
        value = AnimatedValue::Float(f);
        return true;
    }
    if (in.is_string()) {
        value = AnimatedValue::Named(in.get<std::string>());
        return true;
    }
    if (!in.is_object()) return false;
    // One colour member is enough to choose a colour; every other object, even an empty one, is
    // tried as a vector.
    if (in.contains("r") || in.contains("g") || in.contains("b") || in.contains("a")) {
        Color c{0, 0, 0, 1};
        if (!Json::FromValue(in, c)) return false;
        value = AnimatedValue::FromColor(c);
        return true;
    }
    Vec3 v{};
    if (!Json::FromValue(in, v)) return false;
    value = AnimatedValue::Vector(v);
    return true;
}

}  // namespace Engine
