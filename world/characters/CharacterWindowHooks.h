#pragma once
// Lets the windows reach the main character, the guide and the mentor: fills the window hook
// with calls that find each figure when they run (nothing is held between calls). The figures
// install it when they are created; installing again changes nothing.
namespace Game {

struct CharacterWindowHooks {
    static void Install();
};

}  // namespace Game
