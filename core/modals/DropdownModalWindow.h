#pragma once
// A choice from a list: OK closes the window, then hands the chosen index on.
#include <functional>
#include <string>
#include <vector>

#include "core/modals/ModalWindow.h"
#include "engine/ui/Dropdown.h"

namespace Game {

class DropdownModalWindow : public ModalWindow<DropdownModalWindow> {
public:
    static constexpr const char* kTypeName = "DropdownModalWindow";

    Engine::Ref<Engine::Dropdown> dropdown;
    std::function<void(int)> onSubmit;
    Engine::Ref<Engine::Button> okButton;

    DropdownModalWindow& Setup(std::function<void(int)> onDone, const std::vector<std::string>& options);
    void UI_OkButton() { Submit(); }
    void Submit();

    void Awake() override;
};

}  // namespace Game
