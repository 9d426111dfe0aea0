#pragma once
// A sprite: a region of a texture with a pivot and a pixel density. Shared by value through
// std::shared_ptr (renderers and images point at the same sprite; copies of templates share it).
//
// The region is in texture pixels with y measured up from the bottom of the image, the same
// way as texture coordinates. World size = region size / pixelsPerUnit.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureAtlas.h"

namespace Engine {

class Sprite {
public:
    std::shared_ptr<Gfx::Texture> texture;  // null draws as white
    Rect rect;                              // region in pixels
    Vec2 pivot{0.5f, 0.5f};                 // 0..1 inside the region
    float pixelsPerUnit = 100;
    Vec4 border;                            // 9-slice borders in pixels: x left, y bottom, z right, w top
    std::string name;

    // The whole texture, or a region of it. Null when texture is null.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Gfx::Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Gfx::Texture> texture, Rect region,
                                               Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    // An image file below the content folder ("sprites/items/lamp.png"), loaded once and
    // shared; again after the graphics device changed. Null with a logged error for a refused
    // path, a missing or unreadable file, or when no graphics device exists.
    //
    // The picture (an SVG rasterised at its own pixel size) is packed onto a page of the shared
    // sprite atlas, so sprites from many files batch into a few draw calls; one larger than a
    // page keeps a texture of its own. Pages are trilinear: their mip levels are rebuilt once a
    // frame, before drawing, by the current world (or by PrepareAtlas when drawing without one).
    static std::shared_ptr<Sprite> Load(std::string_view relativePath);
    // The loaded picture as a sprite of its own with the given pivot and scale (pixels per
    // unit; 100 when not above 0), sharing the picture's texture region. Null, quietly, for an
    // empty path or when no graphics device exists: content built by tools and logic tests
    // then works undrawn.
    static std::shared_ptr<Sprite> LoadWithPivot(std::string_view relativePath, Vec2 pivot, float pixelsPerUnit);
    // Forgets every loaded sprite and drops the atlas pages (sprites still held keep drawing
    // from the pages they have). Call it before the graphics device goes.
    static void ClearCache();
    static Gfx::TextureAtlas& Atlas();
    // Rebuilds the mip levels of atlas pages that changed since the last call.
    static void PrepareAtlas();

    Vec2 WorldSize() const;       // region / pixelsPerUnit
    Rect LocalRect() const;       // in world units around the pivot (the pivot is at 0,0)
    Rect UvRect() const;          // region in texture coordinates (whole texture when null)
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace Engine
