#pragma once
// Sends the screenshot utility's pictures through SaveCore, the game's only file access, so
// pictures land below the persistent data folder like every other save.
namespace Project::SavingSystem {

class ScreenshotWriter {
public:
    // The start-up calls it once, before any picture is taken.
    static void Install();
};

}  // namespace Project::SavingSystem
