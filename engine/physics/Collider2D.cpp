/*
 * Turns 2D colliders into world-space shapes and answers point, circle and shape overlap questions
 * about them. The setters check their input, store it and then call ShapeChanged, so a rejected
 * value leaves the collider untouched. A query goes through ComputeWorldShape, which hands the
 * object's matrix and radius scale to the collider's own BuildShape, and then asks the resulting
 * ColliderShape. That shape is either a circle or a set of closed rings sharing one point array,
 * with a bounding box for early rejection. Enabled colliders are registered with the world's
 * Physics2D, but the queries here build a fresh shape on each call instead of asking it.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"

namespace Engine {
namespace {

// Points this close to an outline count as on it: float noise must not flip a test that
// lands exactly on an edge or a corner.
constexpr float kOnEdge = 1e-5f;

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of triangle o, a, b: the sign tells on which side of the line o-a the
// point b lies, and zero means collinear. For o (0,0), a (1,0), b (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A zero-length edge would divide by zero, so it is treated as the point a. Clamping t keeps
    // the nearest point on the segment: for p (5,1) and the edge (0,0)-(4,0), t is 1.25, becomes
    // 1, and the squared distance is 2.
    float t = len2 > 0 ? Vec2::Dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (a + ab * t - p).SqrMagnitude();
}

// q is on segment ab, given that the three are collinear.
bool WithinSegmentBox(Vec2 a, Vec2 b, Vec2 q) {
    return q.x >= std::min(a.x, b.x) && q.x <= std::max(a.x, b.x) && q.y >= std::min(a.y, b.y) &&
           q.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing needs each segment's ends strictly on opposite sides of the other.
    // Touching and collinear cases give a zero and are left to the tests below: (1,0)-(1,3)
    // standing on (0,0)-(2,0) has d3 == 0 and is caught there.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && WithinSegmentBox(c, d, a)) return true;
    if (d2 == 0 && WithinSegmentBox(c, d, b)) return true;
    if (d3 == 0 && WithinSegmentBox(a, b, c)) return true;
    if (d4 == 0 && WithinSegmentBox(a, b, d)) return true;
    return false;
}

// Calls f for each edge, ring by ring, until f returns true, which ends the whole walk. Entries of
// ringEnds are one past a ring's last point, so {4, 7} means points 0-3 and 4-6, with closing
// edges 3 to 0 and 6 to 4.
template <class F>
void ForEachEdge(const ColliderShape& s, F&& f) {
    std::uint32_t start = 0;
    for (std::uint32_t end : s.ringEnds) {
        for (std::uint32_t i = start; i < end; ++i) {
            const std::uint32_t j = (i + 1 < end) ? i + 1 : start;
            if (f(s.points[i], s.points[j])) return;
        }
        start = end;
    }
}

bool RingsOverlap(const ColliderShape& a, const ColliderShape& b) {
    // Crossing outlines overlap; otherwise one ring of one shape lies wholly inside the other
    // shape, or there is no overlap at all. One vertex per ring tells which.
    bool hit = false;
    ForEachEdge(a, [&](Vec2 p0, Vec2 p1) {
        const Vec2 emn{std::min(p0.x, p1.x), std::min(p0.y, p1.y)};
        const Vec2 emx{std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
        if (!b.BoxOverlaps(emn, emx)) return false;
        ForEachEdge(b, [&](Vec2 q0, Vec2 q1) {
            hit = SegmentsIntersect(p0, p1, q0, q1);
            return hit;
        });
        // Returning true inside only ends the walk over b; the outer walk has to be stopped as
        // well, or the next edge of a would overwrite hit.
        return hit;
    });
    if (hit) return true;
    std::uint32_t start = 0;
    for (std::uint32_t end : a.ringEnds) {
        if (end > start && b.ContainsPoint(a.points[start])) return true;
        start = end;
    }
    start = 0;
    for (std::uint32_t end : b.ringEnds) {
        if (end > start && a.ContainsPoint(b.points[start])) return true;
        start = end;
    }
    return false;
}

// Sets the empty flag and the box from the points, so it must run after the last point is added.
void FinishRings(ColliderShape& out) {
    if (out.points.empty()) {
        out.empty = true;
        return;
    }
    out.empty = false;
    out.min = out.max = out.points.front();
    for (Vec2 p : out.points) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
}

// A circle stays a circle under uneven scale, so the larger axis wins and mirroring is ignored:
// scale (-3, 2) gives 3.
float RadiusScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

}  // namespace

// ---- shape ----

void ColliderShape::Clear() {
    isCircle = false;
    empty = true;
    center = {};
    radius = 0;
    points.clear();
    ringEnds.clear();
    min = max = {};
}

bool ColliderShape::Finite() const {
    if (empty) return true;
    return IsFinite(min) && IsFinite(max) && (!isCircle || (IsFinite(center) && std::isfinite(radius)));
}

bool ColliderShape::ContainsPoint(Vec2 p) const {
    if (empty) return false;
    // The tolerance is added to the squared radius, so even a circle of radius 0 can be hit at its
    // center.
    if (isCircle) return (p - center).SqrMagnitude() <= radius * radius + kOnEdge * kOnEdge;
    if (p.x < min.x - kOnEdge || p.x > max.x + kOnEdge || p.y < min.y - kOnEdge || p.y > max.y + kOnEdge)
        return false;
    bool inside = false, onEdge = false;
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        if (SqrDistanceToSegment(p, a, b) <= kOnEdge * kOnEdge) {
            onEdge = true;
            return true;
        }
        // Even-odd test with a ray towards +x: each edge crossed to the right of p flips inside,
        // so a ring within another ring cuts a hole. Comparing with > on both ends counts a shared
        // vertex once and skips horizontal edges, which keeps the division below from being by
        // zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
        return false;
    });
    return onEdge || inside;
}

bool ColliderShape::OverlapsCircle(Vec2 c, float r) const {
    if (empty) return false;
    if (isCircle) {
        const float rr = radius + r;
        return (c - center).SqrMagnitude() <= rr * rr + kOnEdge * kOnEdge;
    }
    if (!BoxOverlaps(c - Vec2{r, r}, c + Vec2{r, r})) return false;
    // A circle wholly inside the rings may be far from every edge, so its center is tested before
    // the edge distances.
    if (ContainsPoint(c)) return true;
    bool hit = false;
    const float limit = r * r + kOnEdge * kOnEdge;
    ForEachEdge(*this, [&](Vec2 a, Vec2 b) {
        hit = SqrDistanceToSegment(c, a, b) <= limit;
        return hit;
    });
    return hit;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (empty || other.empty) return false;
    if (!BoxOverlaps(other.min, other.max)) return false;
    if (isCircle) return other.OverlapsCircle(center, radius);
    if (other.isCircle) return OverlapsCircle(other.center, other.radius);
    return RingsOverlap(*this, other);
}

// ---- base collider ----

void Collider2D::SetOffset(Vec2 offset) {
    if (!IsFinite(offset)) {
        Log::Error("Collider2D: offset is not a finite number; it is left as it was", GetName());
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ComputeWorldShape(ColliderShape& out) const {
    const Transform& t = gameObject().transform();
    BuildShape(t.LocalToWorld(), RadiusScale(t), out);
}

Bounds Collider2D::WorldBounds() const {
    ColliderShape s;
    ComputeWorldShape(s);
    const Vec3 at = gameObject().transform().position();
    if (s.empty) return {at, {}};
    return Bounds::FromMinMax({s.min, at.z}, {s.max, at.z});
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    ColliderShape s;
    ComputeWorldShape(s);
    return s.ContainsPoint(world);
}

bool Collider2D::OverlapsCircle(Vec2 center, float radius) const {
    // Written as !(radius >= 0) so that NaN is rejected too.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Error("Collider2D::OverlapsCircle: radius must be a finite number >= 0", GetName());
        return false;
    }
    ColliderShape s;
    ComputeWorldShape(s);
    return s.OverlapsCircle(center, radius);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    if (&other == this) return false;
    ColliderShape a, b;
    ComputeWorldShape(a);
    other.ComputeWorldShape(b);
    return a.Overlaps(b);
}

// GetSystem makes Physics2D if this world has none yet.
void Collider2D::OnEnable() { World::Current().GetSystem<Physics2D>().Register(*this); }

void Collider2D::OnDisable() {
    // Never make a system just to leave it (the world may be shutting down).
    if (World* world = World::CurrentOrNull())
        if (Physics2D* physics = world->FindSystem<Physics2D>()) physics->Unregister(*this);
}

// ---- circle ----

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Log::Error("CircleCollider2D: radius must be a finite number >= 0; it is left as it was", GetName());
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(const Affine2D& m, float radiusScale, ColliderShape& out) const {
    out.Clear();
    out.isCircle = true;
    out.empty = false;
    out.center = m.Apply(offset());
    out.radius = radius_ * radiusScale;
    // The box is set here because FinishRings works from points and would mark a circle as empty.
    out.min = out.center - Vec2{out.radius, out.radius};
    out.max = out.center + Vec2{out.radius, out.radius};
}

// ---- box ----

void BoxCollider2D::SetSize(Vec2 size) {
    if (!IsFinite(size) || size.x < 0 || size.y < 0) {
        Log::Error("BoxCollider2D: size must be finite and not negative; it is left as it was", GetName());
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(const Affine2D& m, float, ColliderShape& out) const {
    out.Clear();
    const Vec2 h = size_ * 0.5f, o = offset();
    // Each corner goes through the matrix separately, so a rotated box keeps its true outline.
    // Size (2,4) with offset (1,0) gives local corners (0,-2), (2,-2), (2,2), (0,2).
    out.points = {m.Apply(o + Vec2{-h.x, -h.y}), m.Apply(o + Vec2{h.x, -h.y}), m.Apply(o + Vec2{h.x, h.y}),
                  m.Apply(o + Vec2{-h.x, h.y})};
    out.ringEnds = {4};
    FinishRings(out);
}

// ---- polygon ----

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0 || count > kMaxPaths) {
        Log::Error("PolygonCollider2D: path count " + std::to_string(count) + " is out of range", GetName());
        return;
    }
    paths_.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vec2> none;
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D: no path " + std::to_string(index), GetName());
        return none;
    }
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= kMaxPaths) {
        Log::Error("PolygonCollider2D: path index " + std::to_string(index) + " is out of range", GetName());
        return;
    }
    for (Vec2 p : points)
        if (!IsFinite(p)) {
            Log::Error("PolygonCollider2D: path " + std::to_string(index) +
                           " has a point that is not a finite number; the path is left as it was",
                       GetName());
            return;
        }
    if (!points.empty() && points.size() < 3)
        Log::Warning("PolygonCollider2D: path " + std::to_string(index) +
                         " has fewer than 3 points and encloses nothing",
                     GetName());
    // Setting a path past the end grows the list, and the paths in between stay empty: index 3 on
    // a collider with one path leaves 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(const Affine2D& m, float, ColliderShape& out) const {
    out.Clear();
    const Vec2 o = offset();
    for (const auto& path : paths_) {
        // Short paths stay stored but add no ring. Paths of 4, 2 and 3 points give ringEnds {4,
        // 7}; if none has 3 points, the shape ends up empty.
        if (path.size() < 3) continue;
        for (Vec2 p : path) out.points.push_back(m.Apply(p + o));
        out.ringEnds.push_back(static_cast<std::uint32_t>(out.points.size()));
    }
    FinishRings(out);
}

}  // namespace Engine
