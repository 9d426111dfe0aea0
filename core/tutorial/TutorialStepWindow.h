#pragma once
// What a tutorial step needs of the window that shows its bubble: one call with every setting,
// a close, and the show and hide notices. A step asks for a fresh window each time it shows:
// the game's tutorial bubble (BasicTutorialStepWindow) unless a factory is set.
//
// The factory must not hold raw pointers to objects (it outlives scenes).
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

struct TutorialWindowSettings {
    bool ignorable = true;  // back closes it
    // The highlight hole.
    Engine::Ref<Engine::RectTransform> unmaskTarget;
    Engine::Vec2 unmaskSize;
    std::shared_ptr<Engine::Sprite> unmaskTargetShape;
    bool keepUpdatingPosition = false;
    // The bubble.
    float containerWidth = 1000;
    Engine::TextAnchor buttonsAlignment = Engine::TextAnchor::MiddleCenter;
    Engine::Ref<Engine::RectTransform> popupTarget;
    Engine::Vec2 popupPivot;
    std::string header;
    std::string buttonLabel;  // one Normal button with no action
    std::string body;
    bool disableAllButtons = false;
    // Mask clicks: press this button through the hole and run these events.
    Engine::Ref<Engine::Button> buttonToInvokeEvents;
    std::function<void()> additionalEvents;
    // The guide character.
    bool showTazmira = true;
    Engine::Ref<Engine::RectTransform> tazmiraTargetPoint;
    Engine::Vec2 tazmiraLookDirection{1, 0};
    bool darkBackground = true;
    bool blockWindow = true;
    bool blockMaskButton = false;
    bool ignoreTazmiraSorting = false;
    bool ignoreMainCharacterSorting = false;
};

class TutorialStepWindow : public Engine::Component {
public:
    Engine::Event<> onShow;
    Engine::Event<> onHide;

    // Builds the window from the settings and shows it.
    virtual void Open(const TutorialWindowSettings& settings) = 0;
    // Hides it (onHide follows) when it is still open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    using Factory = std::function<TutorialStepWindow*()>;
    static void SetFactory(Factory factory) { FactoryRef() = std::move(factory); }
    // An empty factory brings back the game's bubble. Null (logged) when none can be made.
    static TutorialStepWindow* Create();

private:
    static Factory& FactoryRef() {
        static Factory factory;
        return factory;
    }
};

}  // namespace Game
