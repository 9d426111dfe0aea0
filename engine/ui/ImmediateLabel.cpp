/*
 * Gives out text labels by their order of use within a frame and hides the ones nobody asked for
 * again. Draw takes the next label from the current world's layer, which stamps it with the frame
 * number, and then sets its place, text and look. After late update the layer's hook compares
 * those stamps with the current frame and switches off the stale labels, keeping their objects for
 * later use.
 */
#include "engine/ui/ImmediateLabel.h"

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// The labels of one world. It hides, once the frame's updates are over, every label that was
// not drawn in that frame.
class ImmediateLabelLayer {
public:
    ImmediateLabelLayer() : world_(&World::Current()) {
        hook_ = world_->AddHook(World::Hook::PostLateUpdate, [this] { HideUndrawn(); });
    }
    ~ImmediateLabelLayer() {
        // The pointer is only compared until it is known to be the current world, so a world that
        // is no longer current is not touched.
        if (World::CurrentOrNull() == world_) world_->RemoveHook(hook_);
    }
    ImmediateLabelLayer(const ImmediateLabelLayer&) = delete;
    ImmediateLabelLayer& operator=(const ImmediateLabelLayer&) = delete;

    Text* NextLabel() {
        const std::int64_t frame = world_->clock().frameCount;
        // The first request of a new frame starts the numbering again at the first label.
        if (frame != frame_) {
            frame_ = frame;
            used_ = 0;
        }
        if (!root_) {
            // One canvas for the whole run: scene changes do not take the read-outs away.
            labels_.clear();
            GameObject* root = GameObject::Create("ImmediateLabels");
            SceneManager::DontDestroyOnLoad(root);
            auto* canvas = root->AddComponent<Canvas>();
            canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
            canvas->SetSortingOrder(ImmediateLabel::kSortingOrder);
            root_ = root;
        }
        // A slot whose text is gone is refilled in place, so the labels after it keep their
        // numbers.
        if (used_ >= labels_.size() || !labels_[used_].label) {
            GameObject* go = GameObject::Create("Label", &root_->transform());
            auto* rect = go->AddComponent<RectTransform>();
            // With both anchors and the pivot at the lower left, Draw can pass the rectangle's x
            // and y as the position and its size as the size delta unchanged.
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0, 0});
            auto* text = go->AddComponent<Text>();
            text->SetRaycastTarget(false);  // a read-out never takes the pointer
            text->SetAlignment(TextAnchor::UpperLeft);
            text->SetWrap(false);
            if (used_ >= labels_.size())
                labels_.push_back({text, frame});
            else
                labels_[used_] = {text, frame};
        }
        Entry& entry = labels_[used_++];
        // This stamp is what keeps HideUndrawn from switching the label off in this frame.
        entry.frame = frame;
        return entry.label.Get();
    }

    // Goes by the active flag and not by the stamp, so before the hook has run it can still list
    // labels from the previous frame.
    std::vector<const Text*> Shown() const {
        std::vector<const Text*> out;
        for (const Entry& e : labels_)
            if (const Text* t = e.label.Get(); t && t->gameObject().activeSelf()) out.push_back(t);
        return out;
    }

private:
    struct Entry {
        Ref<Text> label;
        std::int64_t frame = -1;  // the last frame it was drawn in
    };

    void HideUndrawn() {
        const std::int64_t frame = world_->clock().frameCount;
        for (Entry& e : labels_)
            if (Text* t = e.label.Get(); t && e.frame != frame && t->gameObject().activeSelf())
                t->gameObject().SetActive(false);
    }

    World* world_ = nullptr;
    int hook_ = 0;
    Ref<GameObject> root_;
    std::vector<Entry> labels_;
    std::int64_t frame_ = -1;
    std::size_t used_ = 0;
};

}  // namespace

void ImmediateLabel::Draw(Rect screenRect, const std::string& text, int fontSize, Color color) {
    Text* label = World::Current().GetSystem<ImmediateLabelLayer>().NextLabel();
    auto* rect = label->GetComponent<RectTransform>();
    rect->SetAnchoredPosition({screenRect.x, screenRect.y});
    rect->SetSizeDelta({screenRect.width, screenRect.height});
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Switched on last, when a reused label no longer holds its earlier text and place.
    label->gameObject().SetActive(true);
}

std::vector<const Text*> ImmediateLabel::Shown() {
    World* world = World::CurrentOrNull();
    if (!world) return {};
    // Looks the layer up without asking for one to be made, so reading the labels has no side
    // effects.
    ImmediateLabelLayer* layer = world->FindSystem<ImmediateLabelLayer>();
    return layer ? layer->Shown() : std::vector<const Text*>{};
}

}  // namespace Engine
