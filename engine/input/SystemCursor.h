#pragma once
// The operating system's mouse pointer over the game's window. The game hides it when it draws
// its own pointer picture. The choice is kept and handed to SDL while its video runs; without
// SDL video (logic tests, tools) only the choice is kept.
namespace Engine {

class SystemCursor {
public:
    static void SetVisible(bool visible);
    // The last choice (shown until something hides it).
    static bool IsVisible();
};

}  // namespace Engine
