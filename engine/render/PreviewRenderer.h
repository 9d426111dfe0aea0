#pragma once
// Off-screen pictures of a few objects (snaps, thumbnails): an orthographic view fitted to the
// world bounds of the objects' drawables, over a transparent background, into a texture of a
// given size. Only the drawables of the objects and their children are drawn, whatever else
// stands in the scene; lights and masks apply as on screen, colour grading does not.
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class GameObject;

namespace Gfx {
class RenderTarget;
}

struct PreviewOptions {
    int width = 256, height = 256;
    // Space around the objects, as a fraction of the fitted view (0.1 = 10 % each side).
    float padding = 0.05f;
    Color background = Color(0, 0, 0, 0);
};

class PreviewRenderer {
public:
    // A new target holding the picture; null (with a logged error) without a graphics device,
    // for a bad size, or when the objects have nothing to draw.
    static std::shared_ptr<Gfx::RenderTarget> Render(const std::vector<const GameObject*>& objects,
                                                     const PreviewOptions& options = {});
    // The same into an existing target (its size is the picture's); false as above.
    static bool RenderInto(const std::vector<const GameObject*>& objects, Gfx::RenderTarget& target,
                           const PreviewOptions& options = {});
    // The world box the picture shows for a target of width x height; false when the objects
    // have nothing to draw.
    static bool FittedView(const std::vector<const GameObject*>& objects, int width, int height, float padding,
                           Bounds& out);
};

}  // namespace Engine
