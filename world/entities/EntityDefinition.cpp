/*
 * Resolves the resource paths and keyword key held by an item definition into a template object, a
 * picture and translated search words. An empty path gives null without a load being tried.
 */
#include "world/entities/EntityDefinition.h"

#include "core/localization/VennickLocalization.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/render/Sprite.h"
#include "world/entities/Entity.h"

namespace Game {

Engine::GameObject* EntityDefinition::TemplateObject() const {
    if (template_.empty()) return nullptr;
    auto& resources = Engine::Resources::Current();
    // Asking first turns an unregistered path into null instead of passing it to Load.
    if (!resources.IsRegistered(template_)) return nullptr;
    return resources.Load(template_);
}

Entity* EntityDefinition::Template() const {
    Engine::GameObject* root = TemplateObject();
    return root ? root->GetComponent<Entity>() : nullptr;
}

std::shared_ptr<Engine::Sprite> EntityDefinition::Sprite() const {
    if (sprite.empty()) return nullptr;
    return Engine::Sprite::Load(sprite);
}

void EntityDefinition::UpdateLocalizedKeywords() {
    // A missing key stores an empty string, so words from an earlier call do not linger.
    localizedKeywords = Project::Localization::VennickLocalization::HasKey("Entity_Keywords", searchKeywords)
                            ? Project::Localization::VennickLocalization::GetTranslation("Entity_Keywords",
                                                                                        searchKeywords, true)
                            : std::string();
}

}  // namespace Game
