/*
 * Gives found fairies one shared spot to fly to. The newest target to wake becomes the recorded
 * one, and a lookup searches the scene only when none is recorded.
 */
#include "level/fairies/FairyCounterTarget.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "world/characters/CharacterScreenPoints.h"

namespace Game::Fairies {

FairyCounterTarget* FairyCounterTarget::Instance() {
    if (FairyCounterTarget* recorded = instance.Get()) return recorded;
    // The scene search needs a world, so its absence is answered with null first.
    if (!Engine::World::CurrentOrNull()) return nullptr;
    FairyCounterTarget* found = Engine::FindObjectOfType<FairyCounterTarget>();
    instance = found;
    return found;
}

void FairyCounterTarget::Awake() { instance = this; }

void FairyCounterTarget::OnDestroy() {
    // A target that has since replaced this one stays recorded.
    if (instance.Get() == this) instance.Reset();
}

Engine::Vec3 FairyCounterTarget::WorldPosition() const {
    return CharacterScreenPoints::WorldPointOf(gameObject(), Engine::Camera::Main(), 0);
}

}  // namespace Game::Fairies
