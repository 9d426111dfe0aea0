#pragma once
// What a control-scheme prompt shows for one scheme.
#include <memory>
#include <string>

#include "core/input/ControlScheme.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"

namespace Game {

struct ControlSchemeImageConfiguration {
    std::string name;  // the scheme's name, for people editing the list
    ControlScheme Scheme = ControlScheme::MouseKeyboard;
    std::shared_ptr<Engine::Sprite> Sprite;
    bool KeepImageEnabled = false;
    bool UseCustomScale = false;
    float CustomScale = 0;
    bool UseCustomColor = false;
    Engine::Color customColor = Engine::Color::Clear();
};

}  // namespace Game
