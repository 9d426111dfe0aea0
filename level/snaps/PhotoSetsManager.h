#pragma once
// The level scene's registry of live snaps, in registration order. It answers which snap a
// framed set of items reproduces, and runs the completion sequence: the completed snap is
// presented in the snap list's big preview beside the player's photo, the completion is
// announced (the listeners record and pay it), and once the last snap of the level is done
// either the first-level tutorial's all-snaps message opens or the snaps objective badge pops.
// It is also the snap list's data source.
//
// A snap is completed once: the registry's matching skips completed snaps, and CompleteProcess
// refuses a snap that is already completed, so a second press or a repeated photo neither
// replays the sequence nor raises the completion again.
//
// The completion sequence, in seconds from its start:
//   0    preview at the viewport point (0.332, 0.5), photo moved to (0.667, 0.5); gameplay
//        input held under "PhotoSetCompletedSequence"; the preview's close button hidden,
//        card changes blocked, the preview not interactable
//   3.5  sound "Snap_Completed", punch of the preview, the photo's pictures copied into the
//        snap (redrawn 0.2 s later), onPhotoSetCompleted
//   5    the congratulation effect at the screen centre (back in its pool 4 s later)
//   8    the all-snaps check
//   8.2  input and the preview given back
// Everything the sequence holds (the input key, the hidden close button, the blocked list) is
// held by a small object of the scene that the sequence owns; it is given back at 8.2 s, or
// as soon as that object ends: when the scene closes, or when the registry is cleaned for a
// level rebuild. So leaving mid-sequence never leaves input suspended or the preview locked.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "foundation/definitions/IElementDataBase.h"
#include "foundation/pooling/SimplePoolObject.h"

namespace Game {
class Entity;
class SimpleModalWindow;
}  // namespace Game

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::UI::PhotoSets {
class PhotoSetsListController;
}

namespace Game::ThumbnailCreatorUtilities {

class PhotoSetCompletionSequence;
class RuntimePhotoSet;

class PhotoSetsManager : public Engine::Component, public Quellis::UI::ListView::IElementDataBase {
public:
    // ---- the completion sequence, seconds from its start ----
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kFeedbackTime = 3.5f;
    static constexpr float kRedrawDelay = 0.2f;
    static constexpr float kEffectTime = 5;
    static constexpr float kEffectLifetime = 4;
    static constexpr float kAllDoneDelay = 3;     // after the effect: 8 s
    static constexpr float kResumeDelay = 3.2f;   // after the effect: 8.2 s
    static constexpr float kPunchDuration = 0.4f;
    static constexpr float kPunchStrength = 1.01f;  // times the preview's own scale
    static constexpr float kPunchElasticity = 0.01f;
    static constexpr int kPunchVibrato = 1;
    // The two places of the sequence, as viewport points; world points are taken at the
    // preview's depth in front of the main camera.
    static constexpr Engine::Vec2 kPreviewViewportPoint{0.332f, 0.5f};
    static constexpr Engine::Vec2 kPhotoViewportPoint{0.667f, 0.5f};
    static constexpr Engine::Vec2 kEffectViewportPoint{0.5f, 0.5f};

    static constexpr const char* kSequenceInputKey = "PhotoSetCompletedSequence";
    static constexpr const char* kMessageInputKey = "snaps_completed";
    static constexpr const char* kCompletedSound = "Snap_Completed";
    static constexpr const char* kMessageCategory = "Menu_Game";
    static constexpr const char* kMessageTitle = "MENU_COMPLETE_ALL_SNAPS_TITLE";
    static constexpr const char* kMessageBody = "MENU_COMPLETE_ALL_SNAPS_BODY";
    static constexpr const char* kMessageButton = "Ok";

    // What the level's other parts answer for the registry; an empty question reads as "no",
    // an empty action does nothing. The tutorial question asks the scene's first-level
    // tutorial unless set otherwise.
    struct Hooks {
        std::function<bool()> isFirstLevelTutorialActive;  // the first-level tutorial runs
        std::function<void()> completeSnapsObjective;      // pops the snaps objective badge
    };
    Hooks hooks;

    // The registry recorded when it was created (the latest one); null when none lives.
    static PhotoSetsManager* Instance() { return instance.Get(); }

