#pragma once
// Shows the application's version in a text label.
#include <string>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

class VersionLabel : public Engine::Component {
public:
    std::string form = "v: {version}";

    void Awake() override;

    // form with every "{version}" replaced.
    static std::string Format(const std::string& form, const std::string& version);

private:
    Engine::Ref<Engine::Text> label;
};

}  // namespace Game
