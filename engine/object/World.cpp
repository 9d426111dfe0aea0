#include "engine/object/World.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Engine {

// ---- phase lists ----

void World::PhaseList::Add(Component* c) {
    const Entry e{c->GetInstanceSerial(), c};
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
    std::erase_if(added, [order](const Entry& a) { return a.order == order; });
    auto it = std::lower_bound(entries.begin(), entries.end(), order,
                               [](const Entry& a, std::uint64_t o) { return a.order < o; });
    if (it == entries.end() || it->order != order) return;
    if (iterating > 0) {
        it->component = nullptr;
        holes = true;
    } else {
        entries.erase(it);
    }
}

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

World::World() : previous_(current_) {
    current_ = this;
    scenes_.reset(new SceneManager());
    templateStore_ = std::make_unique<Scene>("Templates");
    templateStore_->isTemplateStore_ = true;
    templateStore_->loaded_ = false;
}

World::~World() {
    World* saved = current_;
    current_ = this;
    shuttingDown_ = true;
    scenes_->UnloadAll();
    Scene& persistent = scenes_->PersistentScene();
    while (!persistent.roots_.empty()) DestroyNow(*persistent.roots_.back());
    ProcessDestroyQueue();
    routines_.Clear();
    scheduler_.Clear();
    resources_.templates_.clear();
    templateStore_.reset();
    scenes_.reset();
    while (!systems_.empty()) systems_.pop_back();
    hooks_.clear();
    current_ = (saved == this) ? previous_ : saved;
}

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
    inFrame_ = true;
    clock_.Advance(dt);
    scenes_->ProcessPending();
    RunHooks(Hook::Input);
    RunHooks(Hook::Physics);
    scheduler_.Step(Scheduler::Phase::AfterPhysics);
    routines_.Step(RoutineRunner::Phase::AfterPhysics);
    RunStarts();
    update_.ForEach([](Component* c) {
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
    ProcessDestroyQueue();
    inFrame_ = false;
}

std::size_t World::UpdateCount() const { return update_.Live(); }

// ---- lifecycle ----

void World::OnComponentAttached(Component& c) {
    GameObject& go = *c.owner_;
    if (!go.live_ || !go.activeInHierarchy()) return;
    c.awakened_ = true;
    c.Awake();
    if (c.enabled_ && !c.enabledState_ && !c.destroyQueued_ && go.activeInHierarchy()) EnableComponent(c);
}

void World::Activate(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyQueued_) continue;
        if (!c->awakened_) {
            c->awakened_ = true;
            c->Awake();
            if (!go.activeInHierarchy()) return;
        }
        if (c->enabled_ && !c->enabledState_ && !c->destroyQueued_) {
            EnableComponent(*c);
            if (!go.activeInHierarchy()) return;
        }
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        GameObject* child = go.children_[i].get();
        if (child->activeSelf_ && !child->destroyQueued_) Activate(*child);
        if (!go.activeInHierarchy()) return;
    }
}

void World::Deactivate(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->enabledState_) DisableComponent(*c);
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) {
        GameObject* child = go.children_[i].get();
        if (child->activeSelf_) Deactivate(*child);
    }
}

void World::EnableComponent(Component& c) {
    c.enabledState_ = true;
    if (c.hasUpdate_) update_.Add(&c);
    if (c.hasLateUpdate_) lateUpdate_.Add(&c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(Ref<Component>(&c));
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    c.enabledState_ = false;
    if (c.hasUpdate_) update_.Remove(&c);
    if (c.hasLateUpdate_) lateUpdate_.Remove(&c);
    c.OnDisable();
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        for (const auto& ref : pendingStart_)
            if (Component* c = ref.Get()) batch.push_back(c);
        pendingStart_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
            const int oa = a->StartOrder(), ob = b->StartOrder();
            if (oa != ob) return oa < ob;
            return a->GetInstanceSerial() < b->GetInstanceSerial();
        });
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

void World::SetComponentEnabled(Component& c, bool enabled) {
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
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = ObjectRegistry::Instance().Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

void World::CallDestroyed(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        routines_.StopAllOf(c->GetId());
        if (c->awakened_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < go.children_.size(); ++i) CallDestroyed(*go.children_[i]);
}

void World::DestroyNow(GameObject& go) {
    const Ref<GameObject> self(&go);
    go.destroyQueued_ = true;
    if (go.live_ && go.activeInHierarchy()) Deactivate(go);
    if (!self) return;
    CallDestroyed(go);
    if (!self) return;
    auto& list = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &go) {
            auto owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
}

void World::DestroyComponentNow(Component& c) {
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
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
}

void World::BeginBuild(Scene* target) { buildStack_.push_back({target, {}}); }

void World::MakeLive(GameObject& root) {
    if (!buildStack_.empty()) buildStack_.back().roots.emplace_back(&root);
}

void World::EndBuild() {
    if (buildStack_.empty()) return;
    Build build = std::move(buildStack_.back());
    buildStack_.pop_back();
    if (build.target->isTemplateStore_) return;
    std::vector<GameObject*> live;
    for (const auto& ref : build.roots) {
        GameObject* root = ref.Get();
        if (!root) continue;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->live_ = true;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
        live.push_back(root);
    }
    std::vector<Ref<GameObject>> refs(live.begin(), live.end());
    for (const auto& ref : refs)
        if (GameObject* root = ref.Get(); root && root->activeInHierarchy() && !root->destroyQueued_) Activate(*root);
}

GameObject* FindGameObject(const std::string& name) {
    for (Scene* scene : World::Current().scenes().LoadedScenes()) {
        std::vector<GameObject*> stack;
        auto roots = scene->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (g->GetName() == name) return g;
            for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

}  // namespace Engine
