#pragma once
#include <optional>
#include <string_view>

namespace Game {

// Time of day of a level. Levels store the member's name ("Day", "Evening", "Night").
enum class DayTimeType { Day = 0, Evening = 1, Night = 2 };

// The member's name; "Day" for a value outside the enumeration.
const char* DayTimeTypeName(DayTimeType type);
// The member named by text, letter case ignored; nothing when the text names none.
std::optional<DayTimeType> ParseDayTimeType(std::string_view text);

}  // namespace Game
