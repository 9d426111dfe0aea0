#pragma once
// The platform's game services: sign-in with a status notice, the signed-in player, server
// credentials for the online backend, the player's achievements and progress reports.
//
// Every reply arrives on the main thread, at once or frames later, exactly once per request.
// Nothing here is ever written to the log with the player's names, ids or credentials in it:
// the records below have no text form on purpose.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"

namespace Game {

enum class AuthStatus { NotAuthenticated, Authenticating, Authenticated };
std::string_view AuthStatusName(AuthStatus status);

struct GameServicesError {
    std::string message;  // the services' own text (never the player's data)
};

struct LocalPlayerInfo {
    std::string playerId;
    std::string alias;
    std::string displayName;

    // What the log may say about the player: whether there is one, nothing that names them.
    std::string Describe() const;
};

// What the status notice carries.
struct AuthResult {
    AuthStatus status = AuthStatus::NotAuthenticated;
    LocalPlayerInfo player;  // filled when authenticated
};

// Handed to the online sign-in as they come; held in memory only.
struct GameServicesCredentials {
    std::string playerId;
    std::string serverAuthCode;  // one use; a fresh one per request
};

struct AchievementProgress {
    std::string id;
    bool completed = false;
    double percent = 0;  // 0..100
};

class IGameServices {
public:
    using Error = std::optional<GameServicesError>;
    using CredentialsReply = std::function<void(const Error&, const GameServicesCredentials&)>;
    using AchievementsReply = std::function<void(const Error&, const std::vector<AchievementProgress>&)>;
    using ReportReply = std::function<void(const Error&)>;

    virtual ~IGameServices() = default;

    // Whether this device has the services at all.
    virtual bool IsAvailable() const = 0;
    virtual AuthStatus Status() const = 0;
    bool IsSignedIn() const { return Status() == AuthStatus::Authenticated; }
    // Empty while not signed in.
    virtual LocalPlayerInfo LocalPlayer() const = 0;

    // Starts the sign-in; its outcome comes through onAuthStatusChanged.
    virtual void Authenticate() = 0;
    Engine::Event<const AuthResult&, const Error&> onAuthStatusChanged;

    virtual void RequestServerCredentials(CredentialsReply reply) = 0;
    virtual void LoadAchievements(AchievementsReply reply) = 0;
    // percent 100 completes the achievement.
    virtual void ReportProgress(const std::string& id, double percent, ReportReply reply) = 0;
};

}  // namespace Game
