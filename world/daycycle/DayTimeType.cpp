/*
 * Converts times of day to names and back; parsing compares against DayTimeTypeName, so both
 * directions share one spelling.
 */
#include "world/daycycle/DayTimeType.h"

#include <cctype>

namespace Game {

namespace {
// A new member must be added here as well as to the switch in DayTimeTypeName, or its name will
// not parse.
constexpr DayTimeType kMembers[] = {DayTimeType::Day, DayTimeType::Evening, DayTimeType::Night};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* DayTimeTypeName(DayTimeType type) {
    switch (type) {
        case DayTimeType::Evening: return "Evening";
        case DayTimeType::Night: return "Night";
        case DayTimeType::Day: break;
    }
    return "Day";
}

std::optional<DayTimeType> ParseDayTimeType(std::string_view text) {
    for (DayTimeType member : kMembers)
        if (SameIgnoringCase(text, DayTimeTypeName(member))) return member;
    return std::nullopt;
}

}  // namespace Game
