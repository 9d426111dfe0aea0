#pragma once
#include "world/locations/ILocation.h"

namespace Game {

// Where a carried item cannot be put down; drawn above everything while it hovers there.
// Never stored. One shared instance for the run.
class InvalidLocation final : public ILocation {
public:
    static constexpr const char* kId = "InvalidLocation";
    static InvalidLocation& Instance();

    Engine::Transform* Parent() const override { return nullptr; }
    std::int32_t LayerOrder() const override { return 9999; }
    const std::string& Id() const override { return id; }
    bool LightChildren() const override { return false; }

private:
    InvalidLocation() = default;
    std::string id = kId;
};

}  // namespace Game
