#pragma once
// How windows reach the screen characters (main character, guide, mentor) without knowing
// them: the characters fill these in when they exist; until then every call is a no-op.
// Closures stored here must reach their characters through handles, never raw pointers.
#include <functional>

#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game {

struct ModalWindowCharacters {
    // Whether each character exists right now.
    static inline std::function<bool()> hasMainCharacter;
    static inline std::function<bool()> hasGuide;
    // Above every window / back to the usual sorting.
    static inline std::function<void()> raiseMainCharacter;
    static inline std::function<void()> raiseGuide;
    static inline std::function<void()> resetMainCharacter;
    static inline std::function<void()> resetGuide;
    // The mentor beside a window: on the window's mentor point, as the screen shows it (the
    // window may not have been laid out yet when it asks).
    static inline std::function<void(Engine::GameObject& point)> placeMentor;
    static inline std::function<void()> showMentor;
    static inline std::function<void()> hideMentor;

    // The guide's walk for tutorial windows: to a target (which becomes its override target,
    // and it is no longer held at its default place), ending facing lookDirection (-1 left,
    // 1 right); and back under its marker, held there again.
    static inline std::function<void(Engine::GameObject* target, int lookDirection)> walkGuideTo;
    static inline std::function<void()> walkGuideHome;
    // The window that last walked the guide.
    static inline Engine::Ref<Engine::GameObject> guidePositionOwner;

    static bool MainCharacterExists() { return hasMainCharacter && hasMainCharacter(); }
    static bool GuideExists() { return hasGuide && hasGuide(); }
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static void ClearAll() {
        hasMainCharacter = {};
        hasGuide = {};
        raiseMainCharacter = raiseGuide = resetMainCharacter = resetGuide = {};
        placeMentor = {};
        showMentor = hideMentor = {};
        walkGuideTo = {};
        walkGuideHome = {};
        guidePositionOwner = nullptr;
    }
};

}  // namespace Game
