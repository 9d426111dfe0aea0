#pragma once
// Placement of an object: local position, Euler rotation (z is the one that turns sprites) and
// scale (a negative x flips). World values are composed up the parent chain.
#include <cstdint>

#include "engine/base/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves under a new parent (null = scene root). With worldPositionStays the world placement
    // is kept; the flip (sign of scale) is carried over as well.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (localPosition_ == p) return;
        localPosition_ = p;
        ++changeCount_;
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (localEuler_ == e) return;
        localEuler_ = e;
        ++changeCount_;
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (localScale_ == s) return;
        localScale_ = s;
        ++changeCount_;
    }
    // Grows whenever any transform anywhere moves, turns, scales or changes parent: caches of
    // world placements compare it to skip work when nothing moved.
    static std::uint64_t ChangeCount() { return changeCount_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // world rotation (z summed up the chain)
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;   // product of scales up the chain
    // Sign of the product of the x scales up the chain: -1 when the object is drawn flipped.
    float AbsoluteFlipSign() const;

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

private:
    friend class GameObject;
    static inline std::uint64_t changeCount_ = 0;
    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
