#pragma once
// Pauses gameplay input while a text field is edited with a keyboard, so typing does not
// drive the game. The pause key is the object's name.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/InputField.h"

namespace Game {

class BlockInputWhileEditingInputField : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> inputField;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelected();
    void OnDeselected();

    bool holding = false;
};

}  // namespace Game
