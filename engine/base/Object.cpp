#include "engine/base/Object.h"

namespace Engine {

ObjectRegistry& ObjectRegistry::Instance() {
    static ObjectRegistry registry;
    return registry;
}

ObjectId ObjectRegistry::Reserve() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    const std::uint64_t serial = nextSerial_++;
    slots_[slot] = {nullptr, serial};
    return {slot, serial};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    if (id.slot < slots_.size() && slots_[id.slot].serial == id.serial) slots_[id.slot].object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    if (id.slot >= slots_.size() || slots_[id.slot].serial != id.serial) return;
    slots_[id.slot] = {};
    free_.push_back(id.slot);
}

CloneContext::CloneContext() : previous_(active_) { active_ = this; }
CloneContext::~CloneContext() { active_ = previous_; }

Object::Object() : id_(ObjectRegistry::Instance().Reserve()) { ObjectRegistry::Instance().Bind(id_, this); }

Object::Object(const Object& other) {
    const ObjectId mapped = CloneContext::Remap(other.id_);
    id_ = (mapped == other.id_) ? ObjectRegistry::Instance().Reserve() : mapped;
    ObjectRegistry::Instance().Bind(id_, this);
}

Object::~Object() { ObjectRegistry::Instance().Release(id_); }

}  // namespace Engine
