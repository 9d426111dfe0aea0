#pragma once
// The pointer's body in the world. The input service moves it to the pointer and keeps it
// inside the camera's view every time it reads the pointer; the level's cursor object
// implements it. Without one, the service places nothing and reads the pointer's world
// position through the main camera.
#include "engine/object/Component.h"

namespace Game {

class WorldCursor : public Engine::Component {
public:
    virtual void Move() = 0;
    virtual void Clamp() = 0;

protected:
    WorldCursor() = default;
    WorldCursor(const WorldCursor&) = default;
};

}  // namespace Game
