#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/gfx/TextRasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

int AxisIndex(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }

float ScaleOf(const Component& c) {
    const RectTransform* rt = c.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* g = go.parentObject(); g; g = g->parentObject()) ++d;
    return d;
}

// A label's one-line size, remembered per label between frames: long lists would otherwise
// measure every label every frame, and the rasteriser's cache is shared with the drawing.
struct TextMeasure {
    std::string text, font;
    int pixelSize = 0;
    bool bold = false;
    float lineSpacing = 1;
    Vec2 size;
    bool used = false;
};

// One pass's answers, per element and axis: a group asks about each child once however deep
// the nesting, and nothing a pass writes changes an answer within the same axis.
struct PassMemo {
    std::unordered_map<std::uint64_t, LayoutSizes> sizes;
};
PassMemo* activeMemo = nullptr;

// The current world's list of controllers, what the last pass saw, and the frame step that
// lays out again when something changed.
class LayoutPass {
public:
    LayoutPass() : world_(&World::Current()) {
        hook_ = world_->AddHook(World::Hook::PostLateUpdate, [this] { UpdateDirty(); });
    }
    ~LayoutPass() {
        if (World::CurrentOrNull() == world_) world_->RemoveHook(hook_);
    }
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    static LayoutPass* Find() {
        World* w = World::CurrentOrNull();
        return w ? w->FindSystem<LayoutPass>() : nullptr;
    }

    void Add(Component& c) {
        const Ref<Component> ref(&c);
        if (std::find(controllers_.begin(), controllers_.end(), ref) == controllers_.end()) controllers_.push_back(ref);
        Watch(c);
    }
    void Remove(Component& c) {
        std::erase(controllers_, Ref<Component>(&c));
        Unwatch(c);
    }
    void Watch(Component& c) {
        MarkDirty();
        auto* settings = dynamic_cast<ILayoutSettings*>(&c);
        if (!settings) return;
        const Ref<Component> ref(&c);
        for (const Watched& w : watched_)
            if (w.component == ref) return;
        watched_.push_back({ref, settings});
    }
    void Unwatch(Component& c) {
        MarkDirty();
        std::erase_if(watched_, [&c](const Watched& w) { return w.component.Get() == &c; });
    }

    // Changes the pass makes itself settle within it: they do not call for another.
    void MarkDirty() {
        if (!running_) dirty_ = true;
    }
    void UpdateDirty();
    std::uint64_t passes() const { return passes_; }

    void Run(const GameObject* under);

    Vec2 MeasureLabel(const Text& label);

private:
    struct Entry {
        Ref<Component> component;
        ILayoutController* controller;
        int depth;
        bool self;
    };
    struct Watched {
        Ref<Component> component;
        ILayoutSettings* settings;  // the same object, valid while the handle is
    };
    struct CanvasSeen {
        std::uint64_t serial;
        Vec2 size;
        float scale;
        bool operator==(const CanvasSeen&) const = default;
    };

    bool SomethingChanged();

    World* world_;
    int hook_ = 0;
    bool running_ = false;
    bool dirty_ = true;
    std::int64_t passFrame_ = -1, checkFrame_ = -1;
    std::uint64_t passes_ = 0;
    std::vector<Ref<Component>> controllers_;
    std::vector<Watched> watched_;
    std::vector<CanvasSeen> canvases_, canvasesNow_;
    std::unordered_map<std::uint64_t, TextMeasure> labels_;
};

// Settings are fields anyone may write, canvases follow the screen: both are compared with
// what the last look saw. Every watched component is asked, so each keeps its memory current.
bool LayoutPass::SomethingChanged() {
    bool changed = false;
    canvasesNow_.clear();
    for (Canvas* canvas : Canvas::AllCanvases())
        if (canvas->isRootCanvas())
            canvasesNow_.push_back({canvas->GetInstanceSerial(), canvas->size(), canvas->scaleFactor()});
    if (canvasesNow_ != canvases_) {
        canvases_.swap(canvasesNow_);
        changed = true;
    }
    std::erase_if(watched_, [](const Watched& w) { return !w.component.Get(); });
    for (const Watched& w : watched_)
        if (w.component.Get()->isActiveAndEnabled() && w.settings->LayoutSettingsChanged()) changed = true;
    return changed;
}

