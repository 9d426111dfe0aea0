#include "world/zones/ZoneTag.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"

namespace Game {

void ZoneTag::EnsureGuid() const {
    if (!guid.empty()) return;
    guid = Engine::Guid::NewText();
    // Levels made in this run would store an id that the next run does not know.
    Engine::Log::Warning("A zone had no guid and was given " + guid +
                         " for this run only; write a fixed guid into its file");
}

}  // namespace Game
