/*
 * Sets an element's own size to its minimum or preferred size, one axis at a time, while it is
 * registered with LayoutUtility between OnEnable and OnDisable. Fit does the work for both axes
 * and stands back where the parent's layout group already controls the size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

void ContentSizeFitter::OnEnable() { LayoutUtility::AddController(*this); }

void ContentSizeFitter::OnDisable() { LayoutUtility::RemoveController(*this); }

void ContentSizeFitter::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    out.insert(out.end(), {static_cast<std::uint64_t>(horizontalFit), static_cast<std::uint64_t>(verticalFit)});
}

void ContentSizeFitter::Fit(RectTransform::Axis axis) {
    const FitMode mode = axis == RectTransform::Axis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (const GameObject* parent = gameObject().parentObject()) {
        const LayoutGroup* group = parent->GetComponent<LayoutGroup>();
        // The group wins only if it is enabled, controls this axis and counts this element in;
        // otherwise the fitter still sizes it.
        if (group && group->enabled() && group->ControlsChildSize(axis) && LayoutUtility::TakesPartInLayout(gameObject())) {
            if (!warned_)
                Log::Warning("ContentSizeFitter: the parent's layout group sizes this element; the fitter leaves it alone",
                             GetName());
            warned_ = true;
            return;
        }
    }
    const LayoutSizes sizes = LayoutUtility::GetSizes(*rt, axis);
    const float want = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    const Vec2 now = rt->size();
    const float have = axis == RectTransform::Axis::Horizontal ? now.x : now.y;
    // Differences up to 0.0001 are left alone, so float rounding alone doesn't set the size again.
    if (std::abs(have - want) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, want);
}

}  // namespace Engine
