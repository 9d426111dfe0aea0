#pragma once
// A one-shot burst of the game's sparkle picture, thrown out all around and played each time
// its object is switched on, drawn over the level's items at the given order. The pooled
// effects of finds and completions are made of such bursts.
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Effects {

Engine::ParticleSystem& AddSparkleBurst(Engine::GameObject& parent, const char* name, int sortingOrder);

}  // namespace Game::Effects
