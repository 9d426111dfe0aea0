#pragma once
// Builds the id tables of its databases when created, so the first lookup in play costs nothing.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "foundation/definitions/BaseDatabase.h"

namespace Quellis::Definitions {

class DatabasesLoader : public Engine::Component {
public:
    std::vector<std::shared_ptr<BaseDatabase>> databases;

    void Awake() override;
};

}  // namespace Quellis::Definitions
