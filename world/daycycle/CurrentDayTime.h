#pragma once
// The level's time of day as the item components read it. The day clock installs itself as
// the source while it lives; without one it is always day.
#include <functional>

#include "world/daycycle/DayTimeType.h"

namespace Game {

class CurrentDayTime {
public:
    using Source = std::function<DayTimeType()>;

    static DayTimeType Get() { return source() ? source()() : DayTimeType::Day; }
    // An empty source goes back to "always day".
    static void SetSource(Source s) { source() = std::move(s); }

private:
    static Source& source() {
        static Source s;
        return s;
    }
};

}  // namespace Game
