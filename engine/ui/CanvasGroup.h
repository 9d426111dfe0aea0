#pragma once
// Settings shared by a UI subtree: its alpha multiplies every graphic below (nested groups
// multiply down), and it can make the subtree non-interactable or let pointer rays pass
// through. ignoreParentGroups starts a fresh chain at this group.
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/ui/UiNode.h"

namespace Engine {

class GameObject;

class CanvasGroup : public UiNode {
public:
    CanvasGroup() : UiNode(NodeKind::CanvasGroup) {}

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParent_; }
    void SetIgnoreParentGroups(bool v) { ignoreParent_ = v; }

    // What the enabled groups on go and above make of it.
    static float AlphaAt(const GameObject& go);
    static bool InteractableAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);

    TweenHandle FadeTo(float alpha, float duration);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParent_ = false;
};

}  // namespace Engine
