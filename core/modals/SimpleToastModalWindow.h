#pragma once
// A notice without an icon; closes itself after Delay seconds (0: stays until closed).
#include "core/modals/ModalWindow.h"

namespace Game {

class SimpleToastModalWindow : public ModalWindow<SimpleToastModalWindow> {
public:
    static constexpr const char* kTypeName = "SimpleToastModalWindow";

    float Delay = 3;

    SimpleToastModalWindow& SetDelay(float seconds);
    SimpleToastModalWindow& Show() override;
};

}  // namespace Game
