/*
 * Copies sorting from the nearest canvas above to the list's canvas on each activation, so later
 * changes to the parent show up at the next opening.
 */
#include "foundation/profanity/DropdownCanvasSortingFix.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"

namespace Game::Scripts::Utils {

void DropdownCanvasSortingFix::OnEnable() {
    Engine::Canvas* canvas = GetComponentInChildren<Engine::Canvas>(true);
    if (!canvas) {
        Engine::Log::Warning("DropdownCanvasSortingFix found no canvas on its object or below", GetName());
        return;
    }
    // The search starts one object up, otherwise it would find this same canvas.
    Engine::GameObject* above = canvas->gameObject().parentObject();
    Engine::Canvas* parent = above ? above->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    if (!parent) return;  // a root canvas has nothing to sort with
    canvas->SetSortingLayerName(parent->sortingLayerName());
    canvas->SetSortingOrder(parent->sortingOrder());
}

}  // namespace Game::Scripts::Utils
