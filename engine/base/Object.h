#pragma once
// Identity of everything the engine owns (objects and components). Each lives in a slot of
// one process-wide registry; an id is (slot, serial) and serials are never reused, so an id
// of something destroyed never resolves again, not even in a later world.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Object;

struct ObjectId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;  // 0 = no object
    constexpr bool IsValid() const { return serial != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
    std::size_t operator()(const ObjectId& id) const noexcept { return std::hash<std::uint64_t>()(id.serial); }
};

class ObjectRegistry {
public:
    using ReleaseCallback = std::function<void()>;

    static ObjectRegistry& Instance();

    ObjectId Reserve();
    void Bind(ObjectId id, Object* object);
    // Frees the slot, then calls what watches the id (once each).
    void Release(ObjectId id);

    // Calls fn once when id is released (its object destroyed); nothing is called for an id that
    // no longer resolves (0 comes back). The returned token ends the watch early.
    std::uint64_t WatchRelease(ObjectId id, ReleaseCallback fn);
    void Unwatch(ObjectId id, std::uint64_t token);
    std::size_t WatchCount() const;

    // Forgets every slot and watch when nothing is alive (serials keep growing, so an id from
    // before never resolves again); with live objects left it logs them and changes nothing.
    // Returns whether it reset.
    bool Reset();
    Object* Resolve(ObjectId id) const {
        if (id.serial == 0 || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.serial == id.serial ? s.object : nullptr;
    }
    std::size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint64_t serial = 0;
    };
    struct Watch {
        std::uint64_t token;
        ReleaseCallback fn;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<ObjectId, std::vector<Watch>, ObjectIdHash> watches_;
    std::uint64_t nextToken_ = 1;
};

// While a copy of an object tree is made, ids of the source map to ids reserved for the copy,
// so handles copied along point into the copy; handles to anything outside stay as they are.
class CloneContext {
public:
    static CloneContext* Active() { return active_; }
    static ObjectId Remap(ObjectId id) {
        if (!active_ || !id.IsValid()) return id;
        auto it = active_->map_.find(id);
        return it == active_->map_.end() ? id : it->second;
    }

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(ObjectId from, ObjectId to) { map_[from] = to; }
    bool Has(ObjectId from) const { return map_.count(from) != 0; }

private:
    static inline CloneContext* active_ = nullptr;
    CloneContext* previous_ = nullptr;
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> map_;
};

// Base of objects and components. Copying one (only done while cloning a tree) gives the copy
// the id reserved for it, or a fresh id.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }
    std::uint64_t GetInstanceSerial() const { return id_.serial; }

    // Name of the object (a component answers with its object's name).
    virtual const std::string& GetName() const = 0;

protected:
    Object();
    Object(const Object& other);

private:
    ObjectId id_;
};

}  // namespace Engine
