/*
 * Deactivates its object on waking, because IsEditor is a constant false here.
 */
#include "foundation/profanity/EditorOnlyObject.h"

#include "engine/object/GameObject.h"
#include "foundation/profanity/BuildKind.h"

namespace Game::Scripts::Utils {

void EditorOnlyObject::Awake() {
    if (!BuildKind::IsEditor()) gameObject().SetActive(false);
}

}  // namespace Game::Scripts::Utils
