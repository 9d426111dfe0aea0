#pragma once
// A drawn character that stands in the world but belongs to the screen: it stands on its
// marker's screen point and is sized by the camera's orthographic size, so zooming and panning
// leave it where it is on the screen. The level camera re-anchors it after its own late step
// each frame; scenes without that camera set autoUpdate. It can walk to a world point, follow
// another object instead of its marker, and be raised above the windows.
//
// TCtrl is the concrete character, TTarget its concrete marker; each concrete character class
// keeps its own current instance.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/time/Time.h"
#include "world/characters/CharacterScreenPoints.h"
#include "world/characters/CharacterUITargetPoint.h"

namespace Game {

template <class TCtrl, class TTarget>
class BaseCharacterController : public Engine::Component {
public:
    static constexpr float kWalkSeconds = 0.5f;
    static constexpr float kFollowSpeed = 15;  // of the gap closed per second, as a lerp factor

    bool autoUpdate = false;
    std::string defaultSortingLayerName = "UI";
    int defaultSortingOrder = -1;
    std::string topmostSortingLayerName = "Topmost";
    int topmostSortingOrder = 300;
    bool FixedInDefaultPosition = true;
    Engine::Vec3 CurrentPosition;

    // The current character, or else the first active one in the loaded scenes (then kept).
    static TCtrl* Instance() {
        if (TCtrl* current = instance.Get()) return current;
        for (TCtrl* found : Engine::FindObjectsOfType<TCtrl>())
            if (found->isActiveAndEnabled()) {
                instance = found;
                return found;
            }
        return nullptr;
    }

    // The marker to stand on; null when the scene has none.
    virtual CharacterUITargetPoint<TTarget>* TargetPoint() const = 0;

    float Scale() const {
        auto* marker = TargetPoint();
        return marker ? marker->scale : 0;
    }
    Engine::Vec2 DefaultLookDirection() const {
        auto* marker = TargetPoint();
        return marker ? marker->defaultLookDirection : Engine::Vec2{1, 0};
    }
    Engine::Vec3 DefaultScreenPoint() const {
        auto* marker = TargetPoint();
        return marker ? CharacterScreenPoints::ScreenPointOf(marker->gameObject(), Camera()) : Engine::Vec3{};
    }
    Engine::Camera* Camera() const {
        if (Engine::Camera* c = cam.Get()) return c;
        Engine::Camera* found = Engine::Camera::Main();
        if (!found) found = Engine::FindObjectOfType<Engine::Camera>();
        cam = found;
        return found;
    }
    Engine::SortingGroup* SortingGroup() const {
        if (Engine::SortingGroup* g = sortingGroup.Get()) return g;
        Engine::SortingGroup* found = GetComponent<Engine::SortingGroup>();
        sortingGroup = found;
        return found;
    }
    bool IsMoving() const { return isMoving; }
    bool IsFlipped() const { return isFlipped; }
    Engine::GameObject* OverrideTargetPoint() const { return overrideTargetPoint.Get(); }

    // Re-anchors (unless walking) and rescales.
    void RefreshPosition() {
        if (!TargetPoint()) return;  // nothing to stand on, nothing to size by
        if (!isMoving) {
            if (Engine::GameObject* target = overrideTargetPoint.Get()) {
                const Engine::Vec3 here = transform().position();
                const Engine::Vec3 goal = CharacterScreenPoints::WorldPointOf(*target, Camera(), here.z);
                const float t = Engine::Clamp01(Engine::Time::deltaTime() * kFollowSpeed);
                SetPosition({Engine::Lerp(here.x, goal.x, t), Engine::Lerp(here.y, goal.y, t), here.z});
            } else if (FixedInDefaultPosition) {
                SetPosition(FromScreenToWorldPoint(DefaultScreenPoint()));
            } else {
                SetPosition(CurrentPosition);
            }
        }
        Rescale();
    }

    // Walks to a world point over half a second, ending facing finalLookDirection. A new walk
    // stops the running one without finishing it.
    void MoveTo(Engine::Vec3 worldPosition, Engine::Vec2 finalLookDirection) {
        moveTween.Kill(false);
        isMoving = true;
        const Engine::Vec3 here = transform().position();
        CurrentPosition = {worldPosition.x, worldPosition.y, here.z};
        Engine::Ref<BaseCharacterController> self(this);
        moveTween = Engine::Tween::Move(transform(), CurrentPosition, kWalkSeconds).OnComplete([self, finalLookDirection] {
            if (auto* c = self.Get()) {
                c->isMoving = false;
                c->isFlipped = finalLookDirection.x > 0;
                c->Rescale();
            }
        });
        Engine::Vec3 direction{};
        if (CurrentPosition == here) {
            direction = {finalLookDirection.x, finalLookDirection.y, 0};
        } else {
            const Engine::Vec3 gap = CurrentPosition - here;
            const float length = gap.Magnitude();
            if (length >= 0.00001f) direction = gap * (1.0f / length);
        }
        isFlipped = direction.x > 0;
        Rescale();
    }
    void MoveToDefaultPosition() { MoveTo(FromScreenToWorldPoint(DefaultScreenPoint()), DefaultLookDirection()); }
    void SetOverrideTargetPoint(Engine::GameObject* target) { overrideTargetPoint = target; }

    void SetTopmostSorting() { SetSorting(topmostSortingLayerName, topmostSortingOrder); }
    void SetDefaultSorting() { SetSorting(defaultSortingLayerName, defaultSortingOrder); }

    void SetPosition(Engine::Vec3 worldPosition) {
        CurrentPosition = {worldPosition.x, worldPosition.y, transform().position().z};
        transform().SetPosition(CurrentPosition);
    }
    Engine::Vec3 FromScreenToWorldPoint(Engine::Vec3 screenPoint) const {
        return CharacterScreenPoints::ScreenToWorld(screenPoint, Camera(), transform().position().z);
    }
    // Asked for when a hint is requested; the characters have no jump of their own.
    void Jump() {}

    void Awake() override {
        cam = Engine::Camera::Main();
        instance = static_cast<TCtrl*>(this);
    }
    void Start() override {
        isFlipped = DefaultLookDirection().x > 0;
        if (TargetPoint()) SetPosition(FromScreenToWorldPoint(DefaultScreenPoint()));
        RefreshPosition();
        SetDefaultSorting();
    }
    void LateUpdate() override {
        if (autoUpdate) RefreshPosition();
    }
    void OnDisable() override {
        if (instance.Get() == this) instance.Reset();
    }

protected:
    BaseCharacterController() = default;
    BaseCharacterController(const BaseCharacterController&) = default;

private:
    // Size = Scale x orthographic size on every axis, mirrored on x when flipped.
    void Rescale() {
        const Engine::Camera* camera = Camera();
        if (!camera || !TargetPoint()) return;
        const float size = Scale() * camera->orthographicSize();
        transform().SetLocalScale({isFlipped ? -size : size, size, size});
    }
    void SetSorting(const std::string& layer, int order) {
        if (Engine::SortingGroup* group = SortingGroup()) {
            group->SetSortingLayerName(layer);
            group->SetSortingOrder(order);
        }
    }

    static inline Engine::Ref<TCtrl> instance;

    mutable Engine::Ref<Engine::Camera> cam;
    mutable Engine::Ref<Engine::SortingGroup> sortingGroup;
    Engine::TweenHandle moveTween;
    bool isMoving = false;
    bool isFlipped = false;
    Engine::Ref<Engine::GameObject> overrideTargetPoint;
};

}  // namespace Game