void LayoutPass::UpdateDirty() {
    if (running_) return;
    const bool inFrame = world_->InFrame();
    const std::int64_t frame = world_->clock().frameCount;
    if (inFrame && passFrame_ == frame) return;  // once a frame
    // The renderer asks again after the frame's own call: one look a frame is enough.
    if (inFrame && checkFrame_ == frame && !dirty_) return;
    checkFrame_ = frame;
    const bool changed = SomethingChanged();
    if (!changed && !dirty_) return;
    dirty_ = false;
    if (inFrame) passFrame_ = frame;
    ++passes_;
    Run(nullptr);
    // Then every element into place, from each canvas down; the size notices go out after
    // the walk, so a listener cannot disturb it.
    std::vector<Ref<RectTransform>> sized;
    for (Canvas* canvas : Canvas::AllCanvases())
        if (canvas->isRootCanvas()) LayoutSubtreeNow(canvas->gameObject(), {}, sized);
    RaiseSizeChanged(sized);
}

void LayoutPass::Run(const GameObject* under) {
    if (running_) return;  // a controller asked for a rebuild from inside the pass
    running_ = true;
    std::erase_if(controllers_, [](const Ref<Component>& r) { return !r.Get(); });
    std::vector<Entry> fitters, groups;
    for (const auto& ref : controllers_) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || c->gameObject().IsDestroying()) continue;
        if (!c->GetComponent<RectTransform>()) continue;
        if (under && &c->gameObject() != under && !c->transform().IsChildOf(&under->transform())) continue;
        auto* ctl = dynamic_cast<ILayoutController*>(c);
        if (!ctl) continue;
        const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
        (self ? fitters : groups).push_back({ref, ctl, Depth(c->gameObject()), self});
    }
    // Fitters deepest first (their size is their content's), groups from the top down (a
    // group needs its own size before it can share it out).
    std::stable_sort(fitters.begin(), fitters.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    std::stable_sort(groups.begin(), groups.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });

    for (auto& [key, m] : labels_) m.used = false;
    for (int axis = 0; axis < 2; ++axis) {
        PassMemo memo;
        PassMemo* previous = activeMemo;
        activeMemo = &memo;
        for (const auto* list : {&fitters, &groups})
            for (const Entry& e : *list) {
                // A controller earlier in the pass may have switched this one off.
                Component* c = e.component.Get();
                if (!c || !c->isActiveAndEnabled()) continue;
                if (axis == 0)
                    e.controller->SetLayoutHorizontal();
                else
                    e.controller->SetLayoutVertical();
            }
        activeMemo = previous;
    }
    // Forget labels that were not measured this time once they pile up.
    std::size_t used = 0;
    for (const auto& [key, m] : labels_) used += m.used ? 1 : 0;
    if (labels_.size() > 2 * used + 64) std::erase_if(labels_, [](const auto& kv) { return !kv.second.used; });
    running_ = false;
}

Vec2 LayoutPass::MeasureLabel(const Text& label) {
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * ScaleOf(label))));
    TextMeasure& m = labels_[label.GetInstanceSerial()];
    m.used = true;
    if (m.pixelSize == px && m.bold == label.bold() && m.lineSpacing == label.lineSpacing() && m.text == label.text() &&
        m.font == label.fontPath())
        return m.size;
    m.text = label.text();
    m.font = label.fontPath();
    m.pixelSize = px;
    m.bold = label.bold();
    m.lineSpacing = label.lineSpacing();
    m.size = LayoutUtility::MeasureText(label, label.text());
    return m.size;
}

// ---- what each kind of component says ----

// A label: as wide as its text on one line, as tall as its text wrapped at its width.
LayoutSizes LabelInput(const Text& label, int axis) {
    LayoutPass* pass = LayoutPass::Find();
    const Vec2 line = pass ? pass->MeasureLabel(label) : LayoutUtility::MeasureText(label, label.text());
    if (axis == 0) return {0, line.x, -1};
    return {0, label.wrap() ? label.PreferredSize().y : line.y, -1};
}

// An image: its sprite's size (for a sliced one, the borders), nothing without a sprite.
LayoutSizes ImageInput(const Image& image, int axis) {
    const auto& sprite = image.sprite();
    if (!sprite) return {0, 0, -1};
    const float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
    float pixels = axis == 0 ? sprite->rect.width : sprite->rect.height;
    if (image.type() == Image::Type::Sliced) {
        pixels = axis == 0 ? sprite->border.x + sprite->border.z : sprite->border.y + sprite->border.w;
        return {0, pixels * k / image.pixelsPerUnitMultiplier(), -1};
    }
    return {0, pixels * k, -1};
}