    // ---- set up when the scene is built ----
    // The effect spawned at the end of each completion; its root carries the pooled-object
    // component. May be empty (no effect).
    Engine::Ref<Quellis::Pooling::SimplePoolObject> congratulationsVfx;
    // The snap list with its big preview.
    Engine::Ref<UI::PhotoSets::PhotoSetsListController> photoSetsListController;

    // A snap was added or removed.
    Engine::Event<> onUpdated;
    // A snap was completed; the vector is the world position of the player's photo.
    Engine::Event<RuntimePhotoSet*, Engine::Vec3> onPhotoSetCompleted;
    // The all-snaps message was closed.
    Engine::Event<> onCongratulationsWindowClose;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fills the loader's cleanSnaps entry.
    void InstallLoaderHooks(LevelEditor::LevelLoader& loader);

    // ---- the registry ----
    // The registered snaps, in registration order. The registry keeps each one alive until it
    // is removed or cleaned.
    const std::vector<std::shared_ptr<RuntimePhotoSet>>& PhotoSets() const { return photoSets; }
    // The list-view data source: the snaps, in registration order.
    std::vector<const Quellis::UI::ListView::IElementData*> ElementsData() const override;

    // Appends (no duplicate check) and raises onUpdated. A null snap is logged and ignored.
    void Add(std::shared_ptr<RuntimePhotoSet> runtimePhotoSet);
    // Removes the first occurrence, if any; raises onUpdated in either case.
    void Remove(const RuntimePhotoSet* runtimePhotoSet);
    // Removes every snap one by one, raising onUpdated once per snap, and ends any running
    // completion sequence (its snap is gone with the build it belonged to).
    void Clean();

    // True when every registered snap is completed (also when there is none).
    bool AreAllSnapsCompleted() const;
    // The first snap, in registration order, that is not completed and whose requirements
    // (distance included) hold for the items around the centre; null when none.
    RuntimePhotoSet* TryToCompletePhotoSet(const std::vector<Entity*>& entities, Engine::Vec3 centerWorldPosition);
    // Whether some already completed snap's requirements hold for them.
    bool TryToReCompletePhotoSet(const std::vector<Entity*>& entities, Engine::Vec3 centerWorldPosition);
    // Whether some uncompleted snap the item is related to is met by all live items around the
    // item's position.
    bool CheckIfPlacingEntityCompletesSnap(const Entity& entity);

    // Marks the snap completed and starts the completion sequence, owned by the registry.
    // completedSnapPreview is the snap camera's photo (a card showing the player's photo); may
    // be null. A snap that is not registered or is already completed is refused (logged):
    // nothing changes and false is returned.
    bool CompleteProcess(RuntimePhotoSet* photoSet, Engine::GameObject* completedSnapPreview);
    // The end-of-level check: with every snap completed, the all-snaps message while the
    // first-level tutorial runs, else the snaps objective badge.
    void CheckIfAllSnapsAreCompleted();
    // Developer menu: completes the first uncompleted snap without a photo; nothing when all
    // are completed.
    void DEBUG_CompleteNextSnap();

    // Bounds centred on tempCenter with no size, grown to hold every renderer below each item
    // of the snap's last requirement check.
    static Engine::Bounds CalculateBoundsOfEntities(const RuntimePhotoSet& photoset, Engine::Vec3 tempCenter);

    // The all-snaps message while it is open.
    SimpleModalWindow* Window() const;
    // Completion sequences running now.
    int RunningSequences() const;

    // Builds the registry on its own object of the play scene with its congratulation effect
    // and fills the cleanSnaps entry of the loader (the scene's, when none is given; created
    // before). The snap list is found in the scene when the registry starts, unless set.
    static PhotoSetsManager* AddTo(LevelEditor::LevelLoader* loader = nullptr);

private:
    void StartSequence(std::shared_ptr<RuntimePhotoSet> photoSet, Engine::GameObject* completedSnapPreview);
    void ShowCompletedMessage();
    void OnMessageShow();
    void OnMessageHide();
    void CompleteObjective();
    std::shared_ptr<RuntimePhotoSet> Find(const RuntimePhotoSet* photoSet) const;

    std::vector<std::shared_ptr<RuntimePhotoSet>> photoSets;
    Engine::Ref<SimpleModalWindow> window;
    Engine::SubscriptionSet windowSubscriptions;
    // The running sequences.
    std::vector<Engine::Ref<PhotoSetCompletionSequence>> sequences;

    static inline Engine::Ref<PhotoSetsManager> instance;
};

}  // namespace Game::ThumbnailCreatorUtilities
