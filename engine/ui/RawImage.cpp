/*
 * Sizes an element from its texture and uvRect, and adds it to the canvas batch as one rectangle.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::SetNativeSize() {
    if (!texture) return;
    // A mirrored uvRect has a negative width; abs keeps the size positive, so 256 pixels at -0.5
    // give 128.
    const float w = static_cast<float>(texture->Width()) * std::abs(uvRect.width);
    const float h = static_cast<float>(texture->Height()) * std::abs(uvRect.height);
    RectTransform* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

void RawImage::Populate(CanvasBatch& batch) {
    const RectTransform* rt = GetComponent<RectTransform>();
    // A null texture does not stop the draw here, unlike in SetNativeSize.
    if (!rt || color_.a <= 0) return;
    batch.AddRect(texture, rt->localRect(), uvRect, color_);
}

}  // namespace Engine
