#pragma once
// Small helpers for building the level's heads-up panels in code: rectangles placed on a
// corner or stretched over their parent, pictures, and buttons that keep the finger from the
// items below.
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::HudBuild {

// The root of a heads-up panel: its own canvas over the screen at the given sorting order,
// scaled from a 1280x720 layout; made asleep (inactive), so that its components read their
// fields only when the builder has wired them and switches it on.
Engine::GameObject* PanelRoot(const char* name, int sortingOrder);
// A new child object.
Engine::GameObject* Child(const char* name, Engine::GameObject& parent);
// The object's rectangle (added when it has none) anchored at one point of its parent, with
// the given pivot, position from that point and size.
Engine::RectTransform* Box(Engine::GameObject& go, Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 position,
                           Engine::Vec2 size);
// A rectangle over the whole parent, in by the given edges.
Engine::RectTransform* Stretch(Engine::GameObject& go, Engine::Vec2 offsetMin = {}, Engine::Vec2 offsetMax = {});
// A picture on the object; sliced pictures stretch by their borders only.
Engine::Image* SetArt(Engine::GameObject& on, std::shared_ptr<Engine::Sprite> sprite, bool sliced = false);
// A button on the object with its click sound; a finger on it does not also reach the item
// below it.
Engine::Button* Pressable(Engine::GameObject& go, Engine::Image* target);

}  // namespace Game::UI::HudBuild
