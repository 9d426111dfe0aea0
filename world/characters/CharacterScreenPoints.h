#pragma once
// Reading the places that screen characters are sent to. A marker or target may sit on a
// canvas drawn over the screen (its position is then in screen pixels), on a camera canvas, or
// in the world; each is read in the space it is drawn in, so a character never lands at a
// pixel count taken for world units.
#include "engine/base/Math.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Game {

struct CharacterScreenPoints {
    // The point on the screen (pixels, y up) where go is seen; camera converts world points.
    static Engine::Vec3 ScreenPointOf(const Engine::GameObject& go, const Engine::Camera* camera);
    // The world point under go, with the given z.
    static Engine::Vec3 WorldPointOf(const Engine::GameObject& go, const Engine::Camera* camera, float z);
    // A screen point turned into the world by camera, with the given z (as it is without one).
    static Engine::Vec3 ScreenToWorld(Engine::Vec3 screenPoint, const Engine::Camera* camera, float z);
};

}  // namespace Game
