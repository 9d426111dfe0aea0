/*
 * Pulses a hole and keeps it over a target. SetPosition stores the target and places the hole at
 * once where it can; LateUpdate then repeats the placement each frame while the target is active,
 * and also brings back a picture that SetPosition hid.
 */
#include "core/widgets/UnmaskableController.h"

#include "engine/object/GameObject.h"
#include "engine/anim/Tween.h"

namespace Game {

void UnmaskableController::Start() {
    if (Engine::RectTransform* hole = unmaskRect.Get())
        Engine::Tween::Scale(hole->transform(), kPulseScale, kPulseDuration).SetLoops(-1, Engine::LoopType::Yoyo);
}

void UnmaskableController::PlaceAt(const Engine::Transform& t) {
    Engine::RectTransform* hole = unmaskRect.Get();
    if (!hole) return;
    const Engine::Vec3 p = t.position();
    // Only x and y come from the target; the hole's depth stays at 0.
    hole->transform().SetPosition({p.x, p.y, 0});
}

void UnmaskableController::SetPosition(Engine::GameObject* newTarget, bool keepUpdating) {
    target = newTarget;
    keepUpdatingPosition = keepUpdating;
    // A null target is stored first, so LateUpdate stops following and the hole stays where it
    // was.
    if (!newTarget) return;
    // A followed target that is inactive hides the picture until LateUpdate sees the target
    // active.
    if (keepUpdating && !newTarget->activeInHierarchy()) {
        if (Engine::Image* img = image.Get()) img->gameObject().SetActive(false);
        return;
    }
    PlaceAt(newTarget->transform());
}

void UnmaskableController::LateUpdate() {
    Engine::GameObject* t = target.Get();
    if (!t || !t->activeInHierarchy()) return;
    if (Engine::Image* img = image.Get(); img && !img->gameObject().activeSelf()) img->gameObject().SetActive(true);
    PlaceAt(t->transform());
}

void UnmaskableController::SetSize(float width, float height) {
    if (Engine::RectTransform* hole = unmaskRect.Get()) hole->SetSizeDelta({width, height});
}

void UnmaskableController::SetCustomSprite(std::shared_ptr<Engine::Sprite> picture) {
    if (Engine::Image* img = image.Get()) img->SetSprite(std::move(picture));
}

}  // namespace Game
