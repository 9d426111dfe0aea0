/*
 * Holds one process-wide demo query that IsDemo runs afresh on each call.
 */
#include "foundation/profanity/BuildKind.h"

#include <utility>

namespace Game::Scripts::Utils {

namespace {
// Built on first use, so static initialisation order does not matter.
std::function<bool()>& DemoQuery() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

bool BuildKind::IsDemo() {
    const auto& query = DemoQuery();
    return query ? query() : false;
}

void BuildKind::SetDemoQuery(std::function<bool()> query) { DemoQuery() = std::move(query); }

}  // namespace Game::Scripts::Utils
