/*
 * Creates the shared lookup helper on demand, so code asking for an object's Taggable needs no
 * set-up in the scene.
 */
#include "foundation/tagging/TaggableExtension.h"

#include "engine/object/Scene.h"

namespace Quellis::Tagging {

TaggableHelper* TaggableExtension::Helper() {
    if (!helper) {
        Engine::GameObject* object = Engine::GameObject::Create("TaggableHelper");
        helper = object->AddComponent<TaggableHelper>();
        Engine::SceneManager::DontDestroyOnLoad(object);
    }
    return helper.Get();
}

}  // namespace Quellis::Tagging
