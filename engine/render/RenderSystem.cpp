#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// One level of a renderer's sort path: the outermost sorting group first, the renderer (or
// camera canvas) itself last. Comparing paths level by level sorts every group as one unit
// among its siblings; preorder and sub (component index) make every entry unique, so the
// order is total and needs no stable sort.
struct SortEntry {
    int layer = 0;
    int order = 0;
    std::uint32_t preorder = 0;
    std::uint32_t sub = 0;
    bool operator<(const SortEntry& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (preorder != o.preorder) return preorder < o.preorder;
        return sub < o.sub;
    }
};

struct Item {
    enum class Kind : std::uint8_t { Sprite, Canvas } kind = Kind::Sprite;
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
    std::uint32_t keyOffset = 0, keyCount = 0;
    int objectLayer = 0;
    Bounds bounds;
    Vec2 corners[4];
};

struct MaskItem {
    SpriteMask* mask = nullptr;
    int objectLayer = 0;
    Bounds bounds;
    Vec2 corners[4];
};

struct OverlayItem {
    Canvas* canvas = nullptr;
    std::uint32_t preorder = 0;
};

struct GraphicItem {
    Graphic* graphic = nullptr;
    Affine2D toCanvas;
    float alpha = 1;
};

bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

Bounds BoundsOf(const Vec2 c[4]) {
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Bounds::FromMinMax({mn, 0}, {mx, 0});
}

RenderNode* AsNode(Component* c) { return dynamic_cast<RenderNode*>(c); }

}  // namespace

struct RenderSystem::Impl {
    World* world = nullptr;
    int hook = 0;
    Color ambient = Color::White();
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Canvas>> canvases;

    std::unique_ptr<Gfx::QuadRenderer> quads;
    bool initFailed = false;

    // Scratch reused every frame.
    std::vector<SortEntry> keyPool;
    std::vector<SortEntry> groupStack;
    std::vector<Item> items;
    std::vector<std::uint32_t> sorted;
    std::vector<MaskItem> masks;
    std::vector<OverlayItem> overlays;
    std::vector<GraphicItem> graphics;
    std::vector<Ref<RectTransform>> changed;
    std::uint32_t preorder = 0;

    bool EnsureRenderer();
    void Gather();
    void Walk(GameObject& go, bool insideCanvas);
    void Sort();
    void DrawCamera(Camera& camera);
    void DrawCanvas(Canvas& canvas, int width, int height);
    void WalkGraphics(GameObject& go, const Affine2D& parent, float alpha, Canvas* root);
    void SubmitSprite(const Item& item);
    void SubmitMask(const MaskItem& item);
};

