/*
 * Gives log texts for the sign-in status and the player, the latter judged by the id alone.
 */
#include "core/platform/IGameServices.h"

namespace Game {

std::string_view AuthStatusName(AuthStatus status) {
    switch (status) {
        case AuthStatus::NotAuthenticated: return "NotAuthenticated";
        case AuthStatus::Authenticating: return "Authenticating";
        case AuthStatus::Authenticated: return "Authenticated";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

std::string LocalPlayerInfo::Describe() const {
    return playerId.empty() ? "none" : "signed-in player (name and id kept out of the log)";
}

}  // namespace Game
