#pragma once
// One run of the completion sequence of a snap (its timeline is described with the snap
// registry). It lives on its own object below the registry's object and holds, for as long as
// it runs, what it takes from the scene: gameplay input under "PhotoSetCompletedSequence", the
// big preview's close button, card changes and the preview's touches. They are given back at
// 8.2 s, or at once when the sequence is ended early (a level rebuild) or its object goes with
// the scene, so an interrupted sequence never leaves the player without input or the preview
// locked.
#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace Game::UI::PhotoSets {
class PhotoSetsListController;
}

namespace Game::ThumbnailCreatorUtilities {

class PhotoSetsManager;
class RuntimePhotoSet;

class PhotoSetCompletionSequence : public Engine::Component {
public:
    // Builds the sequence's object below the registry's object and starts it; its first step
    // runs inside this call. photo is the player's photo (a card of the snap camera); may be
    // null.
    static PhotoSetCompletionSequence* Begin(PhotoSetsManager& registry, std::shared_ptr<RuntimePhotoSet> photoSet,
                                             Engine::GameObject* photo);

    void OnDestroy() override;

    // Stops the sequence where it is, gives back what it holds and removes its object.
    void End();

    const RuntimePhotoSet* PhotoSet() const { return photoSet.get(); }
    // Whether input and the preview were given back (at 8.2 s, or by End).
    bool HasGivenBack() const { return givenBack; }

private:
    Engine::Routine Run();
    void Step(void (PhotoSetCompletionSequence::*step)());
    void Present();
    void Announce();
    void Celebrate();
    void CheckAllDone();
    void GiveBack();

    Engine::Ref<PhotoSetsManager> registry;
    std::shared_ptr<RuntimePhotoSet> photoSet;
    Engine::Ref<Engine::GameObject> photo;
    Engine::Ref<UI::PhotoSets::PhotoSetsListController> list;
    Engine::RoutineHandle routine;
    Engine::TaskHandle redraw;
    bool holding = false;
    bool givenBack = false;
    bool ended = false;
    bool stepping = false;
};

}  // namespace Game::ThumbnailCreatorUtilities
