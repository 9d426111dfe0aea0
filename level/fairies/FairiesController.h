#pragma once
// The fairies of a level scene. A level hides fairies under some of its placed items; a fairy
// is found by carrying its item away and putting it down (a tap is not enough). Then the fairy
// shows up on the item, flies to the fairy counter, shrinks into it and is counted:
//
//   from the put-down: appear 0 s, fly 0.65 s, shrink 1.15 s, counted 1.85 s, pooled 1.9 s
//
// The controller holds the level's fairies by item instance id, puts a marker on each item
// that still hides one, plays that sequence (bound to its own object, so leaving the scene
// stops it) and announces finds and completion. The level editor adds and removes fairies.
//
// Finds count only in level play. During the first-level tutorial the fairies stay hidden
// until the tutorial's fairy step shows, unless the level's other goals were already met.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {
class GameObject;
}

namespace Project::SavingSystem {
struct HiddenFairiesData;
struct LevelProgressData;
}  // namespace Project::SavingSystem

namespace Game {
class Entity;
class Grabber;
class SimpleModalWindow;
class TutorialPopUpController;
}  // namespace Game

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::Fairies {

class FairyInstanceController;
class FairyObjectVisuals;

class FairiesController : public Engine::Component {
public:
    // What the level's other parts tell the fairies. The first-level tutorial, the hidden
    // objects, the snaps and the fairies' objective badge each fill their entries on the
    // scene's controller when they are created; an empty question reads as "no", an empty
    // action does nothing.
    struct Hooks {
        std::function<bool()> isTutorialActive;      // the first-level tutorial runs in this level
        std::function<bool()> areAllObjectsFound;    // every hidden object is found
        std::function<bool()> areAllSnapsCompleted;  // every snap is completed
        std::function<void()> completeFairiesObjective;  // pops the fairies' objective badge
    };

    // ---- the find sequence, in seconds ----
    static constexpr float kAppearDuration = 0.4f;  // scale 0 to 1, from the put-down
    static constexpr float kFlyDelay = 0.65f;       // from the put-down
    static constexpr float kFlyDuration = 1.2f;
    static constexpr float kShrinkDelay = 0.5f;  // the rest count from the start of the flight
    static constexpr float kShrinkDuration = 0.7f;
    static constexpr float kCountDelay = 1.2f;
    static constexpr float kReturnDelay = 1.25f;

    // The input suspension key while the all-fairies message is open.
    static constexpr const char* kCompletedInputKey = "fairies_completed";

    // ---- set up when the scene is built ----
    Engine::Ref<FairyObjectVisuals> fairyObjectVisualsTemplate;
    Engine::Ref<FairyInstanceController> fairyTemplate;
    // The first-level tutorial's step that introduces fairies; may be empty.
    Engine::Ref<TutorialPopUpController> fairyTutorial;
    Hooks hooks;

    // ---- events ----
    Engine::Event<Entity&> onFairyFound;  // a found fairy reached the counter
    Engine::Event<> onSetup;
    Engine::Event<> onAllFairiesFound;
    Engine::Event<> onCongratulationsWindowClose;

    // The recorded controller, else the first one found in the scene (then recorded).
    static FairiesController* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The level build: the saved finds (in level play), then a marker on every listed item
    // that exists and still hides its fairy. Ids of items that do not exist are skipped.
    void Setup(const Project::SavingSystem::HiddenFairiesData& hiddenFairies,
               const Project::SavingSystem::LevelProgressData& progress);
    // The editor: hides a fairy under the item / takes it away again.
    void AddFairy(Entity& entity);
    void RemoveFairy(Entity& entity);
    bool HasFairy(const Entity& entity) const;
    // The ids of the items that hide a fairy, in the order they were added.
    std::vector<std::string> AllFairies() const { return allHiddenFairies; }
    int FairiesFoundCount() const { return static_cast<int>(foundFairies.size()); }
    bool IsFound(const std::string& instanceId) const;
    // True when the level has none.
    bool AreAllFairiesFound() const;
    // The item of the first fairy not found whose item exists; null when there is none.
    Entity* GetNextEntityWithNotFoundFairy() const;
    // The developer menu: finds the next fairy as if its item had been moved.
    void DEBUG_FoundNextFairy();

    bool IsDisabledBecauseTutorial() const { return isDisableBecauseTutorial; }
    // The marker on the item, or null when it shows none.
    FairyObjectVisuals* MarkerOf(const Entity& entity) const;
    SimpleModalWindow* CongratulationsWindow() const;

    // Adds the fairies to a play scene: the templates, the controller (which fills the level
    // loader's fairies step) and the counter on the heads-up canvas.
    static FairiesController* AddTo(Engine::GameObject& hud);

private:
    void Connect();
    void OnMovedAndReleased(Entity& entity);
    void Find(Entity& entity);
    void Count(const Engine::Ref<Entity>& item);
    void OnLevelLoadFinished();
    void AttachMarker(Entity& entity);
    void DestroyMarker(const Entity& entity);
    void SetMarkersActive(bool active);
    void CheckAllFound();
    void ShowCompletedMessage();
    void CompleteObjective();

    std::vector<std::string> allHiddenFairies;
    std::vector<std::string> foundFairies;
    std::unordered_map<Engine::ObjectId, Engine::Ref<FairyObjectVisuals>, Engine::ObjectIdHash> visualsMap;  // by item
    bool isDisableBecauseTutorial = false;
    Engine::Ref<SimpleModalWindow> window;

    Engine::Ref<Grabber> grabber;
    Engine::Ref<LevelEditor::LevelLoader> loader;
    Engine::Ref<TutorialPopUpController> waitedTutorial;
    std::uint64_t releasedSubscription = 0, loadedSubscription = 0, tutorialShowSubscription = 0;

    static inline Engine::Ref<FairiesController> instance;
};

}  // namespace Game::Fairies
