/*
 * Works out what the canvas groups on an object and its ancestors add up to: alphas multiply,
 * while interactable and blocksRaycasts hold only if every group counted agrees. The three queries
 * share one upward walk and cache nothing.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace Engine {
namespace {

// Calls f for each enabled group from go upwards until a group that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
    for (const GameObject* g = &go; g; g = g->parentObject()) {
        const CanvasGroup* group = g->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups doesn't end the walk
        // either.
        if (!group || !group->enabled()) continue;
        f(*group);
        if (group->ignoreParentGroups()) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& go) {
    // 1 is the answer with no group at all; a group at 0.5 inside another at 0.5 gives 0.25.
    float a = 1;
    ForEachGroup(go, [&a](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
    bool v = true;
    ForEachGroup(go, [&v](const CanvasGroup& g) { v = v && g.interactable(); });
    return v;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    bool v = true;
    ForEachGroup(go, [&v](const CanvasGroup& g) { v = v && g.blocksRaycasts(); });
    return v;
}

TweenHandle CanvasGroup::FadeTo(float alpha, float duration) {
    return Tween::To<float>(
        this, [this] { return alpha_; }, [this](float a) { SetAlpha(a); }, alpha, duration);
}

}  // namespace Engine
