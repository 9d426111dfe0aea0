#pragma once
// Per-world collider registry and the 2D queries over it, plus trigger callbacks once a
// frame. Colliders are held by id and their world shapes cached in a uniform grid; every
// query first compares each cached shape's versions (its transform's world version and its own
// shape version: no trig, no allocation when nothing moved) so results always follow the
// current placement of objects.
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace Engine {

class Transform;
class World;

class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = -1;
    static constexpr std::size_t kMaxCircleResults = 256;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The current world's system.
    static Physics2D& Current();

    // Colliders that are enabled, on an active object, in the mask and touching the circle,
    // triggers included, in the order they were enabled; writes at most results.size() and
    // returns how many it wrote. An object passed to Destroy is still found until it is freed
    // at the end of the frame.
    static int OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results,
                             int layerMask = kDefaultRaycastLayers);
    static int OverlapCircle(Vec2 point, float radius, std::array<Collider2D*, kMaxCircleResults>& results,
                             int layerMask = kDefaultRaycastLayers);
    // Everything touching caster (not caster itself), in enable order.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& caster, int layerMask = kDefaultRaycastLayers,
                                                    bool includeTriggers = true);
    // The first collider (in enable order) containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kDefaultRaycastLayers);

    // Trigger pass (run by the world's physics hook each frame).
    void Step();

    // Grid cell edge in world units; colliders spanning too many cells go to a list every
    // query visits.
    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }

    std::size_t registeredCount() const { return bySerial_.size(); }
    // Colliders the last query tested in detail (what the grid let through).
    std::size_t lastCandidateCount() const { return lastCandidates_; }

private:
    friend class Collider2D;

    struct Entry {
        ObjectId id;
        std::uint64_t seq = 0;  // registration order; 0 for a free slot
        ColliderShape shape;
        std::uint64_t worldVersion = 0;  // of the object's transform when the shape was built
        std::uint32_t shapeVersion = 0;
        bool finite = true;
        bool inLarge = false;
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells covered (empty range when none)
        std::uint32_t stamp = 0;
    };
    struct Pair {
        std::uint64_t seqA, seqB;  // seqA < seqB
        ObjectId a, b;
        bool operator<(const Pair& o) const { return seqA != o.seqA ? seqA < o.seqA : seqB < o.seqB; }
        bool SameAs(const Pair& o) const { return seqA == o.seqA && seqB == o.seqB; }
    };
    enum class Event { Enter, Stay, Exit };

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);

    Collider2D* Resolve(const Entry& e) const;
    void Sync();
    void Refresh(std::uint32_t slot, Collider2D& c);  // rebuilds only what moved or changed
    void Rebuild(std::uint32_t slot, Collider2D& c);
    void Bin(std::uint32_t slot);
    void Unbin(std::uint32_t slot);
    void DropSlot(std::uint32_t slot);
    void DropPairsOf(std::uint64_t seq, std::vector<Pair>* removed);
    // Slots whose boxes may touch [mn, mx], once each, in enable order.
    void Gather(Vec2 mn, Vec2 mx, std::vector<std::uint32_t>& out);
    bool Accepts(const Entry& e, const Collider2D& c, int layerMask) const;
    void CollectPoint(Vec2 point, int layerMask, std::vector<Collider2D*>* all, Collider2D** first);

    int CircleQuery(Vec2 point, float radius, std::span<Collider2D*> results, int layerMask);
    std::vector<Collider2D*> ColliderQuery(const Collider2D& caster, int layerMask, bool includeTriggers);
    bool HasListener(std::uint32_t slot, Collider2D& c);
    void Dispatch(Event event, const Pair& pair);
    void Notify(Event event, ObjectId self, ObjectId other);

    World* world_ = nullptr;
    int hookId_ = 0;
    float cellSize_ = 2.0f;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::uint64_t, std::uint32_t> bySerial_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;
    std::uint64_t nextSeq_ = 1;
    // What Sync last saw of the world: while nothing moved and no shape changed, every cached
    // shape is current and a query need not look at each collider.
    std::uint64_t syncedMoves_ = ~0ull, syncedShapes_ = ~0ull;
    std::uint32_t stamp_ = 0;
    std::size_t lastCandidates_ = 0;
    std::vector<std::uint32_t> scratch_;
    std::vector<Pair> active_;  // trigger pairs touching since the last pass, sorted
    std::vector<std::uint32_t> listenerStamp_;
    std::vector<std::int8_t> listenerValue_;
    std::uint32_t stepStamp_ = 0;
};

}  // namespace Engine
