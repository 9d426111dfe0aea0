#pragma once
// Multicast callbacks. Subscribers may remove themselves or others while an event is raised;
// a removed callback is not called again, one added during dispatch waits for the next raise.
// A subscription can be bound to an engine object: it ends the moment that object is destroyed.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"

namespace Engine {

namespace detail {
struct ListenerListBase {
    virtual ~ListenerListBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Ends its subscription when it goes out of scope (or on Reset). Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerListBase> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            list_ = std::move(o.list_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0)
            if (auto list = list_.lock()) list->Remove(id_);
        id_ = 0;
    }
    // Keeps the subscription for as long as the event lives.
    void Release() { id_ = 0; }
    bool IsActive() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::ListenerListBase> list_;
    std::uint64_t id_ = 0;
};

// A component may hold several subscriptions and drop them together.
class SubscriptionSet {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionSet& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    // Copies of a component do not carry its subscriptions.
    SubscriptionSet() = default;
    SubscriptionSet(const SubscriptionSet&) {}
    SubscriptionSet& operator=(const SubscriptionSet&) { return *this; }
    SubscriptionSet(SubscriptionSet&&) = default;
    SubscriptionSet& operator=(SubscriptionSet&&) = default;

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // A copy of an event (made when a component is copied) starts with no subscribers.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Returns an id for Remove; the callback stays until removed or the event dies. With an
    // owner it also ends when that object is destroyed (an owner already gone adds nothing).
    std::uint64_t Add(Callback cb, ObjectId owner = {}) { return List().Add(std::move(cb), owner, list_); }
    void Remove(std::uint64_t id) {
        if (list_) list_->Remove(id);
    }
    // The callback lives as long as the returned subscription.
    [[nodiscard]] Subscription Subscribe(Callback cb) {
        const auto id = List().Add(std::move(cb), {}, list_);
        return Subscription(list_, id);
    }
    // The callback ends when owner is destroyed (dropped at that moment) or when removed.
    std::uint64_t Subscribe(const Object& owner, Callback cb) {
        return List().Add(std::move(cb), owner.GetId(), list_);
    }

    void Invoke(Args... args) {
        if (!list_) return;
        auto keep = list_;  // the event's owner may die inside a callback
        keep->Dispatch(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    int Count() const { return list_ ? list_->LiveCount() : 0; }
    void Clear() {
        if (list_) list_->ClearAll();
    }

private:
    struct Listener {
        std::uint64_t id;
        Callback cb;
        ObjectId owner;
        std::uint64_t watch = 0;  // the registry's token for the owner's release
        bool removed = false;
    };
    struct ListenerList : detail::ListenerListBase {
        // A deque keeps every listener in place while others are added during a dispatch, so a
        // callback is called where it lives, never copied out first.
        std::deque<Listener> listeners;
        std::uint64_t nextId = 1;
        int live = 0;
        int depth = 0;
        bool dirty = false;

        ~ListenerList() override {
            for (auto& l : listeners)
                if (l.watch != 0 && !l.removed) ObjectRegistry::Instance().Unwatch(l.owner, l.watch);
        }

        std::uint64_t Add(Callback cb, ObjectId owner, const std::shared_ptr<ListenerList>& self) {
            const std::uint64_t id = nextId++;
            std::uint64_t watch = 0;
            if (owner.IsValid()) {
                std::weak_ptr<ListenerList> weak = self;
                watch = ObjectRegistry::Instance().WatchRelease(owner, [weak, id] {
                    if (auto list = weak.lock()) list->Drop(id);
                });
                if (watch == 0) return id;  // the owner is gone already
            }
            listeners.push_back({id, std::move(cb), owner, watch});
            ++live;
            return id;
        }
        Listener* Find(std::uint64_t id) {
            for (auto& l : listeners)
                if (l.id == id && !l.removed) return &l;
            return nullptr;
        }
        void MarkRemoved(Listener& l) {
            l.removed = true;
            --live;
            dirty = true;
        }
        // The owner's release: its watch has fired already.
        void Drop(std::uint64_t id) {
            if (Listener* l = Find(id)) {
                l->watch = 0;
                MarkRemoved(*l);
                Compact();
            }
        }
        void Remove(std::uint64_t id) override {
            if (Listener* l = Find(id)) {
                if (l->watch != 0) ObjectRegistry::Instance().Unwatch(l->owner, l->watch);
                l->watch = 0;
                MarkRemoved(*l);
                Compact();
            }
        }
        void ClearAll() {
            for (auto& l : listeners)
                if (!l.removed) {
                    if (l.watch != 0) ObjectRegistry::Instance().Unwatch(l.owner, l.watch);
                    l.watch = 0;
                    MarkRemoved(l);
                }
            Compact();
        }
        void Compact() {
            if (depth > 0 || !dirty) return;
            std::erase_if(listeners, [](const Listener& l) { return l.removed; });
            dirty = false;
        }
        int LiveCount() const { return live; }
        void Dispatch(Args... args) {
            ++depth;
            const std::size_t count = listeners.size();  // added during dispatch wait for next time
            for (std::size_t i = 0; i < count; ++i) {
                Listener& l = listeners[i];
                if (!l.removed) l.cb(args...);
            }
            --depth;
            Compact();
        }
    };

    ListenerList& List() {
        if (!list_) list_ = std::make_shared<ListenerList>();
        return *list_;
    }
    std::shared_ptr<ListenerList> list_;
};

}  // namespace Engine
