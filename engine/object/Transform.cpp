#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace Engine {

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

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
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto moving = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    ++changeCount_;
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    // Take the object out of its current list.
    auto& from = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == owner_) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;

    if (newParent) {
        owner_->parent_ = &newParent->gameObject();
        newParent->gameObject().children_.push_back(std::move(self));
        Scene* scene = newParent->gameObject().scene_;
        std::vector<GameObject*> stack{owner_};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = scene;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    } else {
        owner_->parent_ = nullptr;
        owner_->scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }

    if (owner_->live_) {
        const bool nowActive = owner_->activeInHierarchy();
        if (wasActive != nowActive) World::Current().ApplyActiveChange(*owner_, wasActive);
    }
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::TRS(localPosition_.xy(), localEuler_.z, localScale_.xy());
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (const Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    float z = localPosition_.z;
    for (const Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
    const Transform* p = parent();
    if (!p) return localPosition_;
    const Vec2 xy = p->LocalToWorld().Apply(localPosition_.xy());
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 world) {
    ++changeCount_;
    const Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    const Vec2 xy = p->WorldToLocal().Apply(world.xy());
    localPosition_ = {xy.x, xy.y, world.z - p->position().z};
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    ++changeCount_;
    const Transform* p = parent();
    localEuler_ = p ? world - p->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

float Transform::AbsoluteFlipSign() const {
    float sign = 1;
    for (const Transform* t = this; t; t = t->parent())
        if (t->localScale_.x < 0) sign = -sign;
    return sign;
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