// Per value: the highest priority that sets one (0 or more) wins; a tie takes the largest.
struct Pick {
    float value;
    int priority = INT_MIN;
    void Offer(float v, int p) {
        if (v < 0) return;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
};

LayoutSizes Compute(RectTransform& rt, RectTransform::Axis axis) {
    const int a = AxisIndex(axis);
    Pick min{0}, preferred{0}, flexible{0};
    auto offer = [&](const LayoutSizes& s, int priority) {
        min.Offer(s.min, priority);
        preferred.Offer(s.preferred, priority);
        flexible.Offer(s.flexible, priority);
    };
    for (const auto& owned : rt.gameObject().components()) {
        Component* c = owned.get();
        if (!c->enabled()) continue;
        if (const auto* e = dynamic_cast<const ILayoutElement*>(c)) {
            offer(e->LayoutInput(axis), e->LayoutPriority());
        } else if (const auto* label = dynamic_cast<const Text*>(c)) {
            offer(LabelInput(*label, a), 0);
        } else if (const auto* image = dynamic_cast<const Image*>(c)) {
            offer(ImageInput(*image, a), 0);
        }
    }
    LayoutSizes out{min.value, preferred.value, flexible.value};
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(RectTransform& rt, RectTransform::Axis axis) {
    if (!activeMemo) return Compute(rt, axis);
    const std::uint64_t key = rt.GetInstanceSerial() * 2 + static_cast<std::uint64_t>(AxisIndex(axis));
    if (auto it = activeMemo->sizes.find(key); it != activeMemo->sizes.end()) return it->second;
    const LayoutSizes s = Compute(rt, axis);
    activeMemo->sizes[key] = s;
    return s;
}

bool LayoutUtility::TakesPartInLayout(const GameObject& go) {
    if (!go.activeSelf() || go.IsDestroying() || !go.GetComponent<RectTransform>()) return false;
    for (const LayoutElement* e : go.GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return false;
    return true;
}

Vec2 LayoutUtility::MeasureText(const Text& label, std::string_view utf8) {
    if (utf8.empty()) return {};
    const float scale = ScaleOf(label);
    Gfx::TextStyle style;
    style.fontPath = label.fontPath();
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize()) * scale)));
    style.bold = label.bold();
    style.wrapWidth = 0;
    style.lineSpacing = label.lineSpacing();
    return Gfx::TextRasterizer::Instance().Measure(utf8, style) / scale;
}

void LayoutUtility::ForceRebuildLayoutImmediate(RectTransform& rt) {
    if (!World::CurrentOrNull()) return;
    World::Current().GetSystem<LayoutPass>().Run(&rt.gameObject());
}

void LayoutUtility::RebuildAll() {
    if (!World::CurrentOrNull()) return;
    World::Current().GetSystem<LayoutPass>().Run(nullptr);
}

void LayoutUtility::AddController(Component& controller) {
    if (!World::CurrentOrNull()) return;
    World::Current().GetSystem<LayoutPass>().Add(controller);
}

void LayoutUtility::RemoveController(Component& controller) {
    if (LayoutPass* pass = LayoutPass::Find()) pass->Remove(controller);
}

void LayoutUtility::AddWatched(Component& component) {
    if (!World::CurrentOrNull()) return;
    World::Current().GetSystem<LayoutPass>().Watch(component);
}

void LayoutUtility::RemoveWatched(Component& component) {
    if (LayoutPass* pass = LayoutPass::Find()) pass->Unwatch(component);
}

void LayoutUtility::MarkLayoutDirty() {
    // A world without the pass yet has nothing laid out: its first pass lays out everything.
    if (LayoutPass* pass = LayoutPass::Find()) pass->MarkDirty();
}

void LayoutUtility::UpdateDirtyLayout() {
    if (!World::CurrentOrNull()) return;
    World::Current().GetSystem<LayoutPass>().UpdateDirty();
}

std::uint64_t LayoutUtility::DirtyLayoutPasses() {
    const LayoutPass* pass = LayoutPass::Find();
    return pass ? pass->passes() : 0;
}

bool ILayoutSettings::LayoutSettingsChanged() {
    now_.clear();
    AppendLayoutSettings(now_);
    if (known_ && now_ == seen_) return false;
    known_ = true;
    seen_.swap(now_);
    return true;
}

}  // namespace Engine
