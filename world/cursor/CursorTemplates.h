#pragma once
// The pointer's pieces on the global object: the cursor view with its overlay canvas, and the
// world cursor carrying the cursor mask, handed to the input service.
#include <memory>
#include <vector>

#include "world/cursor/CursorViewData.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

namespace Game {

class CursorController;
class CursorView;

namespace CursorTemplates {

// Drawn over every other canvas (the fader and the modal windows included).
constexpr int kCanvasSortingOrder = 32000;
// The picture's side in canvas units of the 1920x1080 reference: 48 pixels on a 1080p screen,
// 32 on a 720p one.
constexpr float kPictureSize = 48;
// The mask's size in world units (its picture is 128 pixels wide).
constexpr float kMaskPixelsPerUnit = 64;

// The arrow and the two hands with their hot spots (empty sprites without a graphics device).
std::vector<CursorViewData> DefaultPictures();
// The mask's disc, or null without a graphics device.
std::shared_ptr<Engine::Sprite> DefaultMaskSprite();

// The view below parent: canvas, view and picture.
CursorView* BuildView(Engine::GameObject& parent, std::vector<CursorViewData> pictures);
// The world cursor below parent, with the mask on a child of it (so switching the mask off
// leaves the cursor working).
CursorController* BuildWorldCursor(Engine::GameObject& parent, std::shared_ptr<Engine::Sprite> maskSprite);

// Both, with the default art, below the global object; the input service below it (when there
// is one) takes the world cursor.
void Build(Engine::GameObject& global);

}  // namespace CursorTemplates

}  // namespace Game
