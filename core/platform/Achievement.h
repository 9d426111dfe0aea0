#pragma once
// The game's achievements. The member names are the ids at the game services, so they are
// spelled as they are registered there and never renamed; the values are stored in zone data.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game {

enum class Achievement {
    none = 0,  // never reported
    UNLOCK_ZONE_BEACH = 1,
    UNLOCK_ZONE_FARM = 2,
    UNLOCK_ZONE_CITY = 3,
    BUY_GACHA_X10 = 4,
    BUY_SHOP_X10 = 5,
    COMPLETE_HIDDENOBJECTS_ALL = 6,
    COMPLETE_SNAPS_ALL = 7,
    COMPLETE_FAIRIES_ALL = 8,
    COMPLETE_TREASURES_ALL = 9,
    ONLINE_PLAY_AND_RATE = 10,
    ONLINE_UPLOAD_LEVEL = 11,
    UNLOCK_ALL_OBJECTS_FOREST = 12,
    UNLOCK_ALL_OBJECTS_BEACH = 13,
    UNLOCK_ALL_OBJECTS_FARM = 14,
    UNLOCK_ALL_OBJECTS_CITY = 15,
};

// The member's name ("BUY_GACHA_X10"); "" for a value outside the list.
std::string_view AchievementName(Achievement achievement);
// The member with exactly that name.
std::optional<Achievement> AchievementFromName(std::string_view name);
// Every member but none, in value order.
std::span<const Achievement> AllAchievements();

}  // namespace Game
