#pragma once
// The plain popup: header, body, buttons; optionally the mentor standing beside it.
#include "core/modals/ModalWindow.h"
#include "engine/object/Transform.h"

namespace Game {

class SimpleModalWindow : public ModalWindow<SimpleModalWindow> {
public:
    static constexpr const char* kTypeName = "SimpleModalWindow";

    Engine::Ref<Engine::GameObject> mentorPoint;
    bool setMentor = false;

    // Stands the mentor at mentorPoint while the window is shown.
    SimpleModalWindow& SetMentor();

    SimpleModalWindow& Show() override;
    SimpleModalWindow& Close() override;
};

}  // namespace Game
