#pragma once
// One tutorial step placed in a scene: trigger components call Show, and the step opens its
// bubble window once per life of the component (not at all when the step has been completed
// and keeps its completion in the save data). While it shows, gameplay input can be held
// under the step's key; when it hides, input comes back and the completion is recorded.
//
// Completion key: "tutorial_" + the object's name, so two steps sharing a name share it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/tutorial/TutorialStepWindow.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

class TutorialPopUpController : public Engine::Component {
public:
    static constexpr const char* kKeyPrefix = "tutorial_";

    bool individualSave = false;
    std::string body;
    std::string localizationCategory;
    bool showDarkBackground = true;
    bool showBlockBackground = true;
    bool blockButtons = false;
    bool blockInput = true;
    Engine::Ref<Engine::GameObject> disabledObjectUntilTutorial;
    bool animateDisabledObjectWhenShowingUp = true;
    Engine::Ref<TutorialPopUpController> requiresOtherTutorialToBeFinished;
    Engine::Ref<Engine::Button> button;
    Engine::Event<> additionalEvents;
    Engine::Ref<Engine::RectTransform> unmaskTarget;
    std::shared_ptr<Engine::Sprite> unmaskTargetShape;
    Engine::Vec2 unmaskSize;
    bool keepUpdatingPosition = false;
    bool blockMaskButton = false;
    Engine::Ref<Engine::RectTransform> popupTarget;
    Engine::Vec2 popupPivot;
    float popupWidth = 1000;
    Engine::TextAnchor buttonsAlignment = Engine::TextAnchor::MiddleCenter;
    bool showTazmira = true;
    Engine::Ref<Engine::RectTransform> tazmiraTargetPoint;
    Engine::Vec2 tazmiraLookDirection{1, 0};
    bool ignoreTazmiraSorting = false;
    bool ignoreMainCharacterSorting = false;

    Engine::Event<> onShow;
    Engine::Event<> onHide;

    void OnDestroy() override;

    void Show();
    void ForceClose();
    void ReenableTutorialElement();

    std::string Key() const { return kKeyPrefix + gameObject().GetName(); }
    bool IsDone() const;
    bool IsActive() const { return isActive; }
    bool IndividualSave() const { return individualSave; }
    bool AlreadyShown() const { return alreadyShow; }
    TutorialStepWindow* Window() const { return window.Get(); }

private:
    void OnWindowShow();
    void OnWindowHide();

    Engine::Ref<TutorialStepWindow> window;
    bool alreadyShow = false;
    bool isActive = false;
    std::uint64_t windowShowId = 0;
    std::uint64_t windowHideId = 0;
};

}  // namespace Game
