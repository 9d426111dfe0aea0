#pragma once
// A tutorial bubble: a highlight hole over a target, the bubble placed freely, optional dark
// and input-blocking layers, and the guide character walked beside it. A click on the mask
// closes the bubble and presses the highlighted button for real.
#include <functional>
#include <memory>

#include "core/modals/ModalWindow.h"
#include "core/widgets/UnmaskableController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class BasicTutorialModalWindow : public ModalWindow<BasicTutorialModalWindow> {
public:
    static constexpr const char* kTypeName = "BasicTutorialModalWindow";

    Engine::Ref<UnmaskableController> unmaskableController;
    Engine::Ref<Engine::RectTransform> popupRectTransform;
    Engine::Ref<Engine::HorizontalLayoutGroup> buttonsLayoutGroup;
    Engine::Ref<Engine::Button> maskButton;
    Engine::Ref<Engine::GameObject> darkBackground;
    Engine::Ref<Engine::GameObject> blockBackground;
    Engine::Ref<Engine::Button> buttonBehindMask;
    std::function<void()> additionalEventsOnMaskClick;
    bool blockMaskButton = false;
    bool tazmiraMoved = false;

    BasicTutorialModalWindow& SetUnmaskableSettings(Engine::GameObject* target, Engine::Vec2 size,
                                                    std::shared_ptr<Engine::Sprite> customSprite,
                                                    bool isPositionWorldSpace, bool keepUpdatingPosition);
    BasicTutorialModalWindow& SetPopupTarget(Engine::GameObject* target, Engine::Vec2 pivot);
    BasicTutorialModalWindow& SetContainerWidth(float width);
    BasicTutorialModalWindow& SetButtonsAlignment(Engine::TextAnchor alignment);
    BasicTutorialModalWindow& SetButtonToInvokeEvents(Engine::Button* button);
    BasicTutorialModalWindow& SetAdditionalEventsToInvoke(std::function<void()> events);
    BasicTutorialModalWindow& SetTazmira(bool show, Engine::GameObject* target, int lookDirection);
    BasicTutorialModalWindow& SetDarkBackground(bool value);
    BasicTutorialModalWindow& SetBlockWindow(bool value);
    BasicTutorialModalWindow& SetBlockMaskButton(bool value);

    BasicTutorialModalWindow& Show() override { return ModalWindow::Show(); }
    BasicTutorialModalWindow& Close() override;

    void OnMaskButtonClick();
    void Start() override;
};

}  // namespace Game
