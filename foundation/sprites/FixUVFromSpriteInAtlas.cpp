/*
 * On creation, passes this object's sprite renderer to the shared manager, which leaves a null
 * renderer or one without a sprite alone.
 */
#include "foundation/sprites/FixUVFromSpriteInAtlas.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FixSpriteInAtlasUVManager.h"

namespace Game::Utils::FixSpriteInAtlasUV {

void FixUVFromSpriteInAtlas::Awake() {
    FixSpriteInAtlasUVManager::Instance()->FixSpriteRenderer(GetComponent<Engine::SpriteRenderer>());
}

}  // namespace Game::Utils::FixSpriteInAtlasUV
