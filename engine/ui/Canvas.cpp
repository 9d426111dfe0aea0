/*
 * Lays out and draws UI trees and works out the scale between canvas units and pixels. Enabled
 * canvases list themselves in a registry held by the world and hand the renderer the layout step,
 * which walks the root canvases and then reports changed sizes. Drawing a root gathers the
 * graphics below it into a flat list, each with its matrix and combined alpha, and fills one batch
 * per visible graphic. Nested canvases are not drawn by themselves; the root's walk includes their
 * graphics.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The canvases of one world, kept by the canvases themselves.
struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<RectTransform>> changed;  // scratch of the layout
};

CanvasRegistry* FindRegistry() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<CanvasRegistry>() : nullptr;
}

// The UI's layout step, run by the renderer before it draws.
void LayOutCanvases() {
    CanvasRegistry* registry = FindRegistry();
    if (!registry) return;
    // AllCanvases returns a fresh list, so a canvas enabled or disabled during layout does not
    // disturb this loop.
    for (Canvas* canvas : Canvas::AllCanvases()) {
        if (!canvas->isRootCanvas()) continue;
        LayoutSubtree(canvas->gameObject(), {}, registry->changed);
    }
    // Raised after the loop, so no listener is called between the layout of two roots.
    RaiseSizeChanged(registry->changed);
}

struct GraphicItem {
    Graphic* graphic = nullptr;
    Affine2D toCanvas;
    float alpha = 1;
};

// Walks the tree parent first, so later entries draw over earlier ones. Only the first call passes
// root; its matrix comes from the canvas scale, and deeper levels multiply local matrices onto it.
void CollectGraphics(GameObject& go, const Affine2D& parent, float alpha, const Canvas* root,
                     std::vector<GraphicItem>& out) {
    const Affine2D m = root ? root->CanvasPixelMatrix() : parent * go.transform().LocalMatrix();
    const auto& comps = go.components();
    std::size_t graphicsAt = out.size();
    for (const auto& c : comps) {
        auto* n = dynamic_cast<UiNode*>(c.get());
        if (!n) {
            const Component& component = *c;
            // The root is exempt from this test, and the exact type is compared, so a class
            // derived from Canvas would not match.
            if (!root && typeid(component) == typeid(Canvas) && !component.enabled()) {
                out.resize(graphicsAt);
                return;  // a switched-off nested canvas hides its part
            }
            continue;
        }
        // Groups are handled in a pass of their own, so a group affects graphics on its own object
        // whatever the component order. An alpha of 0.5 inside another 0.5 gives 0.25, or 0.5 when
        // parent groups are ignored.
        if (n->nodeKind() == UiNode::NodeKind::CanvasGroup && n->isActiveAndEnabled()) {
            const auto* g = static_cast<CanvasGroup*>(n);
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        }
    }
    for (const auto& c : comps) {
        auto* n = dynamic_cast<UiNode*>(c.get());
        if (n && n->nodeKind() == UiNode::NodeKind::Graphic && n->isActiveAndEnabled())
            out.push_back({static_cast<Graphic*>(n), m, alpha});
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (child.activeSelf() && !child.IsDestroying()) CollectGraphics(child, m, alpha, nullptr, out);
    }
}

}  // namespace

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    CanvasRegistry* registry = FindRegistry();
    if (!registry) return out;
    for (const auto& c : registry->canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
    return out;
}

DrawSpace Canvas::drawSpace() const {
    // A nested canvas stays hidden here because its root already collects its graphics; drawing it
    // too would show them twice.
    if (!isRootCanvas()) return DrawSpace::Hidden;
    return DrawingCamera() ? DrawSpace::World : DrawSpace::Overlay;
}

void Canvas::Draw(DrawContext& context) {
    context.UsePixelSpace();
    // Keeps its storage between draws, so a steady UI does not allocate a new list each frame.
    static thread_local std::vector<GraphicItem> graphics;
    graphics.clear();
    CollectGraphics(gameObject(), {}, 1.0f, this, graphics);
    const float scale = scaleFactor();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const GraphicItem& g = graphics[i];
        // Set before the alpha test, so fully transparent graphics also get their place in the
        // order.
        g.graphic->SetDepthFromRenderer(static_cast<int>(i));
        if (g.alpha <= 0) continue;
        CanvasBatch batch(g.toCanvas, g.alpha, scale, &context.quads());
        g.graphic->Populate(batch);
    }
    graphics.clear();
}

float Canvas::scaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(pixelSize());
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
    // Written as !(s > 0) so that NaN is refused too; the second test refuses infinity.
    if (!(s > 0) || !std::isfinite(s)) {
        Log::Warning("A canvas scale factor must be positive", GetName());
        return;
    }
    scaleFactor_ = s;
}

Camera* Canvas::DrawingCamera() const {
    if (mode_ != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return camera_.Get();
}

Vec2 Canvas::pixelSize() const {
    if (const Camera* cam = DrawingCamera())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return pixelSize() / (s > 0 ? s : 1.0f);
}

Affine2D Canvas::CanvasPixelMatrix() const {
    const float s = scaleFactor();
    // Puts the root's origin at the centre of the target: at 1920x1080 and scale 2, element point
    // (10, 0) lands on pixel (980, 540).
    return Affine2D::TRS(pixelSize() * 0.5f, 0, {s, s});
}

bool Canvas::isRootCanvas() const {
    // Whether the parent canvas is enabled is not tested, so disabling it does not turn a nested
    // canvas into a root.
    for (const GameObject* g = gameObject().parentObject(); g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::PlaceRoot() {
    Transform& t = transform();
    const float s = scaleFactor();
    // Written only when different: others watch transforms for changes.
    if (const Camera* cam = DrawingCamera()) {
        // Cover the camera's view: pixels to world units at the camera's scale.
        const float worldPerPixel = 2.0f * cam->orthographicSize() / std::max(1.0f, pixelSize().y);
        const Vec3 camPos = cam->transform().position();
        const Vec3 position{camPos.x, camPos.y, camPos.z + planeDistance_};
        // Only the camera's turn about z is copied, and the plane distance is added along world z.
        const Vec3 euler{0, 0, cam->transform().eulerAngles().z};
        if (!(t.position() == position)) t.SetPosition(position);
        if (!(t.eulerAngles() == euler)) t.SetEulerAngles(euler);
        // With an orthographic size of 5 and 1080 pixels of height, a pixel is 10 / 1080 world
        // units. At scale 2 the canvas is 540 units high, and 540 * 2 * 10 / 1080 gives the view's
        // 10.
        const Vec3 scale{s * worldPerPixel, s * worldPerPixel, 1};
        if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    } else {
        const Vec2 half = pixelSize() * 0.5f;
        const Vec3 position{half.x, half.y, 0}, scale{s, s, 1};
        if (!(t.localPosition() == position)) t.SetLocalPosition(position);
        if (!(t.localEulerAngles() == Vec3{})) t.SetLocalEulerAngles({});
        if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (!World::CurrentOrNull()) return;
    LayOutCanvases();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& registry = World::Current().GetSystem<CanvasRegistry>();
    bool known = false;
    // A second entry for the same canvas would lay it out twice per pass.
    for (const auto& c : registry.canvases) known = known || c.Get() == this;
    if (!known) registry.canvases.emplace_back(this);
    RenderSystem::Current().SetLayoutStep(&LayOutCanvases);
    Drawable::OnEnable();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    // Looked up without demanding a world, since a canvas may be disabled when none is current.
    // Entries whose canvas is gone are dropped as well.
    if (CanvasRegistry* registry = FindRegistry())
        std::erase_if(registry->canvases, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    // ComputeScaleFactor divides by both sides, so zero, negative and NaN values are refused and
    // the old resolution stays.
    if (!(r.x > 0) || !(r.y > 0)) {
        Log::Warning("A canvas reference resolution must be positive", GetName());
        return;
    }
    reference_ = r;
}

void CanvasScaler::SetConstantScaleFactor(float s) {
    if (!(s > 0)) {
        Log::Warning("A canvas scale factor must be positive", GetName());
        return;
    }
    constant_ = s;
}

float CanvasScaler::ComputeScaleFactor(Vec2 pixelSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
    // An empty target, such as a window with no height, has no usable logarithm, so the scale
    // falls back to 1.
    if (!(pixelSize.x > 0) || !(pixelSize.y > 0)) return 1.0f;
    const float logW = std::log2(pixelSize.x / reference_.x);
    const float logH = std::log2(pixelSize.y / reference_.y);
    // For a 1920x1080 reference, a 3840x540 target and match 0.5, the logs are 1 and -1; they
    // blend to 0 and give scale 1, where averaging 2 and 0.5 directly would give 1.25.
    return std::exp2(Lerp(logW, logH, match_));
}

}  // namespace Engine
