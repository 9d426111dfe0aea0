/*
 * Hands out a definition's id, filling an empty one in place so that later reads agree.
 */
#include "foundation/definitions/BaseDefinition.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"

namespace Quellis::Definitions {

const std::string& BaseDefinition::Id() const {
    EnsureId();
    return id;
}

void BaseDefinition::EnsureId() const {
    if (!id.empty()) return;
    id = Engine::Guid::NewText();
    // Logged only by the call that fills the id.
    Engine::Log::Warning("A definition had no id and was given " + id +
                         " for this run only; write a fixed id into its file");
}

}  // namespace Quellis::Definitions
