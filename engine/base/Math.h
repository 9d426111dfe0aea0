/*
 * Plain float arithmetic on values passed by copy, with no shared state. Interpolation and
 * division do not check their arguments, so range limits are up to the caller. Bounds is stored as
 * centre and half extents but grows by going through its corners, and Affine2D composes, applies
 * and inverts 2D placements built by TRS.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and boxes.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component with no tolerance, so two results computed by different
    // routes may differ.
    constexpr bool operator==(const Vec2&) const = default;
    // Saves the square root when only comparing lengths: (3, 4) gives 25, to be held against a
    // squared radius.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

struct Color {
    // The default is opaque white, which leaves the other colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints per channel, alpha included, so two half-transparent colours give an alpha of 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB or 0xRRGGBBAA style bytes.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // Dividing by 255 maps the byte ends exactly to 0 and 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// An axis-aligned box by centre and half extents (z kept for world positions).
struct Bounds {
    // A default box is the single point at the origin, not an empty box. Encapsulating (4, 4, 0)
    // from there gives centre (2, 2, 0) and extents (2, 2, 0), so start from a first point if the
    // origin should not be included.
    Vec3 center;
    Vec3 extents;
    constexpr bool operator==(const Bounds&) const = default;
    // Needs mn <= mx on each axis, otherwise the extents turn negative and Contains fails. Corners
    // (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and extents (2, 1, 0).
    static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(Vec3 p) {
        Vec3 mn = Min(), mx = Max();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
        *this = FromMinMax(mn, mx);
    }
    // Two opposite corners are enough, because the box is aligned to the axes.
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    bool Contains(Vec3 p) const {
        const Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // The boxes overlap when their centres are no further apart on x and y than the summed half
    // extents. Touching counts: centres 0 and 3 with extents 1 and 2 give 3 <= 3. Depth is
    // ignored.
    bool Intersects2D(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. The result is not clamped: between 10 and 20, 15
// gives 0.5 and 25 gives 1.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }

// A 2D affine transform (column major 3x3 with the last row implied): maps local to world.
struct Affine2D {
    // (a, b) is where the local x axis ends up and (c, d) the local y axis.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
    // Scales first, then rotates, then translates. With t = (5, 0), 90 degrees and s = (2, 1), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), up to rounding.
    static Affine2D TRS(Vec2 t, float rotationDeg, Vec2 s) {
        const float r = rotationDeg * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand is applied first, so a parent's transform goes on the left of its child's.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as directions and offsets need.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A zero scale on either axis flattens the plane and has no inverse; the identity is
        // returned instead, so callers cannot tell this case from the result alone.
        if (det == 0) return {};
        const float id = 1.0f / det;
        const float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
        // The new translation undoes the old one after the inverse linear part. For scale 2 and tx
        // = 6 it is -(0.5 * 6) = -3, so world x 10 maps back to 5 - 3 = 2.
        return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
    }
};

}  // namespace Engine
