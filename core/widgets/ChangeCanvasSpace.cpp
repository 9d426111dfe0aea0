/*
 * Changes the render mode of the canvas on this object. The public methods reach it through
 * GetCanvas, which looks it up on first use, so they do not depend on an Awake having run.
 */
#include "core/widgets/ChangeCanvasSpace.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"

namespace Game {

Engine::Canvas* ChangeCanvasSpace::GetCanvas() {
    // A failed lookup is not remembered: the next call searches, and logs, again.
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
    if (!canvas) Engine::Log::Error("Canvas space switch: no canvas on the object", gameObject().GetName());
    return canvas.Get();
}

void ChangeCanvasSpace::ToCameraSpace() {
    Engine::Canvas* c = GetCanvas();
    if (!c) return;
    // A camera canvas without a camera draws as an overlay: give it the main one.
    if (!c->worldCamera()) c->SetWorldCamera(Engine::Camera::Main());
    c->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
}

void ChangeCanvasSpace::ToOverlaySpace() {
    if (Engine::Canvas* c = GetCanvas()) c->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
}

void ChangeCanvasSpace::Toggle() {
    Engine::Canvas* c = GetCanvas();
    if (!c) return;
    // Any mode other than overlay goes to overlay, not just camera space.
    if (c->renderMode() == Engine::CanvasRenderMode::ScreenSpaceOverlay)
        ToCameraSpace();
    else
        ToOverlaySpace();
}

}  // namespace Game
