/*
 * Keeps enabled colliders in a slot table, caches their world shapes in a uniform grid, and
 * answers overlap queries and trigger events from that cache. A query runs Sync to refresh stale
 * shapes, Gather to pick candidates from the grid, then Accepts and an exact shape test. Step uses
 * the same path to find touching pairs, compares them with the sorted active_ list of the previous
 * pass, and sends Enter, Stay and Exit. Slots are reused, so order and pair identity rest on seq
 * instead. Callbacks run after active_ is updated, because they may register or unregister
 * colliders.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/object/World.h"

namespace Engine {
namespace {

// A collider wider than this many cells (a background, a whole-room area) is cheaper to
// test on every query than to keep in hundreds of cells.
constexpr long long kMaxCellsPerCollider = 64;
// Cell numbers are clamped to plus or minus 2^30 so a far-off coordinate still converts to int
// without overflow.
constexpr double kCellLimit = 1 << 30;

// Packs both cell numbers into one key. Going through uint32 first stops a negative cy from
// sign-extending over the cx half: (-1, 2) becomes 0xFFFFFFFF00000002.
std::uint64_t CellKey(int cx, int cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

// An object counts as doomed when it or an ancestor is being destroyed, hence the walk up the
// parents.
bool Doomed(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        if (g->IsDestroying()) return true;
    return false;
}

// Zero is allowed, which makes the circle a point; NaN and infinity fail isfinite.
bool ValidRadius(float r) { return std::isfinite(r) && r >= 0; }
bool ValidPoint(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Physics2D::Physics2D() : world_(&World::Current()) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    hookId_ = world_->AddHook(World::Hook::Physics, [this] { Step(); });
}

Physics2D::~Physics2D() { world_->RemoveHook(hookId_); }

Physics2D& Physics2D::Current() { return World::Current().GetSystem<Physics2D>(); }

// ---- registry ----

Collider2D* Physics2D::Resolve(const Entry& e) const {
    // The downcast holds because entry ids are taken from Collider2D objects in Register. The
    // result is null once the object has been freed, so callers check it.
    return static_cast<Collider2D*>(ObjectRegistry::Instance().Resolve(e.id));
}

void Physics2D::Register(Collider2D& c) {
    // Registering twice is a no-op; a second entry would report the collider twice.
    if (bySerial_.count(c.GetInstanceSerial())) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // The two listener arrays run parallel to entries_ and must grow with it.
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
        listenerStamp_.push_back(0);
        listenerValue_.push_back(0);
    }
    Entry& e = entries_[slot];
    e.id = c.GetId();
    // A fresh seq even for a reused slot keeps enable order right and stops old pairs from
    // matching the new owner.
    e.seq = nextSeq_++;
    // Starting as finite lets Rebuild log a shape that is bad from the outset.
    e.finite = true;
    e.inLarge = false;
    e.cx0 = e.cy0 = 0;
    // An empty cell range, needed before Rebuild because that starts with Unbin, which walks this
    // range.
    e.cx1 = e.cy1 = -1;
    e.worldVersion = 0;
    // Stamp 0 is not used by a running step, so the slot's previous owner leaves no cached
    // listener answer behind.
    listenerStamp_[slot] = 0;
    bySerial_[c.GetInstanceSerial()] = slot;
    Rebuild(slot, c);
}

void Physics2D::Unregister(Collider2D& c) {
    auto it = bySerial_.find(c.GetInstanceSerial());
    if (it == bySerial_.end()) return;
    // Copied first, since DropSlot sets the entry's seq to 0 and the pairs are looked up by it.
    const std::uint64_t seq = entries_[it->second].seq;
    DropSlot(it->second);
    std::vector<Pair> ended;
    // The pairs leave active_ before anyone is told, so a callback that re-enters here finds them
    // gone and no second exit is sent. The local list also survives changes to active_.
    DropPairsOf(seq, &ended);
    // Both sides hear the exit now, while the leaving collider still exists to be named.
    for (const Pair& p : ended) {
        Notify(Event::Exit, p.a, p.b);
        Notify(Event::Exit, p.b, p.a);
    }
}

// Frees a slot for reuse. Unbin needs the stored cell range and the map erase needs e.id, so both
// come before the entry is cleared.
void Physics2D::DropSlot(std::uint32_t slot) {
    Entry& e = entries_[slot];
    Unbin(slot);
    bySerial_.erase(e.id.serial);
    e.seq = 0;
    e.id = {};
    e.shape.Clear();
    freeSlots_.push_back(slot);
}

void Physics2D::DropPairsOf(std::uint64_t seq, std::vector<Pair>* removed) {
    // erase_if keeps the remaining order, so active_ stays sorted for the merge in Step and the
    // binary search in Dispatch.
    std::erase_if(active_, [&](const Pair& p) {
        if (p.seqA != seq && p.seqB != seq) return false;
        if (removed) removed->push_back(p);
        return true;
    });
}

// ---- cached shapes ----

void Physics2D::Sync() {
    // Two global counters make the idle case cheap: if neither has changed since the last sync,
    // the loop over the slots is skipped. Register builds its own shape and does not depend on
    // this.
    const std::uint64_t moves = Transform::ChangeCount(), shapes = Collider2D::ShapeChangeCount();
    if (moves == syncedMoves_ && shapes == syncedShapes_) return;
    syncedMoves_ = moves;
    syncedShapes_ = shapes;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& e = entries_[slot];
        if (e.seq == 0) continue;
        Collider2D* c = Resolve(e);
        if (!c) {
            // Freed without being disabled first: nothing left to tell, just forget it.
            const std::uint64_t seq = e.seq;
            DropSlot(slot);
            DropPairsOf(seq, nullptr);
            continue;
        }
        Refresh(slot, *c);
    }
}

void Physics2D::Refresh(std::uint32_t slot, Collider2D& c) {
    const Entry& e = entries_[slot];
    // Either version differing is enough: one covers movement of the object, the other edits to
    // the local shape.
    if (e.shapeVersion != c.shapeVersion() || e.worldVersion != c.gameObject().transform().worldVersion())
        Rebuild(slot, c);
}

void Physics2D::Rebuild(std::uint32_t slot, Collider2D& c) {
    // Leave the old cells first, while the stored range still describes them.
    Unbin(slot);
    Entry& e = entries_[slot];
    e.shapeVersion = c.shapeVersion();
    c.ComputeWorldShape(e.shape);
    e.worldVersion = c.gameObject().transform().worldVersion();
    const bool finite = e.shape.Finite();
    // Logged on the change from finite to not finite, so a transform that stays bad does not log
    // again at each rebuild.
    if (!finite && e.finite)
        Log::Error("Physics2D: collider's world shape is not finite (a bad transform?); queries skip it",
                   c.GetName());
    e.finite = finite;
    // Shapes that are empty or not finite stay out of the grid, with the empty range Unbin left
    // them.
    if (finite && !e.shape.empty) Bin(slot);
}

void Physics2D::Bin(std::uint32_t slot) {
    Entry& e = entries_[slot];
    auto cell = [this](float v) {
        // floor, not truncation, keeps cells equally wide across zero: with an edge of 2, x = -0.5
        // is in cell -1 and x = 3 in cell 1.
        return static_cast<int>(std::clamp(std::floor(static_cast<double>(v) / cellSize_), -kCellLimit, kCellLimit));
    };
    e.cx0 = cell(e.shape.min.x);
    e.cy0 = cell(e.shape.min.y);
    e.cx1 = cell(e.shape.max.x);
    e.cy1 = cell(e.shape.max.y);
    // Counted in long long because clamped ranges can span about 2^31 cells a side. A box of 8 by
    // 8 cells gives 64 and is still binned; 9 by 8 gives 72 and goes to large_.
    const long long count = (static_cast<long long>(e.cx1) - e.cx0 + 1) * (static_cast<long long>(e.cy1) - e.cy0 + 1);
    if (count > kMaxCellsPerCollider) {
        e.inLarge = true;
        large_.push_back(slot);
        return;
    }
    for (int cx = e.cx0; cx <= e.cx1; ++cx)
        for (int cy = e.cy0; cy <= e.cy1; ++cy) cells_[CellKey(cx, cy)].push_back(slot);
}

// Undoes Bin by the stored range rather than the current shape, and does nothing for an entry that
// is not binned.
void Physics2D::Unbin(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.inLarge) {
        std::erase(large_, slot);
        e.inLarge = false;
    } else {
        for (int cx = e.cx0; cx <= e.cx1; ++cx)
            for (int cy = e.cy0; cy <= e.cy1; ++cy) {
                auto it = cells_.find(CellKey(cx, cy));
                if (it == cells_.end()) continue;
                std::erase(it->second, slot);
                // Emptied cells are removed so that cells_.size() counts occupied cells, which
                // Gather relies on to choose its walk.
                if (it->second.empty()) cells_.erase(it);
            }
    }
    // Back to the empty range, so a second Unbin finds nothing to do.
    e.cx0 = e.cy0 = 0;
    e.cx1 = e.cy1 = -1;
}

void Physics2D::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        Log::Error("Physics2D::SetCellSize: the size must be a finite number > 0");
        return;
    }
    // Entries leave the grid by their old ranges before Bin overwrites those with ranges for the
    // new size. The world shapes do not depend on the cell size and are kept.
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].seq != 0) Unbin(slot);
    cellSize_ = size;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.seq != 0 && e.finite && !e.shape.empty) Bin(slot);
    }
}

// Collects candidates by cell, not by exact box, so callers still need their own shape test. The
// caller must have synced first, or the cells may be out of date.
void Physics2D::Gather(Vec2 mn, Vec2 mx, std::vector<std::uint32_t>& out) {
    out.clear();
    // A new stamp per call marks slots already taken, since one collider can sit in several
    // visited cells. When the counter wraps to 0, old marks are cleared so none can match by
    // chance.
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    auto take = [&](std::uint32_t slot) {
        Entry& e = entries_[slot];
        if (e.stamp == stamp_) return;
        e.stamp = stamp_;
        out.push_back(slot);
    };
    auto cell = [this](float v) {
        return static_cast<int>(std::clamp(std::floor(static_cast<double>(v) / cellSize_), -kCellLimit, kCellLimit));
    };
    const int cx0 = cell(mn.x), cy0 = cell(mn.y), cx1 = cell(mx.x), cy1 = cell(mx.y);
    const long long span = (static_cast<long long>(cx1) - cx0 + 1) * (static_cast<long long>(cy1) - cy0 + 1);
    // Visits whichever is smaller: a box of 100 by 100 cells over 50 occupied ones walks the 50
    // instead of doing 10000 lookups.
    if (span > static_cast<long long>(cells_.size())) {
        // A query box bigger than the occupied grid: walk what is there instead.
        for (const auto& [key, slots] : cells_) {
            // Casting back through uint32 restores the sign lost in CellKey.
            const int cx = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
            const int cy = static_cast<int>(static_cast<std::uint32_t>(key & 0xffffffffu));
            if (cx < cx0 || cx > cx1 || cy < cy0 || cy > cy1) continue;
            for (std::uint32_t slot : slots) take(slot);
        }
    } else {
        for (int cx = cx0; cx <= cx1; ++cx)
            for (int cy = cy0; cy <= cy1; ++cy) {
                auto it = cells_.find(CellKey(cx, cy));
                if (it == cells_.end()) continue;
                for (std::uint32_t slot : it->second) take(slot);
            }
    }
    // Oversized colliders are in no cell, so they are candidates whatever the box.
    for (std::uint32_t slot : large_) take(slot);
    // Cell order and slot numbers say nothing about age, so sorting by seq gives the promised
    // enable order.
    std::sort(out.begin(), out.end(),
              [this](std::uint32_t a, std::uint32_t b) { return entries_[a].seq < entries_[b].seq; });
}

bool Physics2D::Accepts(const Entry& e, const Collider2D& c, int layerMask) const {
    return e.finite && !e.shape.empty && c.isActiveAndEnabled() && PhysicsLayers::InMask(c.gameObject().layer(), layerMask);
}

// ---- queries ----

int Physics2D::OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    return Current().CircleQuery(point, radius, results, layerMask);
}

int Physics2D::OverlapCircle(Vec2 point, float radius, std::array<Collider2D*, kMaxCircleResults>& results,
                             int layerMask) {
    return Current().CircleQuery(point, radius, std::span<Collider2D*>(results), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& caster, int layerMask, bool includeTriggers) {
    return Current().ColliderQuery(caster, layerMask, includeTriggers);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    Collider2D* first = nullptr;
    Current().CollectPoint(point, layerMask, nullptr, &first);
    return first;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> all;
    Current().CollectPoint(point, layerMask, &all, nullptr);
    return all;
}

int Physics2D::CircleQuery(Vec2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    if (!ValidPoint(point) || !ValidRadius(radius)) {
        Log::Error("Physics2D::OverlapCircle: the point must be finite and the radius a finite number >= 0");
        return 0;
    }
    Sync();
    // The square around the circle; corners it adds are ruled out by the exact test below.
    Gather(point - Vec2{radius, radius}, point + Vec2{radius, radius}, scratch_);
    lastCandidates_ = scratch_.size();
    std::size_t count = 0;
    for (std::uint32_t slot : scratch_) {
        // Checked before writing, so a full or zero-length span ends the search without
        // overrunning it.
        if (count == results.size()) break;
        const Entry& e = entries_[slot];
        Collider2D* c = Resolve(e);
        if (!c || !Accepts(e, *c, layerMask)) continue;
        if (e.shape.OverlapsCircle(point, radius)) results[count++] = c;
    }
    return static_cast<int>(count);
}

// Serves both point queries: callers pass either first, which stops at the earliest hit, or all. A
// bad point leaves the outputs untouched, so they see null or an empty list.
void Physics2D::CollectPoint(Vec2 point, int layerMask, std::vector<Collider2D*>* all, Collider2D** first) {
    if (!ValidPoint(point)) {
        Log::Error("Physics2D::OverlapPoint: the point is not finite");
        return;
    }
    Sync();
    Gather(point, point, scratch_);
    lastCandidates_ = scratch_.size();
    for (std::uint32_t slot : scratch_) {
        const Entry& e = entries_[slot];
        Collider2D* c = Resolve(e);
        if (!c || !Accepts(e, *c, layerMask) || !e.shape.ContainsPoint(point)) continue;
        if (first) {
            *first = c;
            return;
        }
        all->push_back(c);
    }
}

std::vector<Collider2D*> Physics2D::ColliderQuery(const Collider2D& caster, int layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    Sync();
    ColliderShape own;
    const ColliderShape* shape = &own;
    const auto it = bySerial_.find(caster.GetInstanceSerial());
    // A registered caster reuses the shape Sync has just refreshed. The pointer into entries_
    // holds because nothing below adds an entry.
    if (it != bySerial_.end())
        shape = &entries_[it->second].shape;
    else
        caster.ComputeWorldShape(own);  // a disabled caster may still ask
    if (shape->empty) return out;
    if (!shape->Finite()) {
        Log::Error("Physics2D::OverlapCollider: the caster's world shape is not finite", caster.GetName());
        return out;
    }
    Gather(shape->min, shape->max, scratch_);
    lastCandidates_ = scratch_.size();
    for (std::uint32_t slot : scratch_) {
        const Entry& e = entries_[slot];
        Collider2D* c = Resolve(e);
        if (!c || c == &caster || !Accepts(e, *c, layerMask)) continue;
        if (!includeTriggers && c->isTrigger()) continue;
        if (shape->Overlaps(e.shape)) out.push_back(c);
    }
    return out;
}

// ---- triggers ----

bool Physics2D::HasListener(std::uint32_t slot, Collider2D& c) {
    // The component lookup is done at most once per slot and step; the stamp tells whether the
    // stored answer belongs to this step.
    if (listenerStamp_[slot] != stepStamp_) {
        listenerStamp_[slot] = stepStamp_;
        listenerValue_[slot] = c.gameObject().GetComponent<ITriggerListener2D>() != nullptr;
    }
    return listenerValue_[slot] != 0;
}

void Physics2D::Step() {
    if (bySerial_.empty() && active_.empty()) return;
    Sync();
    // On wrap-around the stamps are zeroed, as in Gather, so answers from long ago are not taken
    // as current.
    if (++stepStamp_ == 0) {
        std::fill(listenerStamp_.begin(), listenerStamp_.end(), 0);
        stepStamp_ = 1;
    }

    std::vector<Pair> now;
    std::vector<std::uint32_t> near;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        const Entry& e = entries_[slot];
        if (e.seq == 0) continue;
        Collider2D* c = Resolve(e);
        // Searches start from triggers, so a pair has at least one trigger in it.
        if (!c || !c->isTrigger() || !Accepts(e, *c, kAllLayers)) continue;
        Gather(e.shape.min, e.shape.max, near);
        for (std::uint32_t o : near) {
            if (o == slot) continue;
            const Entry& oe = entries_[o];
            Collider2D* oc = Resolve(oe);
            if (!oc || !Accepts(oe, *oc, kAllLayers)) continue;
            if (&oc->gameObject() == &c->gameObject()) continue;   // an object does not trigger itself
            // Two triggers with seq 3 and 7 are recorded from 3 and skipped from 7. A plain
            // collider with a lower seq is not skipped, as it starts no search of its own.
            if (oc->isTrigger() && oe.seq < e.seq) continue;       // found from its side already
            // Pairs nobody listens to are dropped before the exact test and are not tracked.
            if (!HasListener(slot, *c) && !HasListener(o, *oc)) continue;
            if (!e.shape.Overlaps(oe.shape)) continue;
            // Lower seq first gives a pair the same form whichever side found it, so it can be
            // compared between steps.
            if (e.seq < oe.seq)
                now.push_back({e.seq, oe.seq, e.id, oe.id});
            else
                now.push_back({oe.seq, e.seq, oe.id, e.id});
        }
    }
    std::sort(now.begin(), now.end());

    std::vector<std::pair<Event, Pair>> events;
    std::size_t i = 0, j = 0;
    // Merges two sorted lists. With active_ (1,2), (3,4) and now (1,2), (2,5) the result is Stay
    // (1,2), Enter (2,5), Exit (3,4).
    while (i < active_.size() || j < now.size()) {
        if (j == now.size() || (i < active_.size() && active_[i] < now[j])) {
            events.emplace_back(Event::Exit, active_[i++]);
        } else if (i == active_.size() || now[j] < active_[i]) {
            events.emplace_back(Event::Enter, now[j++]);
        } else {
            events.emplace_back(Event::Stay, now[j++]);
            ++i;
        }
    }
    // Must come before dispatch: Unregister edits active_ during callbacks, and Dispatch checks
    // it. The events list is a separate copy and stays valid.
    active_ = std::move(now);
    // Callbacks may enable, disable or destroy anything; each event re-checks what is left.
    for (const auto& [event, pair] : events) Dispatch(event, pair);
}

void Physics2D::Dispatch(Event event, const Pair& pair) {
    auto stillTouching = [&] {
        auto it = std::lower_bound(active_.begin(), active_.end(), pair);
        return it != active_.end() && it->SameAs(pair);
    };
    // Exit pairs have already left active_, so they skip this check.
    if (event != Event::Exit && !stillTouching()) return;  // ended (and told) by a callback
    Notify(event, pair.a, pair.b);
    // Asked again because the first side's callback may have ended the pair, and the second side
    // would then get Enter or Stay after its Exit.
    if (event != Event::Exit && !stillTouching()) return;
    Notify(event, pair.b, pair.a);
}

// Takes ids rather than pointers since a callback can free either collider. A doomed receiver
// hears nothing, while a doomed other is still reported as long as it exists.
void Physics2D::Notify(Event event, ObjectId selfId, ObjectId otherId) {
    auto resolve = [](ObjectId id) { return static_cast<Collider2D*>(ObjectRegistry::Instance().Resolve(id)); };
    Collider2D* self = resolve(selfId);
    if (!self || !resolve(otherId) || Doomed(self->gameObject())) return;
    // The listeners are gathered before the first call, because callbacks may add or remove
    // components on this object.
    std::vector<Ref<Component>> listeners;
    for (ITriggerListener2D* l : self->gameObject().GetComponents<ITriggerListener2D>())
        listeners.emplace_back(dynamic_cast<Component*>(l));
    for (const Ref<Component>& ref : listeners) {
        Component* component = ref.Get();
        if (!component) continue;
        // Looked up again for each listener, as the one before may have freed either side.
        Collider2D* other = resolve(otherId);
        self = resolve(selfId);
        if (!other || !self || Doomed(component->gameObject())) return;
        auto* listener = dynamic_cast<ITriggerListener2D*>(component);
        switch (event) {
            case Event::Enter: listener->OnTriggerEnter2D(*other); break;
            case Event::Stay: listener->OnTriggerStay2D(*other); break;
            case Event::Exit: listener->OnTriggerExit2D(*other); break;
        }
    }
}

}  // namespace Engine
