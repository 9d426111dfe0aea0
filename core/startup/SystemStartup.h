#pragma once
// The start-up sequence: a note in the log before the first scene, then the manual start that
// makes the global object when the first scene finds none.
namespace Game {

class SystemStartup {
public:
    static void AutoExecute();
    static void ManualExecute();
    static void LoadPlatformSpecifics();
    static void LoadMobile();
    static void CommonAutoExecute() {}
    static void LoadSteamworks() {}
};

}  // namespace Game
