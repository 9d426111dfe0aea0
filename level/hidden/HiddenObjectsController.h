#pragma once
// The level's hidden objects: the item definitions the player has to find, in the order they
// were registered, and per definition the number of placed items to find and the ones found.
// A find plays the found sound, the main character's found animation and a pooled effect over
// the item, then raises its events; the last missing find completes the level's hidden
// objects (a message while the first-level tutorial runs, the objective badge otherwise).
//
// The number to find is fixed when a definition is registered: its placed items that no other
// item covers at that moment. A covered item found later still counts: it raises its find
// events, and the definition's completion events again.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "foundation/pooling/SimplePoolObject.h"
#include "level/hidden/HiddenObjectFind.h"
#include "level/hidden/HiddenObjectTrackData.h"

namespace Game {
class Entity;
class SimpleModalWindow;
struct EntityDefinition;
namespace LevelEditor {
class LevelLoader;
}
}  // namespace Game

namespace Game::Scripts::HiddenSystem {

class HiddenObjectsController : public Engine::Component {
public:
    static constexpr float kVfxLifetime = 5;
    static constexpr const char* kInputStopKey = "hidden_objects_found";

    // Filled by the components that own these answers (the first-level tutorial and the
    // level's objective badges) while they live; empty means "no tutorial", "no badge".
    static inline std::function<bool()> isFirstLevelTutorialActive;
    static inline std::function<void()> completeHiddenObjectsObjective;

    // The found effect; its root carries the pooled-object component.
    Engine::Ref<Quellis::Pooling::SimplePoolObject> vfx;

    Engine::Event<> onAllHiddenObjectsFound;
    Engine::Event<> onCongratulationsWindowClose;
    Engine::Event<> onListUpdated;
    // A definition reached (or, with a find past its count, again stands at) its count.
    Engine::Event<const std::shared_ptr<EntityDefinition>&> onFound;
    Engine::Event<const HiddenObjectFind&> onFoundEntityInstance;

    static HiddenObjectsController* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Fills the loader's hidden-object entries. A definition listed twice, or one that no
    // placed item carries, is logged and left out, so it is never counted twice and never
    // asks for an item the level does not hold.
    void InstallLoaderHooks(LevelEditor::LevelLoader& loader);

    // Makes the definition hidden; one already hidden is left as it is (logged).
    void RegisterHiddenObject(const std::shared_ptr<EntityDefinition>& entityDefinition);
    void UnregisterHiddenObject(const EntityDefinition* entityDefinition);
    bool IsHiddenObject(const EntityDefinition* entityDefinition) const;
    // Null when the definition is not hidden.
    HiddenObjectTrackData* GetTrackData(const EntityDefinition* entityDefinition);
    const std::vector<std::shared_ptr<EntityDefinition>>& HiddenEntityDefinitions() const {
        return hiddenEntityDefinitions;
    }

    // Whether this was a new find of a hidden item.
    bool RegisterFoundEntity(Entity& entity);
    // Saved finds, restored without sound, effect or find events; one list update.
    void PreregisterHiddenObjectsAsFound(const std::vector<Entity*>& entities);
    void Clean();

    bool AreAllObjectsFound() const;
    int GetAmountOfHiddenInstancesFound() const;
    // Developer menu: one find of the first incomplete definition.
    void DEBUG_FindNextHiddenObject();

    // The all-found message while it is open.
    SimpleModalWindow* Window() const;

private:
    void PlayFoundFeedback(Entity& entity);
    void AllFound();
    void ShowCompletedMessage();
    static void CompleteObjective();

    std::vector<std::shared_ptr<EntityDefinition>> hiddenEntityDefinitions;
    std::unordered_map<const EntityDefinition*, HiddenObjectTrackData> hiddenObjectsTrackLookup;
    Engine::Ref<SimpleModalWindow> window;

    static inline Engine::Ref<HiddenObjectsController> instance;
};

}  // namespace Game::Scripts::HiddenSystem
