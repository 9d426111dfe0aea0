/*
 * Acts once, in Awake, and only with the demo settings enabled: it fades the canvas group on this
 * object and turns off its interaction and raycasts. Otherwise the group is left as it was.
 */
#include "core/widgets/DisableCanvasGroupOnDemo.h"

#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

void DisableCanvasGroupOnDemo::Awake() {
    if (!Global::DemoSettings().IsEnabled()) return;
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) {
        Engine::Log::Error("Demo dimming: no canvas group on the object", gameObject().GetName());
        return;
    }
    group->SetAlpha(alphaValue);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

}  // namespace Game
