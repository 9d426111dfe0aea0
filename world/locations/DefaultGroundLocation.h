#pragma once
#include "world/locations/ILocation.h"

namespace Game {

// The ground: the scene's top level, drawn at order 0. One shared instance for the run.
class DefaultGroundLocation final : public ILocation {
public:
    static constexpr const char* kId = "DefaultGroundLocation";
    static DefaultGroundLocation& Instance();

    Engine::Transform* Parent() const override { return nullptr; }
    std::int32_t LayerOrder() const override { return 0; }
    const std::string& Id() const override { return id; }
    bool LightChildren() const override { return false; }

private:
    DefaultGroundLocation() = default;
    std::string id = kId;
};

}  // namespace Game
