/*
 * Keeps the tree links and the cached world placement of objects in step. Order and ownership live
 * in a list of children, or in the scene's roots for an object without parent, and the sibling and
 * parent methods edit that list directly. Setters change local values and mark the subtree stale;
 * a later read recomputes the parent chain first, then this transform. World setters convert to
 * local values through the parent. After a change of parent, a live object is handed to the world,
 * which brings its components' state in line.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace Engine {

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // Out of range indices land on the nearest end, which SetAsLastSibling relies on.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto moving = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts after the removal: moving A in A B C D to 2 leaves B C D, then gives B C A
    // D.
    list.insert(list.begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, so SetParent also refuses to put an object under
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are read before the links change; afterwards they would be composed from the
    // new parent.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();

    // Take the object out of its current list.
    auto& from = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == owner_) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    // Nothing has been changed yet when the object is not in its list, so leaving here keeps the
    // tree as it was.
    if (!self) return;

    if (newParent) {
        owner_->parent_ = &newParent->gameObject();
        parent_ = newParent;
        newParent->gameObject().children_.push_back(std::move(self));
        Scene* scene = newParent->gameObject().scene_;
        // The subtree takes over the new parent's scene. A move to the root keeps the current
        // scene, so that branch needs no such walk.
        std::vector<GameObject*> stack{owner_};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = scene;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    } else {
        owner_->parent_ = nullptr;
        parent_ = nullptr;
        owner_->scene_->roots_.push_back(std::move(self));
    }
    Changed();  // a new parent is a new world placement for the whole subtree

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 below a parent scale of 2 gives a local 3. Below a zero scale no
        // local value could restore it, so the world value is kept as local.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
        Changed();
    }

    // Compared with what the object's components really are, not with the flags before the move:
    // a walk of the old parent may not have reached the object yet.
    if (owner_->live_) World::Current().ReconcileActive(*owner_);
}

void Transform::MarkDirty(Dirt dirt) {
    // Relies on the order Clean, Moved, Full: a Moved mark on a Full transform changes nothing,
    // while a Full mark on a Moved one goes on down.
    if (dirt_ >= dirt) return;
    // Counted when leaving Clean, not per change. Reading the version cleans first, so the next
    // change after a read is sure to raise it; two moves without a read between count once.
    if (dirt_ == Dirt::Clean) ++worldVersion_;
    dirt_ = dirt;
    for (const auto& child : owner_->children_) child->transform_.MarkDirty(dirt);
}

void Transform::Recompute() const {
    const Transform* p = parent();
    // Cleaning the parent climbs on until it meets a clean ancestor, so the parent's world values
    // used below are current.
    if (p) p->Clean();
    if (dirt_ == Dirt::Moved) {
        // Turn and scale up the chain are as they were: only the translation is new (the same
        // sums a full product gives, so both paths agree to the bit).
        if (p) {
            const Vec2 xy = p->LocalToWorld().Apply(localPosition_.xy());
            worldPosition_ = {xy.x, xy.y, p->worldPosition_.z + localPosition_.z};
        } else {
            worldPosition_ = localPosition_;
        }
        dirt_ = Dirt::Clean;
        return;
    }
    const Affine2D local = LocalMatrix();
    // Signs multiply up the chain: a flipped child of a flipped parent gives -1 * -1 = 1, drawn
    // unflipped. A zero scale counts as positive.
    const float sign = localScale_.x < 0 ? -1.0f : 1.0f;
    const Affine2D world = p ? p->LocalToWorld() * local : local;
    wa_ = world.a;
    wb_ = world.b;
    wc_ = world.c;
    wd_ = world.d;
    if (p) {
        worldPosition_ = {world.tx, world.ty, p->worldPosition_.z + localPosition_.z};
        worldEuler_ = p->worldEuler_ + localEuler_;
        lossyScale_ = Vec3::Scale(p->lossyScale_, localScale_);
        flipSign_ = p->flipSign_ * sign;
    } else {
        worldPosition_ = localPosition_;
        worldEuler_ = localEuler_;
        lossyScale_ = localScale_;
        flipSign_ = sign;
    }
    dirt_ = Dirt::Clean;
}

Affine2D Transform::LocalMatrix() const {
    // The turn's cosine and sine are kept until the angle changes: most changes are moves.
    if (localEuler_.z != trigAngle_) {
        const float r = localEuler_.z * kDeg2Rad;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
        trigAngle_ = localEuler_.z;
    }
    // Scale comes before the turn: 90 degrees with scale (2, 1) gives 0, 2, -1, 0 for the first
    // four values, up to rounding.
    return {cos_ * localScale_.x, sin_ * localScale_.x, -sin_ * localScale_.y, cos_ * localScale_.y,
            localPosition_.x, localPosition_.y};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    Vec3 local = world;
    if (p) {
        // x and y go back through the parent's turn and scale, but z is a plain offset: world 5
        // below a parent at 2 is stored as 3.
        const Vec2 xy = p->WorldToLocal().Apply(world.xy());
        local = {xy.x, xy.y, world.z - p->position().z};
    }
    localPosition_ = local;
    Changed(Dirt::Moved);
}

void Transform::SetEulerAngles(Vec3 world) {
    const Transform* p = parent();
    // Angles add up the chain, so a world 30 below a parent at 90 becomes a local -60.
    localEuler_ = p ? world - p->eulerAngles() : world;
    Changed();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 xy = LocalToWorld().Apply(local.xy());
    return {xy.x, xy.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec2 xy = WorldToLocal().Apply(world.xy());
    return {xy.x, xy.y, world.z - position().z};
}

}  // namespace Engine
