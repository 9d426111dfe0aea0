/*
 * Runs the manual start in a fixed order: preferences and the two installs, then the "Global"
 * object, which is kept across scene loads, and last the mobile login object.
 */
#include "core/startup/SystemStartup.h"

#include "core/platform/MobileLogin.h"
#include "core/localization/LanguagePreference.h"
#include "core/preferences/SerializablePreferences.h"
#include "core/saving/ScreenshotWriter.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"

namespace Game {

void SystemStartup::AutoExecute() { Engine::Log::Info("System Startup - Auto Execute"); }

void SystemStartup::ManualExecute() {
    Engine::Log::Info("System Startup - ManualExecute");
    // These three come before the global object, so whatever wakes with it finds them in place.
    Project::SavingSystem::SerializablePreferences::Load();
    Project::Localization::LanguagePreference::Install();
    Project::SavingSystem::ScreenshotWriter::Install();
    // Without an instance the start still goes on to the platform step.
    if (Engine::GameObject* global = Engine::InstantiateResource("Global"))
        Engine::SceneManager::DontDestroyOnLoad(global);
    LoadPlatformSpecifics();
}

void SystemStartup::LoadPlatformSpecifics() {
    Engine::Log::Info("System Startup - LoadPlatformSpecifics");
    LoadMobile();
}

void SystemStartup::LoadMobile() { Engine::GameObject::Create("MobileLogin")->AddComponent<MobileLogin>(); }

}  // namespace Game
