#pragma once
// "Please wait" while work runs: openers create it not ignorable and close it themselves.
// Its template wants no buttons.
#include "core/modals/ModalWindow.h"

namespace Game {

class LoadingModalWindow : public ModalWindow<LoadingModalWindow> {
public:
    static constexpr const char* kTypeName = "LoadingModalWindow";
};

}  // namespace Game
