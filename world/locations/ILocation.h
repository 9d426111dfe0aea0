#pragma once
// Where an item stands: the ground, a placement area of another item, or nowhere valid.
#include <cstdint>
#include <string>

namespace Engine {
class Transform;
}

namespace Game {

class ILocation {
public:
    virtual ~ILocation() = default;
    // The transform an item at this location hangs below; null for the scene's top level.
    virtual Engine::Transform* Parent() const = 0;
    virtual std::int32_t LayerOrder() const = 0;
    // Stored per item in level files.
    virtual const std::string& Id() const = 0;
    // Items here are shown with the unlit material (inside a lit lamp area).
    virtual bool LightChildren() const = 0;
};

}  // namespace Game
