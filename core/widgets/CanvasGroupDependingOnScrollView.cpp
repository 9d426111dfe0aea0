/*
 * Checks the scroll view's two scrollbars on each update and switches the control group to match;
 * one visible bar is enough.
 */
#include "core/widgets/CanvasGroupDependingOnScrollView.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace Game {

void CanvasGroupDependingOnScrollView::Update() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!group || !scroll) return;
    // A missing bar counts as hidden, and so does one whose parent is inactive.
    const auto shown = [](const Engine::Ref<Engine::Scrollbar>& bar) {
        return bar && bar->gameObject().activeInHierarchy();
    };
    const bool usable = shown(scroll->horizontalScrollbar) || shown(scroll->verticalScrollbar);
    group->SetInteractable(usable);
    group->SetBlocksRaycasts(usable);
    group->SetAlpha(usable ? activeAlpha : disableAlpha);
}

}  // namespace Game
