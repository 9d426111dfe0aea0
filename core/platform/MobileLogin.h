#pragma once
// Holds the platform sign-in for the whole run, and the server credentials the online sign-in
// uses to log in to the backend without a typed name. Lives on the "MobileLogin" object made
// at start-up; TryLogin is called when the main menu starts.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/platform/IGameServices.h"
#include "engine/object/Component.h"

namespace Game {

class MobileLogin : public Engine::Component {
public:
    // Set when loaded after a sign-in; nothing clears them again during the run.
    static inline std::optional<GameServicesCredentials> ServerCredentials;
    static inline bool IsLoginWithServerCredentials = false;

    bool isRegisteredToCallback = false;

    MobileLogin() = default;
    // A copy is not subscribed to anything.
    MobileLogin(const MobileLogin& other);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TryLogin();
    // The services' sign-in status notice.
    void OnAuthStatusChange(const AuthResult& result, const IGameServices::Error& error);

    // Drops the credentials of the run (a new session).
    static void ForgetServerCredentials();

private:
    void Register();
    void Unregister();

    std::weak_ptr<IGameServices> registeredTo_;
    std::uint64_t subscription_ = 0;
};

}  // namespace Game
