/*
 * Translates between achievement values and their names through one table, which also yields the
 * list of real achievements. Lookups walk the table from the start, and the views and span handed
 * out point at static data, so they stay valid for the whole run.
 */
#include "core/platform/Achievement.h"

#include <array>

namespace Game {

namespace {
struct Named {
    Achievement value;
    std::string_view name;
};
// none has to stay first, because kAll drops the entry at index 0 without looking at it.
constexpr std::array<Named, 16> kNames{{
    {Achievement::none, "none"},
    {Achievement::UNLOCK_ZONE_BEACH, "UNLOCK_ZONE_BEACH"},
    {Achievement::UNLOCK_ZONE_FARM, "UNLOCK_ZONE_FARM"},
    {Achievement::UNLOCK_ZONE_CITY, "UNLOCK_ZONE_CITY"},
    {Achievement::BUY_GACHA_X10, "BUY_GACHA_X10"},
    {Achievement::BUY_SHOP_X10, "BUY_SHOP_X10"},
    {Achievement::COMPLETE_HIDDENOBJECTS_ALL, "COMPLETE_HIDDENOBJECTS_ALL"},
    {Achievement::COMPLETE_SNAPS_ALL, "COMPLETE_SNAPS_ALL"},
    {Achievement::COMPLETE_FAIRIES_ALL, "COMPLETE_FAIRIES_ALL"},
    {Achievement::COMPLETE_TREASURES_ALL, "COMPLETE_TREASURES_ALL"},
    {Achievement::ONLINE_PLAY_AND_RATE, "ONLINE_PLAY_AND_RATE"},
    {Achievement::ONLINE_UPLOAD_LEVEL, "ONLINE_UPLOAD_LEVEL"},
    {Achievement::UNLOCK_ALL_OBJECTS_FOREST, "UNLOCK_ALL_OBJECTS_FOREST"},
    {Achievement::UNLOCK_ALL_OBJECTS_BEACH, "UNLOCK_ALL_OBJECTS_BEACH"},
    {Achievement::UNLOCK_ALL_OBJECTS_FARM, "UNLOCK_ALL_OBJECTS_FARM"},
    {Achievement::UNLOCK_ALL_OBJECTS_CITY, "UNLOCK_ALL_OBJECTS_CITY"},
}};

// Entries 1 to 15 land at 0 to 14, at compile time. A new member needs both array sizes raised:
// growing kNames alone would write past the end here and fail to compile.
constexpr std::array<Achievement, 15> kAll = [] {
    std::array<Achievement, 15> all{};
    for (std::size_t i = 1; i < kNames.size(); ++i) all[i - 1] = kNames[i].value;
    return all;
}();
}  // namespace

std::string_view AchievementName(Achievement achievement) {
    for (const Named& n : kNames)
        if (n.value == achievement) return n.name;
    return {};
}

// Case counts, and "none" is found like the others, so a caller that must refuse it has to check.
std::optional<Achievement> AchievementFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.value;
    return std::nullopt;
}

std::span<const Achievement> AllAchievements() { return kAll; }

}  // namespace Game
