/*
 * Delivers back presses from one of two sources: a connected service's notice, or the local event
 * raised by Press. A subscriber stays in the local event throughout and also holds a place
 * upstream while a service is connected; the check on listen_ keeps the local route silent during
 * that time, so one press does not reach it twice.
 */
#include "foundation/canvasviews/ViewsBackInput.h"

#include <algorithm>

#include "engine/object/World.h"

namespace Quellis::CanvasViews {

ViewsBackInput& ViewsBackInput::Current() { return Engine::World::Current().GetSystem<ViewsBackInput>(); }

ViewsBackInput* ViewsBackInput::Find() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? world->FindSystem<ViewsBackInput>() : nullptr;
}

Engine::Subscription ViewsBackInput::Subscribe(std::function<void()> onBack) {
    auto entry = std::make_shared<Entry>();
    entry->onBack = std::move(onBack);
    // Nothing removes an entry at the moment its subscription ends, so expired ones are swept here
    // and in Connect.
    std::erase_if(entries_, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
    entries_.push_back(entry);
    if (listen_) Join(entry);
    return local_.Subscribe([this, entry] {
        if (!listen_) entry->onBack();
    });
}

void ViewsBackInput::Join(const std::shared_ptr<Entry>& entry) {
    // The entry owns the upstream subscription, so a strong capture here could keep the entry
    // alive through its own callback.
    const std::weak_ptr<Entry> weak = entry;
    entry->upstream = listen_([weak] {
        if (auto e = weak.lock()) e->onBack();
    });
}

std::uint64_t ViewsBackInput::Connect(Listen listen, std::function<bool()> consumeBack) {
    Leave();
    listen_ = std::move(listen);
    consumer_ = std::move(consumeBack);
    const std::uint64_t connection = ++connection_;
    if (!listen_) return connection;
    std::erase_if(entries_, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
    for (const auto& weak : entries_)
        if (auto entry = weak.lock()) Join(entry);
    return connection;
}

void ViewsBackInput::Disconnect(std::uint64_t connection) {
    // Ids start at 1, so 0 matches nothing. If Connect returned 1 and then 2, Disconnect(1) leaves
    // the second connection in place.
    if (connection != 0 && connection == connection_) Leave();
}

void ViewsBackInput::Leave() {
    listen_ = {};
    consumer_ = {};
    for (const auto& weak : entries_)
        if (auto entry = weak.lock()) entry->upstream.Reset();
}

void ViewsBackInput::Press() {
    if (listen_) return;
    pressPending_ = true;
    local_.Invoke();
    // A press that nobody took is gone; it must not be taken by a later, unrelated ask.
    pressPending_ = false;
}

bool ViewsBackInput::ConsumeBack() {
    if (consumer_) return consumer_();
    const bool pending = pressPending_;
    pressPending_ = false;
    return pending;
}

}  // namespace Quellis::CanvasViews
