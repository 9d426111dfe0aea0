/*
 * On mobile builds, sets the target, or its own object if none, active per enableIfMobile.
 */
#include "core/platform/ObjectStateIfMobilePlatform.h"

#include "foundation/profanity/BuildKind.h"

namespace Game {

void ObjectStateIfMobilePlatform::Awake() {
    if (!target) target = &gameObject();
    if (Game::Scripts::Utils::BuildKind::IsMobile()) target->SetActive(enableIfMobile);
}

}  // namespace Game
