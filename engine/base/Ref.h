#pragma once
// A safe handle to an engine object or component: it reads as empty once its target is
// destroyed, and never reaches a different object that took the same memory or slot.
#include <type_traits>

#include "engine/base/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->GetId() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(CloneContext::Remap(other.Id())) {}
    Ref(const Ref& other) : id_(CloneContext::Remap(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = CloneContext::Remap(other.id_);
        return *this;
    }
    Ref& operator=(T* target) {
        id_ = target ? target->GetId() : ObjectId{};
        return *this;
    }

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(ObjectRegistry::Instance().Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId id_;
};

// Whether a raw pointer still names a live object (by its id, never by address).
inline bool IsAlive(ObjectId id) { return ObjectRegistry::Instance().Resolve(id) != nullptr; }

}  // namespace Engine
