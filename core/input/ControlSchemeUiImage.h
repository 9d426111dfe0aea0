#pragma once
// A control-scheme prompt drawn by the UI image on its object.
#include "core/input/ControlSchemeConfiguration.h"
#include "engine/ui/Image.h"

namespace Game {

class ControlSchemeUiImage : public ControlSchemeConfiguration {
public:
    void OnSchemeChanged(ControlScheme scheme) override;
    Engine::Color SaveOriginalColor() override;

private:
    Engine::Image* Target();
    Engine::Ref<Engine::Image> image;
};

}  // namespace Game
