#pragma once
#include "engine/object/Component.h"

namespace Project::SavingSystem {

// Bound to a button: saves the player's record at once.
class SaveHelper : public Engine::Component {
public:
    void Save();
};

}  // namespace Project::SavingSystem
