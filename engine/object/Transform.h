#pragma once
// Placement of an object: local position, Euler rotation (z is the one that turns sprites) and
// scale (a negative x flips). World values are composed from the parent's and cached: a change
// marks the transform and everything below it dirty, and a read recomputes only what is dirty,
// from the nearest clean ancestor down.
#include <cstdint>

#include "engine/base/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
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
        Changed(Dirt::Moved);
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (localEuler_ == e) return;
        localEuler_ = e;
        Changed();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (localScale_ == s) return;
        localScale_ = s;
        Changed();
    }
    // Grows whenever any transform anywhere moves, turns, scales or changes parent (a quick
    // "did anything move at all" test).
    static std::uint64_t ChangeCount() { return changeCount_; }
    // Changes whenever this transform's world placement may have changed (it or an ancestor
    // moved, turned, scaled or was reparented): caches of one object's world shape compare it.
    std::uint64_t worldVersion() const {
        Clean();
        return worldVersion_;
    }

    Vec3 position() const {
        Clean();
        return worldPosition_;
    }
    void SetPosition(Vec3 world);
    // World rotation (the local angles summed up the chain).
    Vec3 eulerAngles() const {
        Clean();
        return worldEuler_;
    }
    void SetEulerAngles(Vec3 world);
    // Product of scales up the chain.
    Vec3 lossyScale() const {
        Clean();
        return lossyScale_;
    }
    // Sign of the product of the x scales up the chain: -1 when the object is drawn flipped.
    float AbsoluteFlipSign() const {
        Clean();
        return flipSign_;
    }

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const {
        Clean();
        return {wa_, wb_, wc_, wd_, worldPosition_.x, worldPosition_.y};
    }
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

private:
    friend class GameObject;
    // How much of the world placement is stale. A move leaves every turn and scale below it as it
    // was (only translations change), so it is the cheap kind; the subtree of a transform is
    // always at least as stale as the transform itself.
    enum class Dirt : std::uint8_t { Clean, Moved, Full };
    void Changed(Dirt dirt = Dirt::Full) {
        ++changeCount_;
        MarkDirty(dirt);
    }
    // Marks this transform and its subtree. The walk stops at a transform already as stale, whose
    // subtree is then too: moving many children of one parent costs each child once.
    void MarkDirty(Dirt dirt);
    // Most reads find the cache valid; keeping the recompute off the hot path lets a loop of
    // reads keep its values in registers.
    void Clean() const {
        if (dirt_ != Dirt::Clean) [[unlikely]]
            Recompute();
    }
    void Recompute() const;

    static inline std::uint64_t changeCount_ = 0;
    GameObject* owner_;
    // The parent's transform (its object's parent_, kept here so a recompute need not reach
    // into the object). The local position, the staleness mark and the world position come
    // next, together: reading either position of many objects touches one line per object.
    Transform* parent_ = nullptr;
    mutable Dirt dirt_ = Dirt::Full;  // the world values below are valid while Clean
    Vec3 localPosition_{};
    mutable Vec3 worldPosition_{};
    // The turn and scale part of the world matrix; its translation is worldPosition_'s x and y.
    mutable float wa_ = 1, wb_ = 0, wc_ = 0, wd_ = 1;
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldEuler_{};
    mutable Vec3 lossyScale_{1, 1, 1};
    mutable float flipSign_ = 1;
    mutable float trigAngle_ = 0;  // the angle cos_ and sin_ belong to
    mutable float cos_ = 1;
    mutable float sin_ = 0;
    std::uint64_t worldVersion_ = 1;
};

}  // namespace Engine
