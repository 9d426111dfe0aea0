#pragma once
// A UI element that shows a texture as it is (a camera's picture, a downloaded image): no
// sprite, no slicing; uvRect picks the part of the texture shown (0..1, v up).
#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
public:
    // Null draws plain colour.
    std::shared_ptr<Gfx::Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    // Sizes the element to the shown part of the texture, in pixels.
    void SetNativeSize();

    void Populate(CanvasBatch& batch) override;
};

}  // namespace Engine
