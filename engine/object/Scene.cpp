/*
 * Swaps whole scenes in and out for the current world. A load request either runs at once or joins
 * a pending list that the world drains near the start of a step. Each load destroys the loaded
 * scenes with their callbacks, then makes a new scene and runs its builder inside a world build,
 * so objects wake only after the builder has returned. The persistent scene is kept apart from the
 * loaded list, which is why its objects survive.
 */
#include "engine/object/Scene.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/object/World.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneManager::SceneManager() {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().scenes(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, b] : builders_) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("There is no scene named: " + name);
        return false;
    }
    // During a frame the caller may itself be an object of the scene to be replaced, so the swap
    // waits for ProcessPending. A ready time of 0 is due at the next pass.
    if (World::Current().InFrame())
        pending_.push_back({name, nullptr, 0});
    else
        LoadNow(name, nullptr);
    return true;
}

// An unknown name yields a handle that is already done and failed, so a caller waiting on isDone
// does not wait forever.
std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("There is no scene named: " + name);
        load->isDone = true;
        load->failed = true;
        return load;
    }
    // With the clock at 10 and a delay of 2, the load runs in the first pass that sees 12 or more.
    // Even without a delay it waits for a pass, so the handle comes back not yet done.
    pending_.push_back({name, load, World::Current().clock().unscaledTime + asyncDelay_});
    return load;
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    const double now = World::Current().clock().unscaledTime;
    // Due loads leave the list before one runs: a builder or destroy callback may ask for another
    // scene, and growing pending_ would break this walk.
    std::vector<Pending> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->readyAt <= now) {
            ready.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Several due loads run in request order, each replacing the scene before it, so the last one
    // stays.
    for (const auto& p : ready) LoadNow(p.name, p.load);
}

const std::string& SceneManager::ActiveSceneName() const {
    static const std::string none;
    return active_ ? active_->name() : none;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::Unload(Scene& scene) {
    World& world = World::Current();
    scene.unloading_ = true;
    // Newest first, as a stack of builds unwinds; the handles skip roots already gone.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* root = it->Get(); root && root->scene() == &scene && !root->parentObject())
            world.DestroyNow(*root);
    // What the destroy steps made here never came alive: no callbacks are owed, just memory.
    if (!scene.roots_.empty()) {
        Log::Warning("Objects made while their scene unloads are discarded: " + std::to_string(scene.roots_.size()),
                     scene.name());
        // The scene's own list is emptied before the objects are freed.
        auto leftovers = std::move(scene.roots_);
        scene.roots_.clear();
        for (auto& r : leftovers) world.ReleasePhases(*r);
        leftovers.clear();
    }
    scene.loaded_ = false;
    scene.unloading_ = false;
}

void SceneManager::UnloadAll() {
    for (auto& scene : scenes_) Unload(*scene);
    scenes_.clear();
    active_ = nullptr;
}

// The old scenes are gone before the new one exists, and active_ is set before the builder runs,
// so the builder already sees its scene as the active one.
void SceneManager::LoadNow(const std::string& name, const std::shared_ptr<SceneLoad>& load) {
    World& world = World::Current();
    UnloadAll();
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* scene = scenes_.back().get();
    active_ = scene;
    Builder builder = builders_[name];  // the builder may register scenes itself
    world.BeginBuild(scene);
    builder(*scene);
    world.EndBuild();
    // Set after EndBuild, so whoever polls the handle finds the scene's objects awake.
    if (load) load->isDone = true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parentObject()) root = root->parentObject();
    Scene* from = root->scene();
    SceneManager& sm = Current();
    Scene* to = sm.persistent_.get();
    // Templates stay in their store, and an object that already survives needs no move.
    if (!from || from == to || from->isTemplateStore_) return;
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
        if (it->get() == root) {
            auto owned = std::move(*it);
            from->roots_.erase(it);
            to->roots_.push_back(std::move(owned));
            break;
        }
    // Every object holds its own scene pointer, so the whole subtree must be updated along with
    // the root's place in the lists.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = to;
        for (auto& c : g->children()) stack.push_back(c.get());
    }
}

}  // namespace Engine
