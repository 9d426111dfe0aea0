#pragma once
// The sound-effect ids game code plays, and the two calls that play them through the scene's
// audio manager. Ids are looked up in the audio configuration (assets/data/
// AudioSettingsConfiguration/Default.json).
//
//     Game::Audio::Audios::Play(Game::Audio::Audios::Coin_Earned);
#include <array>
#include <string>

#include "core/audio/AudioPlayingData.h"

namespace Game::Audio {

class Audios {
public:
    static constexpr const char* UI_Click = "UI_Click";
    static constexpr const char* UI_Popup = "UI_Popup";
    static constexpr const char* UI_Error = "UI_Error";
    static constexpr const char* Entity_Grab = "Entity_Grab";
    static constexpr const char* Entity_Release = "Entity_Release";
    static constexpr const char* Entity_GrabCancel = "Entity_GrabCancel";
    static constexpr const char* UI_Grab = "UI_Grab";
    static constexpr const char* UI_Release = "UI_Release";
    static constexpr const char* Snap_Flash = "Snap_Flash";
    static constexpr const char* Snap_Completed = "Snap_Completed";
    static constexpr const char* Hidden_Found = "Hidden_Found";
    static constexpr const char* Checkmark_ShowsUp = "Checkmark_ShowsUp";
    static constexpr const char* Confetti_Shoot = "Confetti_Shoot";
    static constexpr const char* Entity_DefaultPressAnimation = "Entity_DefaultPressAnimation";
    static constexpr const char* Character_Clicked = "Character_Clicked";
    static constexpr const char* Gacha_Lever = "Gacha_Lever";
    static constexpr const char* Gacha_Shuffle = "Gacha_Shuffle";
    static constexpr const char* Gacha_Drop = "Gacha_Drop";
    static constexpr const char* Gacha_OpenReward = "Gacha_OpenReward";
    static constexpr const char* Shop_OpenItemPack = "Shop_OpenItemPack";
    static constexpr const char* Fairy_ShowUp = "Fairy_ShowUp";
    static constexpr const char* Coin_Earned = "Coin_Earned";
    static constexpr const char* Ticket_Earned = "Ticket_Earned";
    static constexpr const char* Objective_Completed = "Objective_Completed";

    // Every id above, in this order (content checks and the sound tool walk it).
    static constexpr std::array<const char*, 24> All = {
        UI_Click,          UI_Popup,         UI_Error,
        Entity_Grab,       Entity_Release,   Entity_GrabCancel,
        UI_Grab,           UI_Release,       Snap_Flash,
        Snap_Completed,    Hidden_Found,     Checkmark_ShowsUp,
        Confetti_Shoot,    Entity_DefaultPressAnimation,
        Character_Clicked, Gacha_Lever,      Gacha_Shuffle,
        Gacha_Drop,        Gacha_OpenReward, Shop_OpenItemPack,
        Fairy_ShowUp,      Coin_Earned,      Ticket_Earned,
        Objective_Completed,
    };

    // A one-shot; the player goes back to its pool shortly after the clip ends. Without an
    // audio manager, or for an unknown id, nothing plays (logged) and the handle is empty.
    static AudioPlayingData Play(const std::string& audioId);
    // Loops until its player is stopped (AudioPlayer::Stop / FadeOutAndStop).
    static AudioPlayingData PlayLoop(const std::string& audioId);
};

}  // namespace Game::Audio
