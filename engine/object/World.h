#pragma once
// The running game: objects and their lifecycle, scenes, templates, the clock, the scheduler,
// routines and tweens, and the frame loop that steps them in a fixed order:
//   scene loads, input, physics, start + update, scheduler + routines + tweens, late update,
//   render, end-of-frame calls, destruction.
// One world is current at a time (tests make a fresh one per case); while it is, its clock,
// scheduler and routine runner are the time layer's current ones.
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/time/Routine.h"
#include "engine/object/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/time/TimeContext.h"

namespace Engine {

class World {
public:
    enum class Hook { Input, Physics, Animation, PostLateUpdate, Render, EndOfFrame };

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return current_; }

    // One frame with the given delta (seconds of real time).
    void Step(float dt);
    bool InFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return resources_; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }

    // Per-world engine systems (tweens, physics, input, audio, rendering), made on first use and
    // destroyed with the world after its objects, newest first.
    template <class T>
    T& GetSystem() {
        for (auto& s : systems_)
            if (s.type == &typeid(T)) return *static_cast<T*>(s.ptr.get());
        auto owned = std::unique_ptr<void, void (*)(void*)>(new T(), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(owned.get());
        systems_.push_back({&typeid(T), std::move(owned)});
        return *raw;
    }
    template <class T>
    T* FindSystem() {
        for (auto& s : systems_)
            if (s.type == &typeid(T)) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

    // Engine systems (input, physics, camera, rendering) attach to the loop here.
    int AddHook(Hook hook, std::function<void()> fn);
    void RemoveHook(int id);

    // Queued quit request (QuitGameButton, the window's close button).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Lifecycle plumbing used by GameObject, Component, scenes and templates.
    void OnComponentAttached(Component& c);
    void SetObjectActive(GameObject& go, bool active);
    // After a change that may have switched whether go is active in the hierarchy.
    void ApplyActiveChange(GameObject& go, bool wasActiveInHierarchy);
    // Brings the steps of go's subtree in line with whether it is active in the hierarchy now
    // (after a move to another parent); only what differs gets a callback.
    void ReconcileActive(GameObject& go);
    void SetComponentEnabled(Component& c, bool enabled);
    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void ProcessDestroyQueue();
    void BeginBuild(Scene* target);
    void EndBuild();
    Scene* BuildTarget() const { return buildStack_.empty() ? nullptr : buildStack_.back().target; }
    bool IsBuilding() const { return !buildStack_.empty(); }
    void MakeLive(GameObject& root);

    std::size_t UpdateCount() const;

private:
    friend class SceneManager;
    struct PhaseList {
        struct Entry {
            std::uint64_t order;
            Component* component;
        };
        std::vector<Entry> entries;
        std::vector<Entry> added;
        int iterating = 0;
        bool holes = false;
        void Add(Component* c);
        void Remove(Component* c);
        template <class F>
        void ForEach(F&& f);
        void Merge();
        std::size_t Live() const;
    };
    struct Build {
        Scene* target;
        std::vector<Ref<GameObject>> roots;
    };

    void Activate(GameObject& go);
    void Deactivate(GameObject& go);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunStarts();
    void RunHooks(Hook hook);
    void DestroyComponentNow(Component& c);
    void CallDestroyed(GameObject& go);
    // True when it found (and settled) objects below go that missed their destroy steps.
    bool SettleDoomed(GameObject& go);
    void ReleasePhases(GameObject& go);

    // Makes world (or none) current, for the time layer too.
    static void MakeCurrent(World* world);

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    Resources resources_;
    Scheduler scheduler_{clock_};
    RoutineRunner routines_{clock_};
    struct SystemEntry {
        const std::type_info* type;
        std::unique_ptr<void, void (*)(void*)> ptr;
    };
    std::vector<SystemEntry> systems_;
    std::unique_ptr<Scene> templateStore_;

    PhaseList update_;
    PhaseList lateUpdate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Build> buildStack_;
    struct HookEntry {
        int id;
        Hook hook;
        std::function<void()> fn;
    };
    std::vector<HookEntry> hooks_;
    int nextHookId_ = 1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;

public:
    Scene& TemplateStore() { return *templateStore_; }
};

// Lookups across the loaded scenes (survivors included), in scene order, hierarchy pre-order
// and component order: deterministic.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : World::Current().scenes().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : World::Current().scenes().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

// The first active object with the given name (roots and below).
GameObject* FindGameObject(const std::string& name);

}  // namespace Engine
