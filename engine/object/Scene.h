#pragma once
// Scenes are registered by name with a builder. Loading one replaces every loaded scene but
// the objects marked to survive scene changes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    bool isLoaded() const { return loaded_; }
    // True while the scene's objects are being destroyed; objects made in it meanwhile never
    // come alive and go with it.
    bool isUnloading() const { return unloading_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
    bool unloading_ = false;
    bool isTemplateStore_ = false;
};

// The state of an asynchronous load; done is tested once per frame by whoever asked.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Current();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;

    // Loads now when no frame is running, else at the start of the next frame. Returns false
    // (with a logged error) for a name that is not registered.
    bool LoadScene(const std::string& name);
    // Loads at the start of a later frame; the result's isDone turns true once the scene is
    // built (failed too when the name is not registered).
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Extra time an asynchronous load takes, in real seconds (0 by default): lets tools and
    // tests stand in for a slow device.
    void SetAsyncLoadDelay(float seconds) { asyncDelay_ = seconds; }

    Scene* ActiveScene() const { return active_; }
    const std::string& ActiveSceneName() const;
    // Loaded scenes in load order; the survivors' scene comes last.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *persistent_; }

    static void DontDestroyOnLoad(GameObject* object);

    ~SceneManager();

private:
    friend class World;
    SceneManager();
    struct Pending {
        std::string name;
        std::shared_ptr<SceneLoad> load;
        double readyAt = 0;
    };
    void ProcessPending();
    void LoadNow(const std::string& name, const std::shared_ptr<SceneLoad>& load);
    void UnloadAll();
    // Destroys every root of scene (callbacks included) and ends, even when destroy steps make
    // new objects in it.
    static void Unload(Scene& scene);

    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    float asyncDelay_ = 0;
};

}  // namespace Engine
