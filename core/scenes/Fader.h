/*
 * Declares the cover's settings and a set of short fade overloads that fill in an omitted colour
 * or duration and forward to the two full versions. The private references cache the parts that
 * those versions act on.
 */
#pragma once
// The full-screen cover used by scene changes and level loads, with the loading tip and the
// loading animation.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/anim/Tween.h"
#include "foundation/utils/IService.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Game {

class Fader : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    float defaultFadeInDuration = 0.5f;
    float defaultFadeOutDuration = 0.5f;
    Engine::Color defaultColor{0, 0, 0, 1};
    // This object and the label are optional: their setters do nothing while the reference is
    // empty.
    Engine::Ref<Engine::GameObject> loadingAnimationObject;
    Engine::Ref<Engine::Text> label;

    void Awake() override;

    void FadeIn() { FadeIn(defaultColor, defaultFadeInDuration); }
    // With the default colour, FadeIn(0.2f) fades to opaque black with a duration of 0.2.
    void FadeIn(float duration) { FadeIn(defaultColor, duration); }
    void FadeIn(Engine::Color color) { FadeIn(color, defaultFadeInDuration); }
    void FadeIn(Engine::Color color, float duration);
    void FadeOut() { FadeOut(defaultFadeOutDuration); }
    void FadeOut(float duration);
    void InstantFadeIn(Engine::Color color);
    void SetText(const std::string& text);
    void SetAnimationObjectEnabled(bool enabled);

    // Cover opacity, 0 (clear) to 1 (covered).
    float Alpha();
    bool IsCanvasEnabled();

private:
    // Fills only references that are still empty, so repeated calls keep the parts already found.
    void FindParts();

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> image;
    Engine::TweenHandle tweener;
};

}  // namespace Game
