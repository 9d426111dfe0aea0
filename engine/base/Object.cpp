/*
 * Hands out ids, ties them to objects and tells watchers when an object dies. An Object reserves
 * and binds its id on construction and releases it on destruction, while a copy first asks the
 * active CloneContext for an id set aside for it. Slots are recycled but serials only grow, which
 * is how stale ids are recognised.
 */
#include "engine/base/Object.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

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
    // Resolves to null until Bind fills in the object.
    slots_[slot] = {nullptr, serial};
    return {slot, serial};
}

void ObjectRegistry::Bind(ObjectId id, Object* object) {
    if (id.slot < slots_.size() && slots_[id.slot].serial == id.serial) slots_[id.slot].object = object;
}

void ObjectRegistry::Release(ObjectId id) {
    // A stale id stops here; otherwise a second release would put the slot on the free list twice.
    if (id.slot >= slots_.size() || slots_[id.slot].serial != id.serial) return;
    slots_[id.slot] = {};
    free_.push_back(id.slot);
    if (watches_.empty()) return;
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    // Taken out first: a callback may watch or unwatch other ids.
    std::vector<Watch> watches = std::move(it->second);
    watches_.erase(it);
    for (Watch& w : watches)
        if (w.fn) w.fn();
}

std::uint64_t ObjectRegistry::WatchRelease(ObjectId id, ReleaseCallback fn) {
    // Refuses ids that are reserved but not yet bound, too.
    if (!Resolve(id)) return 0;
    const std::uint64_t token = nextToken_++;
    watches_[id].push_back({token, std::move(fn)});
    return token;
}

void ObjectRegistry::Unwatch(ObjectId id, std::uint64_t token) {
    auto it = watches_.find(id);
    if (it == watches_.end()) return;
    std::erase_if(it->second, [token](const Watch& w) { return w.token == token; });
    if (it->second.empty()) watches_.erase(it);
}

std::size_t ObjectRegistry::WatchCount() const {
    std::size_t n = 0;
    for (const auto& [id, list] : watches_) n += list.size();
    return n;
}

bool ObjectRegistry::Reset() {
    if (LiveCount() != 0) {
        Log::Error("Objects are still alive at a process reset; the registry keeps them: " +
                   std::to_string(LiveCount()));
        return false;
    }
    // nextSerial_ is deliberately left alone, since restarting it would let old ids match new
    // objects.
    slots_.clear();
    free_.clear();
    watches_.clear();
    return true;
}

namespace {
const ProcessState::Registrar kResetRegistry("object registry", [] { ObjectRegistry::Instance().Reset(); });
}  // namespace

// Contexts nest like a stack, so they must be destroyed in reverse order of creation.
CloneContext::CloneContext() : previous_(active_) { active_ = this; }
CloneContext::~CloneContext() { active_ = previous_; }

Object::Object() : id_(ObjectRegistry::Instance().Reserve()) { ObjectRegistry::Instance().Bind(id_, this); }

Object::Object(const Object& other) {
    const ObjectId mapped = CloneContext::Remap(other.id_);
    // Remap returns its argument when there is no mapping, so an unchanged id means a fresh one is
    // needed.
    id_ = (mapped == other.id_) ? ObjectRegistry::Instance().Reserve() : mapped;
    ObjectRegistry::Instance().Bind(id_, this);
}

// Derived parts are already destroyed when the watchers run, and the id no longer resolves.
Object::~Object() { ObjectRegistry::Instance().Release(id_); }

}  // namespace Engine
