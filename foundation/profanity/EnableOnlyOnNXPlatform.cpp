/*
 * Sets the target's active state once, on waking, falling back to its own object.
 */
#include "foundation/profanity/EnableOnlyOnNXPlatform.h"

#include "foundation/profanity/BuildKind.h"

namespace Game::Scripts::Utils {

void EnableOnlyOnNXPlatform::Awake() {
    if (!target) target = &gameObject();
    // IsNX is false here, so enableIfNX true hides the target and false shows it.
    target->SetActive(enableIfNX == BuildKind::IsNX());
}

}  // namespace Game::Scripts::Utils
