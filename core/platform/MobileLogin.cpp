#include "core/platform/MobileLogin.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace Game {

void MobileLogin::Awake() {
    Engine::Log::Info("MobileLogin created");
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

}  // namespace Game
