#pragma once

namespace Game {

// Time of day of a level.
enum class DayTimeType { Day = 0, Evening = 1, Night = 2 };

}  // namespace Game
