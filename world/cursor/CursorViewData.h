#pragma once
// One pointer picture. The sprite's pivot is the picture's hot spot: the point that sits on
// the pointer.
#include <memory>

#include "engine/render/Sprite.h"
#include "world/cursor/CursorViewType.h"

namespace Game {

struct CursorViewData {
    CursorViewType type = CursorViewType::None;
    std::shared_ptr<Engine::Sprite> sprite;
};

}  // namespace Game
