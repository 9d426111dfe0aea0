/*
 * Turns image files and textures into sprites and works out their size, local box and texture
 * coordinates. Load looks in a cache keyed by relative path, and on a miss reads the file, packs
 * it into the shared atlas and stores the sprite. LoadWithPivot goes through Load and changes a
 * copy. Atlas pages need their mip levels built before drawing, which a hook in the current world
 * does after the late update.
 */
#include "engine/render/Sprite.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/object/World.h"

namespace Engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Rebuilds the atlas mip levels after the frame's updates and before its drawing, so sprites
// loaded during the frame are drawn with them.
class AtlasMipmapStep {
public:
    AtlasMipmapStep() : world_(&World::Current()) {
        hook_ = world_->AddHook(World::Hook::PostLateUpdate, [] { Sprite::PrepareAtlas(); });
    }
    ~AtlasMipmapStep() { world_->RemoveHook(hook_); }
    AtlasMipmapStep(const AtlasMipmapStep&) = delete;
    AtlasMipmapStep& operator=(const AtlasMipmapStep&) = delete;

private:
    World* world_;
    int hook_ = 0;
};

}  // namespace

Gfx::TextureAtlas& Sprite::Atlas() {
    static Gfx::TextureAtlas atlas;
    return atlas;
}

void Sprite::PrepareAtlas() { Atlas().GenerateMipmaps(); }

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Gfx::Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return FromTexture(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Gfx::Texture> texture, Rect region, Vec2 pivot,
                                            float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = region;
    sprite->pivot = pivot;
    // Written as a negated comparison so that NaN also falls back to 100, as zero and negative
    // values do.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("A sprite needs a positive pixelsPerUnit; 100 used");
        pixelsPerUnit = 100;
    }
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadWithPivot(std::string_view relativePath, Vec2 pivot, float pixelsPerUnit) {
    // Load can log an error when there is no device; leaving here first keeps that case quiet.
    if (relativePath.empty() || !Gfx::GraphicsDevice::Current()) return nullptr;
    const std::shared_ptr<Sprite> shared = Load(relativePath);
    if (!shared) return nullptr;
    // The cached sprite is shared by everyone who loaded this path, so the pivot and scale go on a
    // copy; the copy still points at the same texture.
    auto sprite = std::make_shared<Sprite>(*shared);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view relativePath) {
    auto& cache = Cache();
    const std::string key(relativePath);
    if (auto it = cache.find(key); it != cache.end()) {
        // A sprite made under an earlier device holds a dead texture: load it again.
        if (it->second->texture && it->second->texture->IsValid()) return it->second;
        // The stale entry must go, since emplace below leaves an existing key as it is.
        cache.erase(it);
    }
    const std::string path = Assets::PathOf(relativePath);
    if (path.empty()) {
        Log::Error("Refused sprite path \"" + key + "\"");
        return nullptr;
    }
    if (!Gfx::GraphicsDevice::Current()) {
        Log::Error("Cannot load the sprite \"" + key + "\" without a graphics device");
        return nullptr;
    }
    std::optional<Gfx::ImageRGBA> image = Gfx::LoadFile(path);
    std::optional<Gfx::AtlasRegion> region = image ? Atlas().Add(*image) : std::nullopt;
    // A failed read and a failed packing both end here, and nothing is cached, so a later call
    // tries the file again.
    if (!region) {
        Log::Error("Could not load the sprite \"" + key + "\"");
        return nullptr;
    }
    if (World* world = World::CurrentOrNull()) world->GetSystem<AtlasMipmapStep>();
    auto sprite = FromTexture(std::move(region->texture), region->rect);
    sprite->name = key;
    cache.emplace(key, sprite);
    return sprite;
}

void Sprite::ClearCache() {
    Cache().clear();
    Atlas().Clear();
}

Vec2 Sprite::WorldSize() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
}

Rect Sprite::LocalRect() const {
    const Vec2 size = WorldSize();
    // A 200 by 100 pixel region at 100 pixels per unit with pivot (0.5, 0.5) gives x -1, y -0.5,
    // width 2, height 1.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine
