/*
 * Fills the callbacks of ModalWindowCharacters, so that window code can drive the figures without
 * knowing their controllers. Each callback looks its figure up when it runs and does nothing, or
 * answers false, when there is none. walkGuideTo and walkGuideHome form a pair: the first ties the
 * guide to a target, the second releases it to its marker.
 */
#include "world/characters/CharacterWindowHooks.h"

#include "core/modals/ModalWindowCharacters.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "world/characters/CharacterScreenPoints.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraController.h"

namespace Game {

void CharacterWindowHooks::Install() {
    using Hooks = ModalWindowCharacters;
    Hooks::hasMainCharacter = [] { return MainCharacterController::Instance() != nullptr; };
    Hooks::hasGuide = [] { return TazmiraController::Instance() != nullptr; };
    Hooks::raiseMainCharacter = [] {
        if (auto* c = MainCharacterController::Instance()) c->SetTopmostSorting();
    };
    Hooks::raiseGuide = [] {
        if (auto* c = TazmiraController::Instance()) c->SetTopmostSorting();
    };
    Hooks::resetMainCharacter = [] {
        if (auto* c = MainCharacterController::Instance()) c->SetDefaultSorting();
    };
    Hooks::resetGuide = [] {
        if (auto* c = TazmiraController::Instance()) c->SetDefaultSorting();
    };
    Hooks::placeMentor = [](Engine::GameObject& point) {
        auto* mentor = MentorController::Instance();
        if (!mentor) return;
        // A window places its mentor as it is built, before any layout has placed the point.
        Engine::Canvas::ForceUpdateCanvases();
        const float z = mentor->transform().position().z;
        mentor->SetPosition(CharacterScreenPoints::WorldPointOf(point, Engine::Camera::Main(), z));
    };
    Hooks::showMentor = [] {
        if (auto* m = MentorController::Instance()) m->Show();
    };
    Hooks::hideMentor = [] {
        if (auto* m = MentorController::Instance()) m->Hide();
    };
    Hooks::walkGuideTo = [](Engine::GameObject* target, int lookDirection) {
        auto* guide = TazmiraController::Instance();
        if (!guide || !target) return;
        const float z = guide->transform().position().z;
        // The walk heads for where the target is now. A lookDirection of 1 ends it flipped and -1
        // unflipped, since only x above 0 flips.
        guide->MoveTo(CharacterScreenPoints::WorldPointOf(*target, guide->Camera(), z),
                      {static_cast<float>(lookDirection), 0});
        // RefreshPosition ignores the override while the guide is walking, so following starts
        // only once the walk has ended.
        guide->SetOverrideTargetPoint(target);
        // If the target is destroyed later, this keeps the guide at its last position instead of
        // snapping it back to the marker.
        guide->FixedInDefaultPosition = false;
    };
    Hooks::walkGuideHome = [] {
        auto* guide = TazmiraController::Instance();
        if (!guide) return;
        // The override is cleared and the fixed flag restored so that, after the walk,
        // RefreshPosition holds the guide on its marker; a leftover target would pull it away
        // again.
        guide->SetOverrideTargetPoint(nullptr);
        guide->FixedInDefaultPosition = true;
        guide->MoveToDefaultPosition();
    };
}

}  // namespace Game
