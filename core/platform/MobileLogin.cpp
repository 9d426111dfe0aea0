/*
 * Keeps one subscription to the sign-in notice of the current game services and, once a sign-in
 * succeeds, fetches server credentials into static fields. TryLogin starts the sign-in,
 * OnAuthStatusChange receives its result, and the credentials reply sets ServerCredentials and its
 * flag together. Register and Unregister can be repeated without harm, so the lifecycle methods
 * call them freely.
 */
#include "core/platform/MobileLogin.h"

#include <string>

#include "core/platform/GameServices.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/object/Scene.h"

namespace Game {

// Only the base is copied; the flag, the weak pointer and the subscription number take their
// defaults, so destroying the copy cannot remove the original's subscription.
MobileLogin::MobileLogin(const MobileLogin& other) : Engine::Component(other) {}

void MobileLogin::Awake() {
    Engine::Log::Info("MobileLogin created");
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void MobileLogin::OnEnable() {
    Engine::Log::Info("MobileLogin enabled");
    Register();
}

// After OnEnable has subscribed, this call changes nothing; it subscribes only if the services
// were unavailable then or have been replaced since.
void MobileLogin::Start() {
    Engine::Log::Info("MobileLogin started");
    Register();
}

void MobileLogin::OnDisable() {
    Engine::Log::Info("MobileLogin disabled");
    Unregister();
}

void MobileLogin::OnDestroy() { Unregister(); }

void MobileLogin::Register() {
    const std::shared_ptr<IGameServices> services = GameServices::Current();
    // Still subscribed to services that were replaced since: move over to the current ones.
    if (isRegisteredToCallback && registeredTo_.lock() != services) Unregister();
    // With unavailable services the flag stays false, so the next Register tries again.
    if (!services->IsAvailable() || isRegisteredToCallback) return;
    Engine::Log::Info("Subscribing to the sign-in status notice of the game services");
    // The callback goes through a Ref rather than a bare this, and does nothing when the component
    // is gone.
    Engine::Ref<MobileLogin> self(this);
    subscription_ = services->onAuthStatusChanged.Subscribe(
        *this, [self](const AuthResult& result, const IGameServices::Error& error) {
            if (MobileLogin* login = self.Get()) login->OnAuthStatusChange(result, error);
        });
    registeredTo_ = services;
    isRegisteredToCallback = true;
}

void MobileLogin::Unregister() {
    if (!isRegisteredToCallback) return;
    Engine::Log::Info("Unsubscribing from the sign-in status notice of the game services");
    // Removal goes to the services that issued the number, not to GameServices::Current(), which
    // may be another object by now. If they no longer exist, only the local state is reset.
    if (const std::shared_ptr<IGameServices> services = registeredTo_.lock())
        services->onAuthStatusChanged.Remove(subscription_);
    registeredTo_.reset();
    subscription_ = 0;
    isRegisteredToCallback = false;
}

void MobileLogin::TryLogin() {
    // Must come before Authenticate: services that answer at once send the notice during that
    // call, and a later subscriber would miss it.
    Register();
    Engine::Log::Info("Try Mobile Login");
    const std::shared_ptr<IGameServices> services = GameServices::Current();
    if (!services->IsAvailable()) {
        Engine::Log::Error("The game services are not available on this device: no sign-in");
        return;
    }
    if (services->Status() == AuthStatus::Authenticated) {
        Engine::Log::Warning("The player is already signed in to the game services");
        return;
    }
    // A second Authenticate is not started while the first is pending; its notice will reach the
    // existing subscription.
    if (services->Status() == AuthStatus::Authenticating) {
        Engine::Log::Warning("The sign-in to the game services is already running");
        return;
    }
    Engine::Log::Info("Starting the authentication with the game services");
    services->Authenticate();
}

void MobileLogin::OnAuthStatusChange(const AuthResult& result, const IGameServices::Error& error) {
    if (error) {
        Engine::Log::Error("Failed login with error : " + error->message);
        return;
    }
    Engine::Log::Info("Received auth status change event");
    Engine::Log::Info("Auth status: " + std::string(AuthStatusName(result.status)));
    // Notices of other states end here, so credentials are requested only after a completed
    // sign-in.
    if (result.status != AuthStatus::Authenticated) return;
    // The player's names and ids stay out of the log.
    Engine::Log::Info("Local player: " + result.player.Describe());
    // The reply captures nothing and writes static fields, so it can arrive after this component
    // is destroyed. On failure the earlier credentials and flag stay as they were.
    GameServices::Current()->RequestServerCredentials(
        [](const IGameServices::Error& failure, const GameServicesCredentials& credentials) {
            if (failure) {
                Engine::Log::Error("Could not load the server credentials: " + failure->message);
                return;
            }
            ServerCredentials = credentials;
            IsLoginWithServerCredentials = true;
            Engine::Log::Info("Server credentials loaded");
        });
}

void MobileLogin::ForgetServerCredentials() {
    ServerCredentials.reset();
    IsLoginWithServerCredentials = false;
}

}  // namespace Game
