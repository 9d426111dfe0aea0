/*
 * Fits an orthographic view around a few objects and has the render system draw just those into a
 * texture. Render creates the target and passes it to RenderInto, which takes its box from
 * FittedView and builds the projection from that same box. Nothing is kept between calls, and a
 * failure comes back as false or null.
 */
#include "engine/render/PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

bool PreviewRenderer::FittedView(const std::vector<const GameObject*>& objects, int width, int height, float padding,
                                 Bounds& out) {
    RenderSystem* rs = RenderSystem::Find();
    Bounds b;
    if (!rs || width <= 0 || height <= 0 || !rs->DrawableBounds(objects, b)) return false;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Non-finite padding counts as 0 and the rest is held to 0..4. For a 256 x 128 target (aspect
    // 2), extents 3 x 1 and padding 0.05, the half height is max(1, 3 / 2) * 1.1 = 1.65 and the
    // half width 3.3, so the wider side decides the fit.
    const float pad = 1.0f + 2.0f * std::clamp(std::isfinite(padding) ? padding : 0.0f, 0.0f, 4.0f);
    // A point-sized set still gets a view, one unit high.
    float halfH = std::max(b.extents.y, b.extents.x / aspect) * pad;
    // Negated so that a NaN height takes the fallback too.
    if (!(halfH > 1e-6f)) halfH = 0.5f;
    const Vec3 half{halfH * aspect, halfH, 0};
    out = Bounds::FromMinMax(b.center - half, b.center + half);
    return true;
}

bool PreviewRenderer::RenderInto(const std::vector<const GameObject*>& objects, Gfx::RenderTarget& target,
                                 const PreviewOptions& options) {
    if (!Gfx::GraphicsDevice::Current() || !World::CurrentOrNull()) {
        Log::Error("A preview needs a graphics device and a world");
        return false;
    }
    Bounds view;
    if (!FittedView(objects, target.Width(), target.Height(), options.padding, view)) {
        Log::Error("Nothing to draw in the preview of " + std::to_string(objects.size()) + " objects");
        return false;
    }
    RenderView rv;
    rv.bounds = view;
    rv.width = target.Width();
    rv.height = target.Height();
    const Vec3 mn = view.Min(), mx = view.Max();
    Gfx::QuadRenderer::Ortho(mn.x, mx.x, mn.y, mx.y, rv.viewProj);
    return RenderSystem::Current().RenderObjects(rv, objects, target, options.background);
}

std::shared_ptr<Gfx::RenderTarget> PreviewRenderer::Render(const std::vector<const GameObject*>& objects,
                                                           const PreviewOptions& options) {
    if (!Gfx::GraphicsDevice::Current()) {
        Log::Error("A preview needs a graphics device");
        return nullptr;
    }
    std::shared_ptr<Gfx::RenderTarget> target = Gfx::RenderTarget::Create(options.width, options.height);
    if (!target) return nullptr;  // the size was logged
    if (!RenderInto(objects, *target, options)) return nullptr;
    return target;
}

}  // namespace Engine
