/*
 * Lets the shared prompt logic drive the UI Image on the same object, looked up on first need.
 */
#include "core/input/ControlSchemeUiImage.h"

namespace Game {

Engine::Image* ControlSchemeUiImage::Target() {
    if (!image) image = GetComponent<Engine::Image>();
    return image.Get();
}

void ControlSchemeUiImage::OnSchemeChanged(ControlScheme scheme) { Apply(Target(), scheme); }

Engine::Color ControlSchemeUiImage::SaveOriginalColor() {
    Engine::Image* i = Target();
    // Without an image, Apply skips the colour.
    return i ? i->color() : Engine::Color::White();
}

}  // namespace Game
