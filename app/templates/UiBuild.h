#pragma once
// Small helpers for building user-interface objects in code.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace App::UiBuild {

// A child with a rectangle anchored between anchorMin and anchorMax, offset by the given edges.
Engine::GameObject* Rect(const std::string& name, Engine::Transform& parent, Engine::Vec2 anchorMin,
                         Engine::Vec2 anchorMax, Engine::Vec2 offsetMin = {}, Engine::Vec2 offsetMax = {});
// A stretched overlay canvas scaled to a 1920x1080 reference.
Engine::GameObject* OverlayCanvas(const std::string& name, int sortingOrder, Engine::Transform* parent = nullptr);
// A picture that covers its parent at its own proportions, cropped at the edges the window
// shape leaves over (never stretched).
Engine::GameObject* Backdrop(const std::string& name, Engine::Transform& parent, const std::string& art);
Engine::Text* Label(Engine::GameObject& on, const std::string& text, int size, Engine::Color color,
                    Engine::TextAnchor alignment, bool bold = false);

}  // namespace App::UiBuild
