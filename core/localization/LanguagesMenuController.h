#pragma once
// The languages menu: a view listing one button per offered language. Pressing one switches
// the game's language, tells every label, and closes the menu by one step back.
#include <string>
#include <vector>

#include "core/localization/LocaleButton.h"
#include "core/localization/LocalizationData.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/canvasviews/BaseViewElement.h"

namespace Project::UI::Menus::Languages {

class LanguagesMenuController : public Quellis::CanvasViews::BaseViewElement {
public:
    Engine::AssetRef<Project::Localization::LocalizationData> localizationData;
    // An object carrying a LocaleButton; each copy is made active under languageButtonsParent.
    Engine::Ref<Engine::GameObject> languageButtonTemplate;
    Engine::Ref<Engine::GameObject> languageButtonsParent;
    Engine::Ref<Engine::Button> backButton;

    LocaleButton* selectedLocaleButton() const { return selectedLocaleButton_.Get(); }
    const std::vector<Engine::Ref<LocaleButton>>& languageButtons() const { return languageButtons_; }

    void OnLanguageButtonPressed(const std::string& code);

    void Start() override;
    void OnShowStarted() override;

private:
    void CreateLanguageButtons();
    void WireNavigation();
    void PickSelectedButton();

    Engine::Ref<LocaleButton> selectedLocaleButton_;
    std::vector<Engine::Ref<LocaleButton>> languageButtons_;
};

}  // namespace Project::UI::Menus::Languages
