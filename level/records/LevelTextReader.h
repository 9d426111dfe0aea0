#pragma once
// Reads level and metadata texts, which may come from other players, with limits that no level
// made by the game comes near: the text size, and how deep items may stand on one another. A
// text past a limit is refused whole, with a logged error naming its source; nothing is read
// from it. A level with more items than a level may place is read (the loader stops placing at
// the limit) and a warning says so.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"

namespace Project::SavingSystem {

class LevelTextReader {
public:
    // A level is well under this; the transfer decoder inflates no further either.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    // Items standing on items standing on items...; a top-level item is at depth 1.
    static constexpr int kMaxItemDepth = 16;
    // The most items a level may place (GameParameters::maxAmountOfEntities).
    static constexpr int kItemLimit = 650;

    static std::optional<LevelData> ReadLevelData(std::string_view text, std::string_view source = {});
    static std::optional<LevelMetaData> ReadLevelMetaData(std::string_view text, std::string_view source = {});

    // The deepest nesting in the list (0 for an empty list); stops counting past kMaxItemDepth.
    static int ItemDepth(const std::vector<EntityData>& entities);
    // Placed items of the level, children included (snap records are not placed items).
    static int ItemCount(const LevelData& level);
};

}  // namespace Project::SavingSystem
