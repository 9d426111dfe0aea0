#include "engine/render/Sprite.h"

#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

}  // namespace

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
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("A sprite needs a positive pixelsPerUnit; 100 used");
        pixelsPerUnit = 100;
    }
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view relativePath) {
    auto& cache = Cache();
    const std::string key(relativePath);
    if (auto it = cache.find(key); it != cache.end()) {
        // A sprite made under an earlier device holds a dead texture: load it again.
        if (it->second->texture && it->second->texture->IsValid()) return it->second;
        cache.erase(it);
    }
    const std::string path = Assets::PathOf(relativePath);
    if (path.empty()) {
        Log::Error("Refused sprite path \"" + key + "\"");
        return nullptr;
    }
    auto texture = Gfx::Texture::FromFile(path);
    if (!texture) {
        Log::Error("Could not load the sprite \"" + key + "\"");
        return nullptr;
    }
    auto sprite = FromTexture(std::move(texture));
    sprite->name = key;
    cache.emplace(key, sprite);
    return sprite;
}

void Sprite::ClearCache() { Cache().clear(); }

Vec2 Sprite::WorldSize() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
}

Rect Sprite::LocalRect() const {
    const Vec2 size = WorldSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine
