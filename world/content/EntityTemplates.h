#pragma once
// Item templates built by code from their data files, and the shape every item template has.
#include <string>
#include <vector>

#include "world/content/EntityTemplateData.h"

namespace Engine {
class GameObject;
}

namespace Game {

class EntityTemplates {
public:
    // Registers "Entities/<name>" for every item template file of the content pack.
    static void RegisterAll();
    // Builds the template on root from its data (shared by the registered builders and tools).
    static void Build(Engine::GameObject& root, const EntityTemplateData& data);
    // Problems of a built template against the item template contract (empty when it holds):
    // root components, collider objects, a visuals child and the definition reference.
    static std::vector<std::string> CheckContract(const Engine::GameObject& root);
};

// Makes the data kinds of the level world known to the content checks.
void RegisterWorldAssetKinds();

}  // namespace Game
