/*
 * Covers and uncovers the screen by tweening the canvas group's alpha. The canvas is enabled
 * before a fade-in starts and disabled only when a fade-out completes. All fades share one tween
 * handle, and each new one kills the tween before it. Parts are looked up on demand, so fades do
 * not depend on Awake having run.
 */
#include "core/scenes/Fader.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

void Fader::FindParts() {
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
    if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!image) {
        // An image on the fader's own object is passed over, so the cover is the first one found
        // on a child.
        for (Engine::Image* found : gameObject().GetComponentsInChildren<Engine::Image>(true))
            if (&found->gameObject() != &gameObject()) {
                image = found;
                break;
            }
    }
}

void Fader::Awake() {
    FindParts();
    if (canvas) canvas->SetEnabled(false);
}

void Fader::FadeIn(Engine::Color color, float duration) {
    FindParts();
    // A fade-out still running would otherwise keep lowering the alpha and switch the canvas off
    // at its end.
    tweener.Kill(false);
    if (canvas) canvas->SetEnabled(true);
    if (image) image->SetColor(color);
    if (!canvasGroup) return;
    Engine::CanvasGroup* group = canvasGroup.Get();
    tweener = Engine::Tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, duration);
}

void Fader::FadeOut(float duration) {
    FindParts();
    tweener.Kill(false);
    if (!canvasGroup) return;
    Engine::CanvasGroup* group = canvasGroup.Get();
    // The completion callback holds its own reference and checks it, since the canvas may be gone
    // by then.
    Engine::Ref<Engine::Canvas> canvasRef = canvas;
    tweener = Engine::Tween::To<float>(
                  group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, duration)
                  .OnComplete([canvasRef] {
                      if (canvasRef) canvasRef->SetEnabled(false);
                  });
}

void Fader::InstantFadeIn(Engine::Color color) {
    FindParts();
    tweener.Kill(false);
    if (canvas) canvas->SetEnabled(true);
    if (image) image->SetColor(color);
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void Fader::SetText(const std::string& text) {
    if (label) label->SetText(text);
}

void Fader::SetAnimationObjectEnabled(bool enabled) {
    if (loadingAnimationObject) loadingAnimationObject->SetActive(enabled);
}

float Fader::Alpha() {
    FindParts();
    // Without a canvas group the cover reads as fully clear.
    return canvasGroup ? canvasGroup->alpha() : 0.0f;
}

bool Fader::IsCanvasEnabled() {
    FindParts();
    return canvas && canvas->enabled();
}

}  // namespace Game
