#pragma once
// The help hint: after the player confirms, the level camera zooms in and moves near the next
// placed item of the chosen definition, the items taken in turn and starting again after the
// last. The items of a definition are gathered on its first hint and kept until the next
// level build.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "foundation/utils/IService.h"

namespace Engine {
class GameObject;
}

namespace Game {
class Entity;
struct EntityDefinition;
namespace LevelEditor {
class LevelLoader;
}
}  // namespace Game

namespace Game::HelpingSystem {

class HelpController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    struct HelpCacheData {
        std::vector<Engine::Ref<Entity>> instances;
        int lastIndex = 0;
    };

    static constexpr float kLookAtDelay = 0.1f;
    static constexpr float kLookAtDuration = 0.5f;

    // The orthographic view size the hint zooms to.
    float zoomLevel = 3;
    std::shared_ptr<EntityDefinition> test;
    // Radius of the random offset around the item; zoomLevel - 0.5 at each hint.
    float maxDistance = 5;

    // The hint recorded when it was created.
    static HelpController* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Makes the loader empty the cache at the end of each build.
    void InstallLoaderHooks(LevelEditor::LevelLoader& loader);

    void Refresh();
    // Asks first; the hint runs on the confirming button.
    void TryLocalize(const std::shared_ptr<EntityDefinition>& definition);
    // The hint without asking. The item it moves to, or null when the definition has none.
    Entity* Localize(const std::shared_ptr<EntityDefinition>& definition);
    void Test() { TryLocalize(test); }

    const HelpCacheData* CacheOf(const EntityDefinition* definition) const;

private:
    std::unordered_map<const EntityDefinition*, HelpCacheData> instanceLookup;

    static inline Engine::Ref<HelpController> instance;
};

}  // namespace Game::HelpingSystem
