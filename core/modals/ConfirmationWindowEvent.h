#pragma once
// A scene piece that asks "are you sure?" and reports the answer: Cancel (also the back
// press) raises onCanceled, Ok raises onConfirmed.
#include <string>

#include "engine/object/Component.h"
#include "engine/base/Event.h"

namespace Game {

class ConfirmationWindowEvent : public Engine::Component {
public:
    Engine::Event<> onConfirmed;
    Engine::Event<> onCanceled;
    std::string title = "Are you sure?";  // localisation keys of localizationCategory
    std::string body;
    std::string localizationCategory;

    void Show();
};

}  // namespace Game
