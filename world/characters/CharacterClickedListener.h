#pragma once
// A tap on a character: its sound, and, when it has a line to say, a speech bubble with it
// (a "Narrative" term) without darkening the screen.
#include <cstdint>
#include <string>

#include "core/clickers/WorldClickable.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class CharacterClickedListener : public Engine::Component {
public:
    static constexpr const char* kDialogueCategory = "Narrative";

    std::string dialogueKey;  // empty: the tap only plays the sound

    void Awake() override;
    void OnDestroy() override;
    void OnClicked();

private:
    Engine::Ref<WorldClickable> clickable;
    std::uint64_t clickedSubscription = 0;
};

}  // namespace Game
