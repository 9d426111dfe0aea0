#pragma once
// Owns every view below it and switches them by tags. Each switch is a command on an undo
// stack, so Back() restores what was shown before it, down to the state before the start
// command.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "foundation/canvasviews/BaseViewCommand.h"
#include "foundation/tagging/Tag.h"
#include "foundation/tagging/TagSet.h"

namespace Quellis::CanvasViews {

class View;

// Last in, first out. A copy (a controller copied from a template) starts empty.
class ViewCommandStack {
public:
    static constexpr std::size_t kInitialCapacity = 512;

    ViewCommandStack() { items_.reserve(kInitialCapacity); }
    ViewCommandStack(const ViewCommandStack&) : ViewCommandStack() {}
    ViewCommandStack& operator=(const ViewCommandStack&) {
        items_.clear();
        return *this;
    }
    ViewCommandStack(ViewCommandStack&&) noexcept = default;
    ViewCommandStack& operator=(ViewCommandStack&&) noexcept = default;

    void Push(std::unique_ptr<BaseViewCommand> command) {
        if (command) items_.push_back(std::move(command));
    }
    // Null when empty.
    std::unique_ptr<BaseViewCommand> Pop() {
        if (items_.empty()) return nullptr;
        auto top = std::move(items_.back());
        items_.pop_back();
        return top;
    }
    BaseViewCommand* Peek() const { return items_.empty() ? nullptr : items_.back().get(); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<BaseViewCommand>> items_;
};

class ViewsController : public Engine::Component {
public:
    bool useStartTags = true;
    Tagging::TagSet startTags;

    // The recorded controller (the latest created); when none is, the first one found in the
    // loaded scenes is recorded. Null when there is none at all.
    static ViewsController* Instance();

    void Awake() override;
    void Start() override;

    // Shows exactly the views carrying any of tags, hides the others.
    void ReplaceView(std::span<const Tagging::Tag* const> tags);
    // Shows the views of tag.
    void AddView(const Tagging::Tag* tag);
    // One AddView per tag, in order: each is its own step back.
    void AddView(std::span<const Tagging::Tag* const> tags);
    // Undoes the last command; nothing when there is none.
    void Back();

    // Every view on this object and below, inactive ones included, as found when created.
    const std::vector<Engine::Ref<View>>& Views() const { return views_; }
    ViewCommandStack& ViewCommands() { return viewCommands_; }
    void SetViewCommands(ViewCommandStack commands) { viewCommands_ = std::move(commands); }

private:
    void Run(std::unique_ptr<BaseViewCommand> command);

    static inline Engine::Ref<ViewsController> instance_;
    std::vector<Engine::Ref<View>> views_;
    ViewCommandStack viewCommands_;
};

}  // namespace Quellis::CanvasViews