// ---- system ----

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {
    impl_->world = &World::Current();
    impl_->hook = impl_->world->AddHook(World::Hook::Render, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
    // The world destroys its systems while it is still the current one.
    if (World::CurrentOrNull() == impl_->world) impl_->world->RemoveHook(impl_->hook);
}

RenderSystem& RenderSystem::Current() { return World::Current().GetSystem<RenderSystem>(); }

RenderSystem* RenderSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetAmbient(Color color) { Current().impl_->ambient = color; }

Color RenderSystem::Ambient() {
    const RenderSystem* rs = Find();
    return rs ? rs->impl_->ambient : Color::White();
}

int RenderSystem::DrawCallsLastFrame() const { return impl_->quads ? impl_->quads->DrawCallsLastFrame() : 0; }
int RenderSystem::QuadsLastFrame() const { return impl_->quads ? impl_->quads->QuadsLastFrame() : 0; }

void RenderSystem::AddCamera(Camera& camera) {
    for (const auto& c : impl_->cameras)
        if (c.Get() == &camera) return;
    impl_->cameras.emplace_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase_if(impl_->cameras, [&camera](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const auto& c : impl_->cameras)
        if (Camera* cam = c.Get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
    return out;
}

void RenderSystem::AddCanvas(Canvas& canvas) {
    for (const auto& c : impl_->canvases)
        if (c.Get() == &canvas) return;
    impl_->canvases.emplace_back(&canvas);
}

void RenderSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(impl_->canvases, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> RenderSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (const auto& c : impl_->canvases)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
    return out;
}

void RenderSystem::UpdateLayout() {
    for (Canvas* canvas : Canvases()) {
        if (!canvas->isRootCanvas()) continue;
        LayoutSubtree(canvas->gameObject(), {}, impl_->changed);
    }
    RaiseSizeChanged(impl_->changed);
}

void RenderSystem::Render() {
    UpdateLayout();
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    if (!device || !impl_->EnsureRenderer()) return;
    impl_->quads->ResetStats();
    impl_->Gather();

    std::vector<Camera*> cams = Cameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    bool screenDrawn = false;
    for (Camera* cam : cams) {
        screenDrawn = screenDrawn || !cam->targetTexture();
        impl_->DrawCamera(*cam);
    }

    device->BindDefaultTarget();
    if (!screenDrawn) Gfx::ClearBoundTarget(Color::Black());
    std::sort(impl_->overlays.begin(), impl_->overlays.end(), [](const OverlayItem& a, const OverlayItem& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.preorder < b.preorder;
    });
    for (const OverlayItem& o : impl_->overlays) impl_->DrawCanvas(*o.canvas, device->Width(), device->Height());
    impl_->quads->End();
}

bool RenderSystem::RenderCamera(Camera& camera) {
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    if (!device || !impl_->EnsureRenderer()) return false;
    impl_->Gather();
    impl_->DrawCamera(camera);
    device->BindDefaultTarget();
    return true;
}

// ---- gathering ----

bool RenderSystem::Impl::EnsureRenderer() {
    if (!quads) quads = std::make_unique<Gfx::QuadRenderer>();
    // Init is cheap once done and sets itself up again on a new device.
    if (quads->Init()) {
        initFailed = false;
        return true;
    }
    if (!initFailed) Log::Error("The renderer could not start; nothing is drawn");
    initFailed = true;
    return false;
}

void RenderSystem::Impl::Gather() {
    keyPool.clear();
    groupStack.clear();
    items.clear();
    masks.clear();
    overlays.clear();
    preorder = 0;
    for (Scene* scene : world->scenes().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->activeSelf() && !root->IsDestroying()) Walk(*root, false);
    Sort();
}

void RenderSystem::Impl::Walk(GameObject& go, bool insideCanvas) {
    const std::uint32_t pre = preorder++;
    const std::size_t groupDepth = groupStack.size();
    const auto& comps = go.components();
    for (const auto& c : comps) {
        RenderNode* n = AsNode(c.get());
        if (n && n->nodeKind() == RenderNode::NodeKind::SortingGroup && n->isActiveAndEnabled()) {
            const auto* g = static_cast<SortingGroup*>(n);
            groupStack.push_back({g->sortingLayerIndex(), g->sortingOrder(), pre, 0});
            break;
        }
    }
    auto pushKey = [&](Item& item, int layer, int order, std::uint32_t sub) {
        item.keyOffset = static_cast<std::uint32_t>(keyPool.size());
        keyPool.insert(keyPool.end(), groupStack.begin(), groupStack.end());
        keyPool.push_back({layer, order, pre, sub});
        item.keyCount = static_cast<std::uint32_t>(keyPool.size()) - item.keyOffset;
    };

    bool canvasHere = false;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        RenderNode* n = AsNode(comps[i].get());
        if (!n) continue;
        const auto sub = static_cast<std::uint32_t>(i);
        switch (n->nodeKind()) {
            case RenderNode::NodeKind::SpriteRenderer: {
                auto* sr = static_cast<SpriteRenderer*>(n);
                if (!sr->isActiveAndEnabled() || !sr->sprite() || sr->color().a <= 0) break;
                Item item;
                item.kind = Item::Kind::Sprite;
                item.sprite = sr;
                item.objectLayer = go.layer();
                sr->WorldCorners(item.corners);
                item.bounds = BoundsOf(item.corners);
                pushKey(item, sr->sortingLayerIndex(), sr->sortingOrder(), sub);
                items.push_back(item);
                break;
            }
            case RenderNode::NodeKind::SpriteMask: {
                auto* m = static_cast<SpriteMask*>(n);
                if (!m->isActiveAndEnabled() || !m->sprite()) break;
                MaskItem item;
                item.mask = m;
                item.objectLayer = go.layer();
                m->WorldCorners(item.corners);
                item.bounds = BoundsOf(item.corners);
                masks.push_back(item);
                break;
            }
            case RenderNode::NodeKind::Canvas: {
                if (insideCanvas || canvasHere) break;
                canvasHere = true;
                auto* canvas = static_cast<Canvas*>(n);
                if (!canvas->isActiveAndEnabled()) break;
                if (canvas->DrawingCamera()) {
                    Item item;
                    item.kind = Item::Kind::Canvas;
                    item.canvas = canvas;
                    item.objectLayer = go.layer();
                    pushKey(item, canvas->sortingLayerIndex(), canvas->sortingOrder(), sub);
                    items.push_back(item);
                } else {
                    overlays.push_back({canvas, pre});
                }
                break;
            }
            default: break;
        }
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (child.activeSelf() && !child.IsDestroying()) Walk(child, insideCanvas || canvasHere);
    }
    groupStack.resize(groupDepth);
}

void RenderSystem::Impl::Sort() {
    sorted.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) sorted[i] = static_cast<std::uint32_t>(i);
    const SortEntry* pool = keyPool.data();
    std::sort(sorted.begin(), sorted.end(), [this, pool](std::uint32_t ia, std::uint32_t ib) {
        const Item& a = items[ia];
        const Item& b = items[ib];
        return std::lexicographical_compare(pool + a.keyOffset, pool + a.keyOffset + a.keyCount, pool + b.keyOffset,
                                            pool + b.keyOffset + b.keyCount);
    });
}

// ---- drawing ----

void RenderSystem::Impl::SubmitSprite(const Item& item) {
    const SpriteRenderer& sr = *item.sprite;
    const Sprite& sprite = *sr.sprite();
    Gfx::Quad q;
    q.texture = sprite.texture;
    for (int i = 0; i < 4; ++i) q.corners[i] = item.corners[i];
    q.uv = sprite.UvRect();
    q.color = sr.color();
    q.replacementColor = sr.replacementColor();
    q.replacementValue = sr.replacementValue();
    q.material = sr.material() == SpriteMaterial::Lit ? Gfx::QuadMaterial::Lit : Gfx::QuadMaterial::Unlit;
    switch (sr.maskInteraction()) {
        case SpriteMaskInteraction::None: q.stencilMode = Gfx::StencilMode::None; break;
        case SpriteMaskInteraction::VisibleInsideMask: q.stencilMode = Gfx::StencilMode::VisibleInside; break;
        case SpriteMaskInteraction::VisibleOutsideMask: q.stencilMode = Gfx::StencilMode::VisibleOutside; break;
    }
    quads->Submit(q);
}

void RenderSystem::Impl::SubmitMask(const MaskItem& item) {
    const Sprite& sprite = *item.mask->sprite();
    Gfx::Quad q;
    q.texture = sprite.texture;
    for (int i = 0; i < 4; ++i) q.corners[i] = item.corners[i];
    q.uv = sprite.UvRect();
    q.stencilMode = Gfx::StencilMode::WriteMask;
    quads->Submit(q);
}

void RenderSystem::Impl::DrawCamera(Camera& camera) {
    const auto& target = camera.targetTexture();
    if (target)
        target->Bind();
    else
        Gfx::GraphicsDevice::Current()->BindDefaultTarget();
    const int w = camera.pixelWidth(), h = camera.pixelHeight();
    if (camera.clearFlags() == CameraClear::SolidColor)
        Gfx::ClearBoundTarget(camera.backgroundColor());
    else
        quads->ClearStencil();  // the masks of the camera before are not ours

    float viewProj[16];
    camera.ViewProjection(viewProj);
    quads->Begin(viewProj, w, h);
    quads->SetAmbient(ambient);
    const Bounds view = camera.ViewBounds();
    const std::uint32_t cull = camera.cullingMask();

    for (const MaskItem& m : masks)
        if (InMask(cull, m.objectLayer) && view.Intersects2D(m.bounds)) SubmitMask(m);

    for (std::uint32_t index : sorted) {
        const Item& item = items[index];
        if (!InMask(cull, item.objectLayer)) continue;
        if (item.kind == Item::Kind::Sprite) {
            if (view.Intersects2D(item.bounds)) SubmitSprite(item);
        } else if (item.canvas->DrawingCamera() == &camera) {
            DrawCanvas(*item.canvas, w, h);
            quads->Begin(viewProj, w, h);  // back to world space for what follows
        }
    }
    quads->End();
}

void RenderSystem::Impl::DrawCanvas(Canvas& canvas, int width, int height) {
    float proj[16];
    Gfx::QuadRenderer::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), proj);
    quads->Begin(proj, width, height);
    graphics.clear();
    WalkGraphics(canvas.gameObject(), {}, 1.0f, &canvas);
    const float scale = canvas.scaleFactor();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const GraphicItem& g = graphics[i];
        g.graphic->SetDepthFromRenderer(static_cast<int>(i));
        if (g.alpha <= 0) continue;
        CanvasBatch batch(g.toCanvas, g.alpha, scale, quads.get());
        g.graphic->Populate(batch);
    }
    quads->End();
}

void RenderSystem::Impl::WalkGraphics(GameObject& go, const Affine2D& parent, float alpha, Canvas* root) {
    const Affine2D m = root ? root->CanvasPixelMatrix() : parent * go.transform().LocalMatrix();
    const auto& comps = go.components();
    for (const auto& c : comps) {
        RenderNode* n = AsNode(c.get());
        if (!n) continue;
        if (n->nodeKind() == RenderNode::NodeKind::CanvasGroup && n->isActiveAndEnabled()) {
            const auto* g = static_cast<CanvasGroup*>(n);
            alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        } else if (n->nodeKind() == RenderNode::NodeKind::Canvas && !root && !n->enabled()) {
            return;  // a switched-off nested canvas hides its part
        }
    }
    for (const auto& c : comps) {
        RenderNode* n = AsNode(c.get());
        if (n && n->nodeKind() == RenderNode::NodeKind::Graphic && n->isActiveAndEnabled())
            graphics.push_back({static_cast<Graphic*>(n), m, alpha});
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (child.activeSelf() && !child.IsDestroying()) WalkGraphics(child, m, alpha, nullptr);
    }
}

}  // namespace Engine
