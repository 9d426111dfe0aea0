/*
 * Reads a filter's pictures on demand. The strip is cached in the entry with a flag for the
 * attempt, so a file that fails is read and logged once rather than at every call; the thumbnail
 * is asked for anew each time.
 */
#include "level/filters/PhotoFilterData.h"

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Sprite.h"

namespace Game::PhotoFilters {

std::shared_ptr<Engine::Gfx::Texture> PhotoFilterData::Lut() const {
    // Returning before lutTried is set keeps a call made without a device from using up the one
    // attempt.
    if (lut.empty() || !Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    // A strip made on a device that has gone is read again on the current one.
    if (lutTexture && !lutTexture->IsValid()) {
        lutTexture.reset();
        // With the flag left set, the read below would be skipped and null returned from then on.
        lutTried = false;
    }
    if (!lutTried) {
        lutTried = true;
        const std::string path = Engine::Assets::PathOf(lut);
        if (!path.empty()) lutTexture = Engine::Gfx::Texture::FromFile(path, Engine::Gfx::TextureFilter::Linear);
        if (!lutTexture) Engine::Log::Error("The colour filter '" + name + "' has no readable strip at " + lut);
    }
    return lutTexture;
}

std::shared_ptr<Engine::Sprite> PhotoFilterData::Thumbnail() const {
    if (thumbnail.empty() || !Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    return Engine::Sprite::Load(thumbnail);
}

}  // namespace Game::PhotoFilters
