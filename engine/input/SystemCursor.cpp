/*
 * Keeps the last choice in one static flag and passes it on at the call if SDL's video is running.
 */
#include "engine/input/SystemCursor.h"

#include <SDL.h>

namespace Engine {

namespace {
bool& Visible() {
    static bool visible = true;
    return visible;
}
}  // namespace

void SystemCursor::SetVisible(bool visible) {
    Visible() = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SystemCursor::IsVisible() { return Visible(); }

}  // namespace Engine
