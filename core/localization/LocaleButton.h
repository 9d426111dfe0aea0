#pragma once
// One language of the languages menu: a button showing the language's own name that hands
// its code to the menu when pressed. The language in use is marked with a check before its
// name.
#include <functional>
#include <string>

#include "core/localization/LanguageDisplayData.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Project::UI::Menus::Languages {

class LocaleButton : public Engine::Component {
public:
    using PressedCallback = std::function<void(const std::string& code)>;

    Engine::Ref<Engine::Text> label;
    std::string Code;

    // Stores the code, shows the display name and keeps the callback for presses.
    void Setup(const std::string& code, const Project::Localization::LanguageDisplayData& localeDisplayData,
               PressedCallback onButtonPressed);
    // The first button on this object or below, found when the object is created.
    Engine::Button* GetButton() const { return button_.Get(); }
    void OnClick();
    // Marks (or unmarks) this button as the language in use.
    void SetCurrent(bool current);
    bool IsCurrent() const { return current_; }

    static constexpr const char* kCurrentMark = "\u2713 ";

    void Awake() override;

private:
    Engine::Ref<Engine::Button> button_;
    void ShowName();

    PressedCallback onPressedCallback_;
    std::string displayName_;
    bool current_ = false;
};

}  // namespace Project::UI::Menus::Languages
