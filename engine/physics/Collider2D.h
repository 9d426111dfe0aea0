#pragma once
// 2D colliders for queries and trigger callbacks (no bodies, no simulation). A collider's
// shape is taken through the full world transform of its object: translation, rotation, scale
// and flips. While enabled on an active object it is registered with the world's Physics2D.
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class Collider2D;
class Physics2D;

// Implemented by components that want to hear about triggers touching their object's
// colliders. Disabled listeners are called too, so one can wake itself up on contact.
class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A collider's outline in world space: a circle, or closed rings of points filled by the
// even-odd rule (so a ring inside another cuts a hole). Boundaries count as inside.
struct ColliderShape {
    bool isCircle = false;
    bool empty = true;  // no area at all (a polygon without usable paths)
    Vec2 center;        // circle centre
    float radius = 0;   // circle radius
    std::vector<Vec2> points;            // every ring, one after the other
    std::vector<std::uint32_t> ringEnds;  // one past the last point of each ring
    Vec2 min, max;                        // world box

    void Clear();
    bool Finite() const;
    bool BoxOverlaps(Vec2 mn, Vec2 mx) const {
        return !empty && min.x <= mx.x && max.x >= mn.x && min.y <= mx.y && max.y >= mn.y;
    }
    bool ContainsPoint(Vec2 p) const;
    bool OverlapsCircle(Vec2 c, float r) const;
    bool Overlaps(const ColliderShape& other) const;
};

class Collider2D : public Component {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // Tests against the current transform (never a cached one).
    Bounds WorldBounds() const;
    bool OverlapPoint(Vec2 world) const;
    bool OverlapsCircle(Vec2 center, float radius) const;
    bool Overlaps(const Collider2D& other) const;
    void ComputeWorldShape(ColliderShape& out) const;

    // Bumped by every change of the local shape, so cached world shapes know to rebuild.
    std::uint32_t shapeVersion() const { return shapeVersion_; }
    // Grows whenever any collider's shape changes (a quick "did any shape change at all" test).
    static std::uint64_t ShapeChangeCount() { return shapeChangeCount_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // local -> world is the object's matrix; radiusScale is max(|lossy scale x|, |y|).
    virtual void BuildShape(const Affine2D& localToWorld, float radiusScale, ColliderShape& out) const = 0;
    void ShapeChanged() {
        ++shapeVersion_;
        ++shapeChangeCount_;
    }

private:
    friend class Physics2D;
    Vec2 offset_{};
    bool isTrigger_ = false;
    std::uint32_t shapeVersion_ = 0;
    static inline std::uint64_t shapeChangeCount_ = 0;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(const Affine2D& localToWorld, float radiusScale, ColliderShape& out) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShape(const Affine2D& localToWorld, float radiusScale, ColliderShape& out) const override;

private:
    Vec2 size_{1, 1};
};

// Outlines made of several paths of local points (concave allowed); the collider's offset is
// added to every point. Setting a path past the end grows the path count.
class PolygonCollider2D final : public Collider2D {
public:
    static constexpr int kMaxPaths = 4096;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);

protected:
    void BuildShape(const Affine2D& localToWorld, float radiusScale, ColliderShape& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace Engine
