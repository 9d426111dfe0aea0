#pragma once
// The world cursor: the pointer's body in the level. The input service moves it to the pointer
// and keeps it inside the camera's view every time it reads the pointer, and reads its position
// back as the pointer's world position (what the grab controller and the click targets use).
//
// With touch it always sits under the finger. With a mouse or a pad it moves only when the
// pointer or the camera-movement input moves, so a resting pointer keeps its world spot while
// the view scrolls, until the clamp pushes it back inside the view.
#include "core/input/WorldCursor.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game {

class InputController;

class CursorController : public WorldCursor {
public:
    float directionSpeed = 1;  // kept with the cursor's settings; the movement does not read it
    bool hasClampBounds = false;
    Engine::Bounds clampBounds;  // its extents are the margin kept from the view's edges

    // Places the cursor at the pointer (with a mouse or pad only when something moved).
    void Move() override;
    // Keeps the cursor inside the main camera's view, the margin away from its edges.
    void Clamp() override;

    void SetPosition(Engine::Vec2 point);
    // The centre of the main camera's view.
    void ToCenteredPosition();
    void SetClampBounds(const Engine::Bounds& box);
    void UpdateProcess();

    Engine::Vec2 Position() const;

private:
    InputController* Input();

    Engine::Ref<InputController> input;
};

}  // namespace Game
