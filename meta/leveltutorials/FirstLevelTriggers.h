#pragma once
// Ties the first story level's tutorial steps to the moments of play that open them:
//   the hidden-objects list   when the welcome message closes
//   lifting items             when the list's step closes (and, missed then, at the first
//                             completed hidden object); it leaves the level playable and closes
//                             as soon as an item is put down
//   copying a snap            when the hidden objects' message closes with snaps left, or when
//                             a snap card is first pressed; its highlight follows the first card
//   the fairies               when the last message of the hidden objects or the snaps closes
//                             with fairies left; its button turns the camera to the next
//                             fairy's item, which a ring then marks. The fairies stay hidden
//                             until this step has shown.
// The triggers sit on the tutorial's holder, so they only act in a level where the tutorial
// runs.
#include "engine/object/GameObject.h"

namespace Game::Tutorials {

class FairyTutorialActions;
class FollowFirstFairy;
class FollowFirstSnapPreview;
class MoveObjectsTutorial;
class OnAllHiddenObjectsFoundWindowCloseOpenTutorial;
class OnMiniSnapPressedOpenTutorial;
class OnWelcomeMessageCloseOpenTutorial;
class TutorialsController;

struct FirstLevelTriggers {
    OnWelcomeMessageCloseOpenTutorial* welcome = nullptr;
    MoveObjectsTutorial* moveObjects = nullptr;
    OnAllHiddenObjectsFoundWindowCloseOpenTutorial* snapsAfterHiddenObjects = nullptr;
    OnMiniSnapPressedOpenTutorial* snapsOnCard = nullptr;
    FollowFirstSnapPreview* snapPointer = nullptr;
    FairyTutorialActions* fairies = nullptr;
    FollowFirstFairy* fairyPointer = nullptr;

    // Built after the first-level tutorial controller and the registries, in the same scene
    // build; without a controller (or its steps), nothing is added.
    static FirstLevelTriggers AddTo(Engine::GameObject& hud, TutorialsController* controller);
};

}  // namespace Game::Tutorials
