/*
 * Draws a world's cameras, lights, sprite masks and drawables from one sorted queue. Members join
 * and leave on their own; a change to the drawables, masks or sorting groups sets a dirty flag,
 * and Gather re-sorts the queue if needed and records each item's state for the frame. DrawView
 * then fills the light buffer, draws the items in order and, when the camera has a colour lookup,
 * grades the result in a last pass. Gather has to run before DrawView or the overlay loop, since
 * both index the arrays it fills.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
namespace {

// One level of a drawable's sort path: the outermost sorting group first, the drawable (or a
// mask's start or end) last. Comparing paths level by level sorts every group as one unit
// among its siblings; the join sequence makes every drawable's path unique, so the order is
// total and needs no stable sort.
struct SortEntry {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    std::uint8_t sub = 0;  // orders a mask's end after its start at the same place
    // Earlier fields decide first. A group at layer 0, order 5 holding a drawable of order 100
    // gives the path (0,5) (0,100), which still sorts before a lone drawable at (0,6), because the
    // first level settles it.
    bool operator<(const SortEntry& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (sequence != o.sequence) return sequence < o.sequence;
        return sub < o.sub;
    }
};

// Join sequences start at 1 and count up, so 0 sorts before every member with the same layer and
// order, and this value after them.
constexpr std::uint64_t kAfterAll = ~std::uint64_t{0};

enum class ItemKind : std::uint8_t { Drawable, MaskStart, MaskEnd };

struct Item {
    ItemKind kind = ItemKind::Drawable;
    Drawable* drawable = nullptr;
    SpriteMask* mask = nullptr;
    // Offsets into keyPool rather than pointers, because the pool may reallocate while later items
    // are still adding their paths.
    std::uint32_t keyOffset = 0, keyCount = 0;
};

// What a drawable or mask looks like this frame.
struct FrameState {
    DrawSpace space = DrawSpace::Hidden;
    // When false the item is never culled by position, only by its space and object layer.
    bool hasBounds = false;
    int objectLayer = 0;
    Bounds bounds;
};

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// amount, is undefined. A mask of 5 accepts layers 0 and 2.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

// Caps the upper end only and forces alpha to 1.
Color Saturate(Color c) { return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1.0f}; }

// The walk starts at the object itself, so a root counts as being under itself.
bool UnderAny(const GameObject& go, const std::vector<const GameObject*>& roots) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        if (std::find(roots.begin(), roots.end(), g) != roots.end()) return true;
    return false;
}

// A target of a given size, made again when the size or the device changes.
void EnsureTarget(std::unique_ptr<Gfx::RenderTarget>& target, int width, int height) {
    // A failed Create leaves the target null, so callers must test it before use.
    if (target && target->Width() == width && target->Height() == height && target->ColorTexture() &&
        target->ColorTexture()->IsValid())
        return;
    target = Gfx::RenderTarget::Create(width, height);
}

}  // namespace

struct RenderSystem::Impl {
    World* world = nullptr;
    int hook = 0;
    Color ambient = Color::White();
    std::vector<Ref<Camera>> cameras;

    // Members, with their join order. Each joins and leaves itself, so raw pointers stay valid:
    // a drawable leaves before it is destroyed, and the queue forgets itself in every member
    // when it goes first.
    std::vector<Drawable*> drawables;
    std::vector<Ref<SpriteMask>> masks;
    std::vector<Ref<Light2D>> lights;
    std::unordered_map<const GameObject*, SortingGroup*> groups;
    // Shared by drawables and sorting groups, so a group and a drawable with the same layer and
    // order fall in join order.
    std::uint64_t nextSequence = 1;

    std::unique_ptr<Gfx::QuadRenderer> quads;
    bool initFailed = false;
    std::unique_ptr<Gfx::RenderTarget> lightTarget, gradeTarget;
    std::shared_ptr<Gfx::Material> pointLight = std::make_shared<Gfx::Material>("Light2D/Point", Gfx::BlendMode::Additive);
    std::shared_ptr<Gfx::Material> grading = std::make_shared<Gfx::Material>("Hidden/ColorGrading");

    // The sorted queue, rebuilt when something it depends on changed.
    std::vector<SortEntry> keyPool;
    // Scratch for one item at a time: GroupPathOf fills it and PushPath copies it, so the two
    // calls must stay paired.
    std::vector<SortEntry> groupPath;
    std::vector<Item> items;
    // The starting values match no ordinary count, so the first Rebuild sorts.
    std::uint64_t sortedTransforms = ~std::uint64_t{0};
    std::uint64_t sortedLayers = ~std::uint64_t{0};
    // This frame.
    std::vector<FrameState> states;  // parallel to items
    // Indices into items, valid until the next Rebuild.
    std::vector<std::uint32_t> overlays;

    bool EnsureRenderer();
    void GroupPathOf(const GameObject& go);
    void PushPath(Item& item, const SortEntry& last);
    bool Rebuild(bool dirty);
    void Gather(bool& dirty);
    void DrawLights(const RenderView& view, int width, int height, LightBufferResolution resolution);
    void DrawScene(const RenderView& view, const std::vector<const GameObject*>* only);
    void DrawView(const RenderView& view, Gfx::RenderTarget* target, Color background, bool clear,
                  const std::shared_ptr<Gfx::Texture>& lookup, const std::vector<const GameObject*>* only,
                  LightBufferResolution resolution);
    void SubmitMask(const SpriteMask& mask, Gfx::StencilOp op);
};

// ---- system ----

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {
    impl_->world = &World::Current();
    impl_->hook = impl_->world->AddHook(World::Hook::Render, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
    // Clearing the back pointer lets a drawable that outlives this system join another one without
    // calling into the destroyed queue.
    for (Drawable* d : impl_->drawables) d->queue_ = nullptr;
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

// Counts are kept per draw pass and reset in Render; RenderCamera and RenderObjects draw without
// resetting them.
int RenderSystem::DrawCallsLastFrame() const { return impl_->quads ? impl_->quads->DrawCalls(Gfx::DrawPass::Scene) : 0; }
int RenderSystem::QuadsLastFrame() const { return impl_->quads ? impl_->quads->Quads(Gfx::DrawPass::Scene) : 0; }
int RenderSystem::LightDrawCallsLastFrame() const {
    return impl_->quads ? impl_->quads->DrawCalls(Gfx::DrawPass::Lights) : 0;
}
int RenderSystem::GradingDrawCallsLastFrame() const {
    return impl_->quads ? impl_->quads->DrawCalls(Gfx::DrawPass::Grading) : 0;
}

void RenderSystem::AddCamera(Camera& camera) {
    for (const auto& c : impl_->cameras)
        if (c.Get() == &camera) return;
    impl_->cameras.emplace_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    // Also drops references whose camera is already gone. No dirty flag is needed, as cameras take
    // no part in the sorted queue.
    std::erase_if(impl_->cameras, [&camera](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    for (const auto& c : impl_->cameras)
        if (Camera* cam = c.Get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
    return out;
}

// A drawable is in one queue at a time, so joining here first leaves the old one. The fresh
// sequence places it after earlier members with an equal sorting key.
void RenderSystem::AddDrawable(Drawable& d) {
    if (d.queue_ == this) return;
    if (d.queue_) d.queue_->RemoveDrawable(d);
    d.queue_ = this;
    d.queueSlot_ = static_cast<std::uint32_t>(impl_->drawables.size());
    d.sequence_ = impl_->nextSequence++;
    impl_->drawables.push_back(&d);
    dirty_ = true;
}

// Removes in constant time by moving the last entry into the freed slot: with five drawables,
// removing slot 1 moves slot 4 there and updates its queueSlot_. The list order may change freely
// because sequence_ carries the join order.
void RenderSystem::RemoveDrawable(Drawable& d) {
    if (d.queue_ != this) return;
    auto& list = impl_->drawables;
    const std::uint32_t slot = d.queueSlot_;
    if (slot < list.size() && list[slot] == &d) {
        list[slot] = list.back();
        list[slot]->queueSlot_ = slot;
        list.pop_back();
    }
    d.queue_ = nullptr;
    // The sorted items still hold the raw pointer; the flag makes the next Gather rebuild them
    // before any is read.
    dirty_ = true;
}

std::size_t RenderSystem::DrawableCount() const { return impl_->drawables.size(); }

void RenderSystem::AddMask(SpriteMask& mask) {
    // A mask listed twice would add to the stencil twice.
    for (const auto& m : impl_->masks)
        if (m.Get() == &mask) return;
    impl_->masks.emplace_back(&mask);
    dirty_ = true;
}

void RenderSystem::RemoveMask(SpriteMask& mask) {
    std::erase_if(impl_->masks, [&mask](const Ref<SpriteMask>& m) { return !m || m.Get() == &mask; });
    dirty_ = true;
}

void RenderSystem::AddLight(Light2D& light) {
    for (const auto& l : impl_->lights)
        if (l.Get() == &light) return;
    impl_->lights.emplace_back(&light);
}

void RenderSystem::RemoveLight(Light2D& light) {
    std::erase_if(impl_->lights, [&light](const Ref<Light2D>& l) { return !l || l.Get() == &light; });
}

void RenderSystem::AddSortingGroup(SortingGroup& group) {
    group.sequence_ = impl_->nextSequence++;
    // One group per object: a second one on the same object replaces the first in the map.
    impl_->groups[&group.gameObject()] = &group;
    dirty_ = true;
}

void RenderSystem::RemoveSortingGroup(SortingGroup& group) {
    auto it = impl_->groups.find(&group.gameObject());
    // Erases only if the entry is still this group, so a group that was replaced can't remove its
    // successor.
    if (it != impl_->groups.end() && it->second == &group) impl_->groups.erase(it);
    dirty_ = true;
}

// Reads the member list directly, so it needs no Gather. Overlay and hidden drawables are left
// out, and out stays untouched when the result is false.
bool RenderSystem::DrawableBounds(const std::vector<const GameObject*>& roots, Bounds& out) const {
    bool any = false;
    for (const Drawable* d : impl_->drawables) {
        Bounds b;
        if (d->drawSpace() != DrawSpace::World || !UnderAny(d->gameObject(), roots) || !d->GetWorldBounds(b)) continue;
        // The first box is assigned, not merged, so whatever out held before can't widen the
        // result.
        if (!any)
            out = b;
        else
            out.Encapsulate(b);
        any = true;
    }
    return any;
}

void RenderSystem::UpdateLayout() {
    if (layoutStep_) layoutStep_();
}

void RenderSystem::Render() {
    // Layout runs before Gather, so the bounds and sort order of this frame see what it moved. It
    // runs even when there is no device to draw with.
    UpdateLayout();
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    if (!device || !impl_->EnsureRenderer()) return;
    impl_->quads->ResetStats();
    impl_->Gather(dirty_);

    std::vector<Camera*> cams = Cameras();
    // Stable, so cameras of equal depth draw in the order they were added.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    bool screenDrawn = false;
    for (Camera* cam : cams) {
        // Only a camera without a target texture covers the screen. If none does, the screen is
        // cleared to black below, so the overlays don't land on the previous frame.
        screenDrawn = screenDrawn || !cam->targetTexture();
        DrawCamera(*cam);
    }

    device->BindDefaultTarget();
    if (!screenDrawn) Gfx::ClearBoundTarget(Color::Black());
    RenderView screen;
    screen.width = device->Width();
    screen.height = device->Height();
    // Overlays use a view of the device's size, 0 to width and 0 to height, with y growing
    // upwards.
    Gfx::QuadRenderer::Ortho(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height), screen.viewProj);
    auto& items = impl_->items;
    // Overlays are ordered by sorting order and then join order alone; sorting layers and groups
    // are ignored here. With orders 3, 1, 3 the second draws first, then the two others as they
    // joined.
    std::sort(impl_->overlays.begin(), impl_->overlays.end(), [&items](std::uint32_t a, std::uint32_t b) {
        const Drawable& da = *items[a].drawable;
        const Drawable& db = *items[b].drawable;
        const int oa = da.sortingKey().order, ob = db.sortingKey().order;
        if (oa != ob) return oa < ob;
        return da.sequence_ < db.sequence_;
    });
    impl_->quads->Begin(screen.viewProj, screen.width, screen.height);
    for (std::uint32_t index : impl_->overlays) {
        DrawContext context(*impl_->quads, screen);
        items[index].drawable->Draw(context);
    }
    impl_->quads->End();
}

// Draws one camera outside the frame loop, without the layout step or the overlays, and leaves the
// default target bound.
bool RenderSystem::RenderCamera(Camera& camera) {
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    if (!device || !impl_->EnsureRenderer()) return false;
    impl_->Gather(dirty_);
    DrawCamera(camera);
    device->BindDefaultTarget();
    return true;
}

// Expects EnsureRenderer to have succeeded and Gather to have run. A camera without a target
// texture passes null, which DrawView takes as the default target.
void RenderSystem::DrawCamera(Camera& camera) {
    RenderView view;
    view.camera = &camera;
    view.bounds = camera.ViewBounds();
    view.cullingMask = camera.cullingMask();
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();
    camera.ViewProjection(view.viewProj);
    impl_->DrawView(view, camera.targetTexture().get(), camera.backgroundColor(),
                    camera.clearFlags() == CameraClear::SolidColor, camera.colorLookup(), nullptr, lightResolution_);
}

bool RenderSystem::RenderObjects(const RenderView& view, const std::vector<const GameObject*>& roots,
                                 Gfx::RenderTarget& target, Color background) {
    Gfx::GraphicsDevice* device = Gfx::GraphicsDevice::Current();
    if (!device || !impl_->EnsureRenderer()) return false;
    impl_->Gather(dirty_);
    // No lookup is passed, so the picture is not graded; the roots limit what is drawn but not
    // which lights reach it.
    impl_->DrawView(view, &target, background, true, nullptr, &roots, lightResolution_);
    device->BindDefaultTarget();
    return true;
}

// ---- the queue ----

bool RenderSystem::Impl::EnsureRenderer() {
    if (!quads) quads = std::make_unique<Gfx::QuadRenderer>();
    // Init is cheap once done and sets itself up again on a new device.
    if (quads->Init()) {
        initFailed = false;
        return true;
    }
    // Logged once per run of failures: the flag clears on success, so a later failure is reported
    // again.
    if (!initFailed) Log::Error("The renderer could not start; nothing is drawn");
    initFailed = true;
    return false;
}

void RenderSystem::Impl::GroupPathOf(const GameObject& go) {
    groupPath.clear();
    if (groups.empty()) return;
    // Climbs from the object to its topmost parent, collecting the innermost group first, hence
    // the reversal at the end. A disabled group is skipped and its members sort directly under the
    // next group up.
    for (const GameObject* g = &go; g; g = g->parentObject()) {
        auto it = groups.find(g);
        if (it == groups.end()) continue;
        const SortingGroup& group = *it->second;
        if (!group.isActiveAndEnabled()) continue;
        groupPath.push_back({group.sortingLayerIndex(), group.sortingOrder(), group.sequence_, 0});
    }
    std::reverse(groupPath.begin(), groupPath.end());
}

// Appends the current group path plus the item's own entry to the pool. An object inside two
// groups gets a keyCount of 3.
void RenderSystem::Impl::PushPath(Item& item, const SortEntry& last) {
    item.keyOffset = static_cast<std::uint32_t>(keyPool.size());
    keyPool.insert(keyPool.end(), groupPath.begin(), groupPath.end());
    keyPool.push_back(last);
    item.keyCount = static_cast<std::uint32_t>(keyPool.size()) - item.keyOffset;
}

// Sort paths depend on the keys, the groups above (which a reparent changes) and the layer
// list; when none of them moved since the last sort, the order stands.
bool RenderSystem::Impl::Rebuild(bool dirty) {
    const std::uint64_t transforms = Transform::ChangeCount();
    const std::uint64_t layers = SortingLayers::Generation();
    if (!dirty && transforms == sortedTransforms && layers == sortedLayers) return false;
    sortedTransforms = transforms;
    sortedLayers = layers;

    keyPool.clear();
    items.clear();
    items.reserve(drawables.size() + masks.size() * 2);
    for (Drawable* d : drawables) {
        Item item;
        item.drawable = d;
        GroupPathOf(d->gameObject());
        const SortingKey key = d->sortingKey();
        // The middle sub value, between the 0 of a mask's start and the 2 of its end.
        PushPath(item, {key.layer, key.order, d->sequence_, 1});
        items.push_back(item);
    }
    // Must come before the loop below, which dereferences each reference unchecked.
    std::erase_if(masks, [](const Ref<SpriteMask>& m) { return !m; });
    for (const auto& ref : masks) {
        SpriteMask* mask = ref.Get();
        Item start, end;
        start.kind = ItemKind::MaskStart;
        end.kind = ItemKind::MaskEnd;
        start.mask = end.mask = mask;
        SpriteMaskScope scope = mask->scope();
        GroupPathOf(mask->gameObject());
        // Without an enabled group above it the mask has nothing to be confined to, so it applies
        // to the whole view.
        if (scope == SpriteMaskScope::OwnSortingGroup && groupPath.empty()) scope = SpriteMaskScope::Everything;
        switch (scope) {
            case SpriteMaskScope::Everything:
                // In effect to the end of the view, whose next draw clears the stencil anyway:
                // no end to draw.
                groupPath.clear();
                // With the group path cleared, this single lowest entry sorts ahead of all
                // drawables. The continue leaves the outer loop's pass, skipping the pushes after
                // the switch.
                PushPath(start, {INT_MIN, INT_MIN, 0, 0});
                items.push_back(start);
                continue;
            case SpriteMaskScope::OwnSortingGroup:
                // Both entries sit below the mask's group path, so the start is the first thing in
                // the innermost group and the end the last. Items outside that group are drawn
                // before the start or after the end.
                PushPath(start, {INT_MIN, INT_MIN, 0, 0});
                PushPath(end, {INT_MAX, INT_MAX, kAfterAll, 2});
                break;
            case SpriteMaskScope::SortingRange: {
                groupPath.clear();
                const SortingKey back = mask->backSorting(), front = mask->frontSorting();
                // An empty range (front below back) affects nothing: leave the mask out, or
                // its end would come first and the stencil would never count back down.
                if (front.layer < back.layer || (front.layer == back.layer && front.order < back.order)) continue;
                // Both ends sort after the members at their own key, so the range excludes the
                // back order and includes the front one: back 2 and front 5 on one layer mask
                // orders 3, 4 and 5. A group counts by its own key, as a whole.
                PushPath(start, {back.layer, back.order, kAfterAll, 0});
                PushPath(end, {front.layer, front.order, kAfterAll, 2});
                break;
            }
        }
        items.push_back(start);
        items.push_back(end);
    }
    // Taken only now, when no more paths are added and the pool can't move.
    const SortEntry* pool = keyPool.data();
    std::sort(items.begin(), items.end(), [pool](const Item& a, const Item& b) {
        return std::lexicographical_compare(pool + a.keyOffset, pool + a.keyOffset + a.keyCount, pool + b.keyOffset,
                                            pool + b.keyOffset + b.keyCount);
    });
    return true;
}

void RenderSystem::Impl::Gather(bool& dirty) {
    // The order may survive from the last frame, but the states below are read anew each time,
    // since bounds and visibility can change without a new sort.
    Rebuild(dirty);
    dirty = false;
    states.resize(items.size());
    overlays.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        FrameState& s = states[i];
        if (item.kind == ItemKind::Drawable) {
            s.space = item.drawable->drawSpace();
            s.objectLayer = item.drawable->gameObject().layer();
            s.hasBounds = s.space == DrawSpace::World && item.drawable->GetWorldBounds(s.bounds);
            if (s.space == DrawSpace::Overlay) overlays.push_back(static_cast<std::uint32_t>(i));
        } else {
            const SpriteMask& m = *item.mask;
            const bool live = m.isActiveAndEnabled() && m.sprite();
            s.space = live ? DrawSpace::World : DrawSpace::Hidden;
            s.objectLayer = m.gameObject().layer();
            // The end has no box of its own yet; it is copied from its start below.
            s.hasBounds = item.kind == ItemKind::MaskStart;
            if (s.hasBounds) s.bounds = m.WorldBounds();
        }
    }
    // A mask's end follows its start's verdict, so the stencil always counts back down.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == ItemKind::MaskStart) {
            // The end always sorts after its start, so searching forward is enough. A mask over
            // everything has no end and the search simply runs out.
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (items[j].kind == ItemKind::MaskEnd && items[j].mask == items[i].mask) {
                    states[j].bounds = states[i].bounds;
                    states[j].hasBounds = true;
                    break;
                }
        }
}

// ---- drawing ----

void RenderSystem::Impl::SubmitMask(const SpriteMask& mask, Gfx::StencilOp op) {
    // The sprite exists here because Gather hides masks without one. Start and end submit the same
    // shape, so the end takes back exactly the pixels the start counted.
    const Sprite& sprite = *mask.sprite();
    Gfx::Quad q;
    q.texture = sprite.texture;
    mask.WorldCorners(q.corners);
    q.uv = sprite.UvRect();
    q.material = Gfx::Material::SpriteMask();
    q.properties = &mask.properties();
    q.stencil = op;
    quads->Submit(q);
}

// Sets the ambient colour and the light buffer for the scene pass that follows. It binds a target
// of its own, so DrawView must bind the scene's target after this call.
void RenderSystem::Impl::DrawLights(const RenderView& view, int width, int height, LightBufferResolution resolution) {
    Color base = ambient;
    std::vector<const Light2D*> points;
    std::erase_if(lights, [](const Ref<Light2D>& l) { return !l; });
    for (const auto& ref : lights) {
        const Light2D& light = *ref.Get();
        if (!light.isActiveAndEnabled() || !InMask(view.cullingMask, light.gameObject().layer())) continue;
        if (light.type() == LightType::Global) {
            const Color c = light.color();
            const float k = light.intensity();
            // Global lights add straight to the base colour: ambient 0.8 plus a light of 0.5 at
            // intensity 1 makes 1.3, which Saturate cuts to 1 once all are summed.
            base = {base.r + c.r * k, base.g + c.g * k, base.b + c.b * k, 1};
        } else if (light.intensity() > 0 && light.WorldOuterRadius() > 0 && view.bounds.Intersects2D(light.WorldBounds())) {
            points.push_back(&light);
        }
    }
    base = Saturate(base);
    quads->SetAmbient(base);
    // With no point light in view the ambient colour alone is enough, which saves the extra target
    // and pass.
    if (points.empty()) {
        quads->SetLightTexture(nullptr);
        return;
    }
    // Half of 1920 x 1080 is 960 x 540; the floor of 1 keeps a one-pixel view from asking for a
    // size of 0.
    const int lw = resolution == LightBufferResolution::Half ? std::max(1, width / 2) : std::max(1, width);
    const int lh = resolution == LightBufferResolution::Half ? std::max(1, height / 2) : std::max(1, height);
    EnsureTarget(lightTarget, lw, lh);
    // Light changes slowly from pixel to pixel: a nearest read is as good as a filtered one
    // here and costs lit sprites far less per pixel on a software driver.
    if (lightTarget && lightTarget->ColorTexture()->IsLinear()) lightTarget->ColorTexture()->SetFilter(false);
    if (!lightTarget) {
        quads->SetLightTexture(nullptr);
        return;
    }
    quads->SetDrawPass(Gfx::DrawPass::Lights);
    lightTarget->Bind();
    // Starting from the base colour lets the additive point lights build on top of it.
    Gfx::ClearBoundTarget(base);
    // The view's own projection is used whatever the buffer size, so the buffer covers the same
    // world area as the scene.
    quads->Begin(view.viewProj, lw, lh);
    for (const Light2D* light : points) {
        const Vec3 p = light->transform().position();
        const float r = light->WorldOuterRadius();
        const float outer = light->outerRadius();
        Gfx::Quad q;
        q.corners[0] = {p.x - r, p.y - r};
        q.corners[1] = {p.x + r, p.y - r};
        q.corners[2] = {p.x + r, p.y + r};
        q.corners[3] = {p.x - r, p.y + r};
        const Color c = light->color();
        q.color = {c.r, c.g, c.b, 1};
        // The colour slot carries the light's shape instead of a colour. Inner radius 1, outer 4,
        // falloff 2 and intensity 1 become 0.25, 0.25, 0.25, so the shader that reads them must
        // use the same divisors. An outer radius of 0 skips the division.
        q.replacementColor = {outer > 0 ? light->innerRadius() / outer : 0, light->falloff() / 8.0f,
                              light->intensity() / 4.0f, 0};
        q.material = pointLight;
        quads->Submit(q);
    }
    quads->End();
    quads->SetDrawPass(Gfx::DrawPass::Scene);
    quads->SetLightTexture(lightTarget->ColorTexture());
}

// Draws the items in sorted order. A mask's start and end share space, layer, bounds and object,
// so each test passes or fails for both, and the stencil stays balanced.
void RenderSystem::Impl::DrawScene(const RenderView& view, const std::vector<const GameObject*>* only) {
    quads->Begin(view.viewProj, view.width, view.height);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const FrameState& s = states[i];
        if (s.space != DrawSpace::World || !InMask(view.cullingMask, s.objectLayer)) continue;
        if (s.hasBounds && !view.bounds.Intersects2D(s.bounds)) continue;
        if (item.kind == ItemKind::Drawable) {
            if (only && !UnderAny(item.drawable->gameObject(), *only)) continue;
            if (!item.drawable->DrawsIn(view)) continue;
            DrawContext context(*quads, view);
            item.drawable->Draw(context);
            // Returns to world space so the next drawable doesn't inherit this one's pixel space.
            if (context.inPixelSpace()) context.UseWorldSpace();
        } else {
            if (only && !UnderAny(item.mask->gameObject(), *only)) continue;
            SubmitMask(*item.mask, item.kind == ItemKind::MaskStart ? Gfx::StencilOp::AddMask : Gfx::StencilOp::RemoveMask);
        }
    }
    quads->End();
}

void RenderSystem::Impl::DrawView(const RenderView& view, Gfx::RenderTarget* target, Color background, bool clear,
                                  const std::shared_ptr<Gfx::Texture>& lookup,
                                  const std::vector<const GameObject*>* only, LightBufferResolution resolution) {
    const int w = view.width, h = view.height;
    // Runs first because it may bind the light buffer as the target; the scene's target is bound
    // afterwards.
    DrawLights(view, w, h, resolution);

    Gfx::RenderTarget* drawInto = target;
    if (lookup) {
        EnsureTarget(gradeTarget, std::max(w, 1), std::max(h, 1));
        // If the buffer can't be made, the view is drawn straight into its target, ungraded.
        if (gradeTarget) drawInto = gradeTarget.get();
    }
    auto bind = [](Gfx::RenderTarget* t) {
        if (t)
            t->Bind();
        else
            Gfx::GraphicsDevice::Current()->BindDefaultTarget();
    };
    bind(drawInto);
    if (clear)
        Gfx::ClearBoundTarget(background);
    else if (drawInto != target)
        Gfx::ClearBoundTarget(Color::Clear());  // graded and then laid over what the target holds
    else
        quads->ClearStencil();  // the masks of the camera before are not ours

    DrawScene(view, only);
    // Releases the light buffer, so overlays draw without it and the next view can render into it
    // while it is not bound for reading.
    quads->SetLightTexture(nullptr);

    // True only when a lookup was given and its buffer exists, so both can be used freely inside.
    if (drawInto != target) {
        bind(target);
        grading->SetTexture("_LutTex", lookup);
        grading->SetFloat("_LutSize", static_cast<float>(lookup->Height()));
        // A cleared view replaces the target; one drawn over it is laid over what it holds.
        grading->SetBlendMode(clear ? Gfx::BlendMode::Opaque : Gfx::BlendMode::Premultiplied);
        quads->SetDrawPass(Gfx::DrawPass::Grading);
        // With an identity projection the corners from -1 to 1 are clip coordinates, so the quad
        // fills the whole target.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        quads->Begin(identity, w, h);
        Gfx::Quad q;
        q.texture = gradeTarget->ColorTexture();
        q.corners[0] = {-1, -1};
        q.corners[1] = {1, -1};
        q.corners[2] = {1, 1};
        q.corners[3] = {-1, 1};
        q.material = grading;
        quads->Submit(q);
        quads->End();
        // Back to the scene pass, so later draws are not counted as grading.
        quads->SetDrawPass(Gfx::DrawPass::Scene);
        grading->SetTexture("_LutTex", nullptr);  // not kept alive by the renderer
    }
}

}  // namespace Engine
