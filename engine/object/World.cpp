/*
 * Runs the frame and the life of objects and components. Step advances the clock, loads pending
 * scenes, runs hooks, scheduled calls and routines, starts new components, makes the update passes
 * and last of all empties the destroy queue. Objects made in a build go live when it ends, which
 * wakes and enables their components; enabling enters them in sorted phase lists and queues their
 * start. Callbacks may change the tree at any point, so walks that make them use ids or handles
 * and look again after each call. Worlds nest, with the newest current.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace Engine {

// ---- phase lists ----

void World::PhaseList::Add(Component* c) {
    const Entry e{c->GetInstanceSerial(), c};
    // An insert would shift the entries under a running pass, so the component is parked and joins
    // from the next pass on.
    if (iterating > 0) {
        added.push_back(e);
        return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), e.order,
                               [](const Entry& a, std::uint64_t o) { return a.order < o; });
    entries.insert(it, e);
}

void World::PhaseList::Remove(Component* c) {
    const std::uint64_t order = c->GetInstanceSerial();
    // A component both enabled and disabled during one pass sits only in the parked list.
    std::erase_if(added, [order](const Entry& a) { return a.order == order; });
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& a, std::uint64_t o) { return a.order < o; });
    if (it == entries.end() || it->order != order) return;
    // Blanking the entry keeps its order key, so indices stay put and binary search still works
    // until Merge sweeps it out.
    if (iterating > 0) {
        it->component = nullptr;
        holes = true;
    } else {
        entries.erase(it);
    }
}

// The list keeps its length during a pass, and passes may nest: changes are merged once the
// outermost one ends.
template <class F>
void World::PhaseList::ForEach(F&& f) {
    ++iterating;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = entries[i].component) f(c);
    --iterating;
    if (iterating == 0) Merge();
}

void World::PhaseList::Merge() {
    // Holes go first, since a component removed and added again in one pass has both a hole and a
    // parked entry. With 3, 5, 9 and 5 re-added, the sweep leaves 3, 9 and the insert restores 3,
    // 5, 9.
    if (holes) {
        std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
        holes = false;
    }
    if (!added.empty()) {
        auto pending = std::move(added);
        added.clear();
        for (const Entry& e : pending) {
            auto it = std::lower_bound(entries.begin(), entries.end(), e.order,
                                       [](const Entry& a, std::uint64_t o) { return a.order < o; });
            entries.insert(it, e);
        }
    }
}

std::size_t World::PhaseList::Live() const {
    std::size_t n = added.size();
    for (const Entry& e : entries)
        if (e.component) ++n;
    return n;
}

// ---- world ----

void World::MakeCurrent(World* world) {
    current_ = world;
    // Clock, scheduler and routines are switched together with the world; without a world an empty
    // context is installed.
    TimeContext::Install(world ? TimeContext{&world->clock_, &world->scheduler_, &world->routines_} : TimeContext{});
}

// previous_ is taken before this world becomes current, which links the worlds into a stack.
World::World() : previous_(current_) {
    MakeCurrent(this);
    // make_unique could not reach the private constructor; World can, as a friend.
    scenes_.reset(new SceneManager());
    templateStore_ = std::make_unique<Scene>("Templates");
    templateStore_->isTemplateStore_ = true;
    templateStore_->loaded_ = false;
}

World::~World() {
    World* saved = current_;
    // Destroy callbacks reach their world through Current(), so this one must be current even when
    // another world was.
    MakeCurrent(this);
    shuttingDown_ = true;
    scenes_->UnloadAll();
    SceneManager::Unload(scenes_->PersistentScene());
    // Callbacks of the unloading may have queued more objects, and these still need the scheduler
    // and routines cleared below.
    ProcessDestroyQueue();
    routines_.Clear();
    scheduler_.Clear();
    resources_.templates_.clear();
    templateStore_.reset();
    scenes_.reset();
    while (!systems_.empty()) systems_.pop_back();
    hooks_.clear();
    // A world that goes out of turn (not the newest) must not stay the one a newer world
    // falls back to when that one goes.
    for (World* w = saved; w && w != this; w = w->previous_)
        if (w->previous_ == this) {
            // With A, B and C made in turn, deleting B links C to A. C stays current, and deleting
            // C later falls back to A instead of to freed memory.
            w->previous_ = previous_;
            break;
        }
    MakeCurrent((saved == this) ? previous_ : saved);
}

namespace {
// A world belongs to whoever made it and is never freed from here; one still running at a reset
// is a leak of the run before, worth a loud line.
const ProcessState::Registrar kResetWorld("world", [] {
    if (World::CurrentOrNull())
        Log::Error("A world is still running at a process reset; it is left to its owner");
});
}  // namespace

World& World::Current() {
    if (!current_) {
        Log::Error("No world is running: an engine call came before the world was made");
        std::abort();
    }
    return *current_;
}

int World::AddHook(Hook hook, std::function<void()> fn) {
    const int id = nextHookId_++;
    hooks_.push_back({id, hook, std::move(fn)});
    return id;
}

void World::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void World::RunHooks(Hook hook) {
    // Hooks may add or remove hooks, so ids are collected first and looked up one by one. One
    // removed meanwhile is skipped, and one added waits for the next run.
    std::vector<int> ids;
    for (const auto& h : hooks_)
        if (h.hook == hook) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        auto fn = it->fn;  // the hook may remove itself
        fn();
    }
}

void World::Step(float dt) {
    // While this is set, LoadScene queues its scene instead of swapping it in the middle of the
    // walks below.
    inFrame_ = true;
    clock_.Advance(dt);
    scenes_->ProcessPending();
    RunHooks(Hook::Input);
    RunHooks(Hook::Physics);
    scheduler_.Step(Scheduler::Phase::AfterPhysics);
    routines_.Step(RoutineRunner::Phase::AfterPhysics);
    // Runs before the update pass, so a component enabled earlier in this step gets Start before
    // its first Update.
    RunStarts();
    update_.ForEach([](Component* c) {
        // One enabled after RunStarts may already be in a list without having started; it waits
        // for the next step. The same test guards LateUpdate.
        if (c->started_ && c->enabledState_) c->Update();
    });
    scheduler_.Step(Scheduler::Phase::Main);
    routines_.Step(RoutineRunner::Phase::Main);
    RunHooks(Hook::Animation);
    lateUpdate_.ForEach([](Component* c) {
        if (c->started_ && c->enabledState_) c->LateUpdate();
    });
    RunHooks(Hook::PostLateUpdate);
    RunHooks(Hook::Render);
    routines_.Step(RoutineRunner::Phase::EndOfFrame);
    scheduler_.Step(Scheduler::Phase::EndOfFrame);
    RunHooks(Hook::EndOfFrame);
    // Comes last, so an object queued during the frame keeps its memory until the passes above are
    // over.
    ProcessDestroyQueue();
    inFrame_ = false;
}

std::size_t World::UpdateCount() const { return update_.Live(); }

// ---- lifecycle ----

void World::OnComponentAttached(Component& c) {
    GameObject& go = *c.owner_;
    // On an object that is not live or not active nothing is called yet; Activate wakes the
    // component later.
    if (!go.live_ || !go.activeInHierarchy()) return;
    // Set before the call, so an activation from inside Awake does not wake it a second time.
    c.awakened_ = true;
    c.Awake();
    // Awake may have disabled the component, queued it for destruction, switched its object off or
    // got it enabled already, so everything is tested again.
    if (c.enabled_ && !c.enabledState_ && !c.destroyQueued_ && go.activeInHierarchy()) EnableComponent(c);
}

namespace {

// Lifecycle steps run user code, and user code may reparent, add or destroy objects and
// components: every walk that calls out goes over a snapshot of handles taken before it starts,
// and skips what has died or moved away since.
template <class T>
std::vector<ObjectId> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<ObjectId> ids;
    ids.reserve(list.size());
    for (const auto& item : list) ids.push_back(item->GetId());
    return ids;
}

// The cast is unchecked: T must be the type whose ids were collected.
template <class T>
T* Live(ObjectId id) {
    return static_cast<T*>(ObjectRegistry::Instance().Resolve(id));
}

// A child from the snapshot that is still alive and still below parent.
GameObject* StillChildOf(ObjectId id, const GameObject& parent) {
    GameObject* child = Live<GameObject>(id);
    return child && child->parentObject() == &parent ? child : nullptr;
}

}  // namespace

// Wakes and enables an object's own components before going down to its children, so a parent's
// Awake and OnEnable come before theirs. Components already enabled are passed over, which lets
// ReconcileActive call this on a partly active tree.
void World::Activate(GameObject& go) {
    for (ObjectId id : Snapshot(go.components_)) {
        Component* c = Live<Component>(id);
        if (!c || c->owner_ != &go || c->destroyQueued_) continue;
        if (!c->awakened_) {
            c->awakened_ = true;
            c->Awake();
            // Awake may have switched the object off again; going on would enable components of an
            // inactive object.
            if (!go.activeInHierarchy()) return;
        }
        // The component may have been freed inside its own Awake, so the id is resolved again
        // before c is touched.
        if (Live<Component>(id) && c->enabled_ && !c->enabledState_ && !c->destroyQueued_) {
            EnableComponent(*c);
            if (!go.activeInHierarchy()) return;
        }
    }
    // Taken only now, so children added by the callbacks above are included.
    for (ObjectId id : Snapshot(go.children_)) {
        GameObject* child = StillChildOf(id, go);
        if (child && child->activeSelf_ && !child->destroyQueued_) Activate(*child);
        if (!go.activeInHierarchy()) return;
    }
}

// Goes by what is really enabled and does not skip objects queued for destruction, as DestroyNow
// depends on it for their OnDisable. awakened_ stays set, so a later activation enables without a
// second Awake.
void World::Deactivate(GameObject& go) {
    for (ObjectId id : Snapshot(go.components_)) {
        Component* c = Live<Component>(id);
        if (c && c->owner_ == &go && c->enabledState_) DisableComponent(*c);
    }
    for (ObjectId id : Snapshot(go.children_)) {
        GameObject* child = StillChildOf(id, go);
        // A child switched off by itself was handled when that happened.
        if (child && child->activeSelf_) Deactivate(*child);
    }
}

void World::EnableComponent(Component& c) {
    // State, lists and start queue are settled before OnEnable, so a callback that disables the
    // component at once finds something consistent to undo.
    c.enabledState_ = true;
    if (c.hasUpdate_) update_.Add(&c);
    if (c.hasLateUpdate_) lateUpdate_.Add(&c);
    // Start is owed once in a component's life, and startQueued_ keeps quick toggling from queuing
    // it twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(Ref<Component>(&c));
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    // Marked and unlisted before OnDisable, so the callback may enable the component again without
    // its new entries being removed afterwards.
    c.enabledState_ = false;
    if (c.hasUpdate_) update_.Remove(&c);
    if (c.hasLateUpdate_) lateUpdate_.Remove(&c);
    c.OnDisable();
}

void World::RunStarts() {
    // A Start may enable further components; they are queued anew and started in this same call,
    // before any update.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        for (const auto& ref : pendingStart_)
            if (Component* c = ref.Get()) batch.push_back(c);
        pendingStart_.clear();
        // Lower StartOrder first, then age. Serials 7, 9 and 4 with orders 0, -1 and 0 start as 9,
        // 4, 7.
        std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
            const int oa = a->StartOrder(), ob = b->StartOrder();
            if (oa != ob) return oa < ob;
            return a->GetInstanceSerial() < b->GetInstanceSerial();
        });
        // Sorting calls no Start, so raw pointers do there; from here on a Start may destroy later
        // members of the batch.
        std::vector<Ref<Component>> keep;
        for (Component* raw : batch) keep.emplace_back(raw);
        for (const auto& ref : keep) {
            Component* c = ref.Get();
            if (!c || c->started_) continue;
            c->startQueued_ = false;
            if (!c->enabledState_) continue;  // queued again when it is next enabled
            c->started_ = true;
            c->Start();
        }
    }
}

void World::SetObjectActive(GameObject& go, bool active) {
    // Read before the flag changes. Below an inactive parent the result is the same before and
    // after, so no callbacks follow.
    const bool was = go.activeInHierarchy();
    go.activeSelf_ = active;
    ApplyActiveChange(go, was);
}

void World::ApplyActiveChange(GameObject& go, bool wasActiveInHierarchy) {
    if (!go.live_ || go.destroyQueued_) return;
    const bool now = go.activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now)
        Activate(go);
    else
        Deactivate(go);
}

// Makes no before and after comparison: both walks skip components already in the wanted state, so
// calling it when nothing changed is harmless.
void World::ReconcileActive(GameObject& go) {
    if (!go.live_ || go.destroyQueued_) return;
    if (go.activeInHierarchy())
        Activate(go);
    else
        Deactivate(go);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    // enabled_ is the wish and enabledState_ what has been carried out. The wish is kept even when
    // the next test leaves, and Activate reads it later.
    c.enabled_ = enabled;
    GameObject& go = *c.owner_;
    if (!go.live_ || !go.activeInHierarchy() || c.destroyQueued_ || !c.awakened_) return;
    if (enabled && !c.enabledState_)
        EnableComponent(c);
    else if (!enabled && c.enabledState_)
        DisableComponent(c);
}

void World::QueueDestroy(GameObject& go) {
    if (go.destroyQueued_) return;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree is marked but only the top's id is queued. A child destroyed later in
        // the frame finds its mark and adds no second entry.
        g->destroyQueued_ = true;
        for (auto& c : g->children_) stack.push_back(c.get());
    }
    destroyQueue_.push_back(go.GetId());
}

void World::QueueDestroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyQueue_.push_back(c.GetId());
}

void World::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        // OnDestroy may queue more, so the batch is taken out first and the outer loop runs until
        // nothing new arrives.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = ObjectRegistry::Instance().Resolve(id);
            // An earlier entry may have taken this one with it, for example a component whose
            // object went first.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Goes from parent to children. A component that never woke gets no OnDestroy, and destroyed_
// keeps one reached by two walks from getting it twice.
void World::CallDestroyed(GameObject& go) {
    for (ObjectId id : Snapshot(go.components_)) {
        Component* c = Live<Component>(id);
        if (!c || c->owner_ != &go) continue;
        // Routines stop before OnDestroy.
        routines_.StopAllOf(id);
        if (c->awakened_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    for (ObjectId id : Snapshot(go.children_))
        if (GameObject* child = StillChildOf(id, go)) CallDestroyed(*child);
}

// Returns true when it had work to do and go still exists, so DestroyNow calls it again until a
// scan finds nothing left.
bool World::SettleDoomed(GameObject& go) {
    // Objects moved below go by the callbacks of the walks above have had neither their disable
    // nor their destroy steps; everything about to be freed gets both, and nothing freed is
    // left in a phase list.
    bool found = false;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty() && !found) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& c : g->components_)
            if (c->enabledState_ || (c->awakened_ && !c->destroyed_)) found = true;
        for (const auto& child : g->children_) stack.push_back(child.get());
    }
    if (!found) return false;
    const Ref<GameObject> self(&go);
    std::vector<GameObject*> all{&go};
    // The list grows as it is walked: each object appends its children until the subtree is
    // complete. No callback runs until the ids are collected.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const auto& child : all[i]->children_) {
            child->destroyQueued_ = true;
            all.push_back(child.get());
        }
    std::vector<ObjectId> ids;
    for (GameObject* g : all)
        for (const auto& c : g->components_) ids.push_back(c->GetId());
    // All disables come before the first destroy step.
    for (ObjectId id : ids)
        if (Component* c = Live<Component>(id); c && c->enabledState_) DisableComponent(*c);
    for (ObjectId id : ids) {
        Component* c = Live<Component>(id);
        if (!c) continue;
        routines_.StopAllOf(id);
        if (c->awakened_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    return static_cast<bool>(self);
}

void World::DestroyNow(GameObject& go) {
    // Any callback may destroy go itself through a nested call, so the handle is tested after each
    // stage before go is touched again.
    const Ref<GameObject> self(&go);
    // Everything below go now is doomed, also if a callback carries it elsewhere meanwhile.
    std::vector<ObjectId> doomed;
    {
        std::vector<GameObject*> stack;
        for (const auto& child : go.children_) stack.push_back(child.get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroyQueued_ = true;
            doomed.push_back(g->GetId());
            for (const auto& child : g->children_) stack.push_back(child.get());
        }
    }
    go.destroyQueued_ = true;
    // An object that is inactive has already had its disable steps.
    if (go.live_ && go.activeInHierarchy()) Deactivate(go);
    if (!self) return;
    CallDestroyed(go);
    if (!self) return;
    // Bounded: a callback that keeps moving new objects in is a fault of its own.
    for (int round = 0; round < 16 && SettleDoomed(go); ++round) {
    }
    if (!self) return;
    // Looked up only now, as a callback may have moved go to another parent or scene.
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &go) {
            // Ownership leaves the list first, so the list no longer holds the object while its
            // destructors run.
            auto owned = std::move(*it);
            list.erase(it);
            ReleasePhases(*owned);
            owned.reset();
            break;
        }
    // Ids of objects freed with go resolve to null; one that a callback moved elsewhere still
    // resolves and is destroyed where it is now.
    for (ObjectId id : doomed)
        if (GameObject* escaped = Live<GameObject>(id)) DestroyNow(*escaped);
}

void World::ReleasePhases(GameObject& go) {
    // Last line of defence: a component still listed for a phase would be called after free.
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (const auto& c : g->components_)
            if (c->enabledState_) {
                Log::Error("A component was freed while still enabled; it leaves the frame's phases", g->GetName());
                // OnDisable is not called here; the component just leaves the lists.
                c->enabledState_ = false;
                if (c->hasUpdate_) update_.Remove(c.get());
                if (c->hasLateUpdate_) lateUpdate_.Remove(c.get());
            }
        for (const auto& child : g->children_) stack.push_back(child.get());
    }
}

void World::DestroyComponentNow(Component& c) {
    // OnDisable or OnDestroy may free the component, hence the tests of the handle before each
    // further use.
    const Ref<Component> self(&c);
    if (c.enabledState_) DisableComponent(c);
    if (!self) return;
    routines_.StopAllOf(c.GetId());
    if (c.awakened_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    if (!self) return;
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // The component is freed when owned leaves scope, after the list has closed the gap.
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
}

// Builds nest: a scene builder that loads a resource opens a second build, and the template's root
// is collected there, not among the scene's.
void World::BeginBuild(Scene* target) { buildStack_.push_back({target, {}}); }

void World::MakeLive(GameObject& root) {
    if (!buildStack_.empty()) buildStack_.back().roots.emplace_back(&root);
}

void World::EndBuild() {
    if (buildStack_.empty()) return;
    Build build = std::move(buildStack_.back());
    // Popped before anything wakes, so a build opened by an Awake below is not nested in this one.
    buildStack_.pop_back();
    // Template objects stay not live, so none of their components wake.
    if (build.target->isTemplateStore_) return;
    std::vector<GameObject*> live;
    for (const auto& ref : build.roots) {
        GameObject* root = ref.Get();
        if (!root) continue;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Every root of the build goes live before the first Activate, so an Awake that
            // touches another root finds it live as well.
            g->live_ = true;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
        live.push_back(root);
    }
    // Waking one root may destroy another, so the second walk goes by handles.
    std::vector<Ref<GameObject>> refs(live.begin(), live.end());
    for (const auto& ref : refs)
        if (GameObject* root = ref.Get(); root && root->activeInHierarchy() && !root->destroyQueued_) Activate(*root);
}

// Returns the first match in tree order, scene by scene with the survivors last. Templates are not
// found, as their store is not among the loaded scenes.
GameObject* FindGameObject(const std::string& name) {
    for (Scene* scene : World::Current().scenes().LoadedScenes()) {
        std::vector<GameObject*> stack;
        auto roots = scene->GetRootGameObjects();
        // Pushed in reverse, so the stack yields the first root first: with roots A and B and a
        // child C of A, the order is A, C, B.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Skips everything below an inactive object too, since its children are not pushed.
            if (!g->activeInHierarchy()) continue;
            if (g->GetName() == name) return g;
            for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

}  // namespace Engine
