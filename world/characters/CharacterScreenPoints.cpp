/*
 * Converts an object's place between screen pixels and world units, choosing the conversion by
 * what draws the object. An element on an overlay canvas, one without a drawing camera, already
 * holds pixels; elements of a camera canvas and world objects hold world positions.
 */
#include "world/characters/CharacterScreenPoints.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game {

namespace {

// The canvas that draws go, or null for an object of the world.
const Engine::Canvas* DrawingCanvas(const Engine::GameObject& go) {
    const auto* rect = go.GetComponent<Engine::RectTransform>();
    return rect ? rect->rootCanvas() : nullptr;
}

}  // namespace

Engine::Vec3 CharacterScreenPoints::ScreenPointOf(const Engine::GameObject& go, const Engine::Camera* camera) {
    const Engine::Vec3 position = go.transform().position();
    if (const Engine::Canvas* canvas = DrawingCanvas(go)) {
        const Engine::Camera* drawing = canvas->DrawingCamera();
        // An overlay places its elements in screen pixels already.
        return drawing ? drawing->WorldToScreenPoint(position) : position;
    }
    return camera ? camera->WorldToScreenPoint(position) : position;
}

Engine::Vec3 CharacterScreenPoints::WorldPointOf(const Engine::GameObject& go, const Engine::Camera* camera, float z) {
    const Engine::Canvas* canvas = DrawingCanvas(go);
    // Only an overlay position has to be turned into the world: an element at pixel (960, 540)
    // goes through the camera, while any other object keeps its x and y.
    if (canvas && !canvas->DrawingCamera()) return ScreenToWorld(go.transform().position(), camera, z);
    const Engine::Vec3 position = go.transform().position();
    return {position.x, position.y, z};
}

Engine::Vec3 CharacterScreenPoints::ScreenToWorld(Engine::Vec3 screenPoint, const Engine::Camera* camera, float z) {
    if (!camera) return {screenPoint.x, screenPoint.y, z};
    const Engine::Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // The camera's z is dropped for the caller's, so a character moved here keeps its own depth.
    return {world.x, world.y, z};
}

}  // namespace Game
