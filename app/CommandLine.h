#pragma once
// The game's command line (GNU style long options).
#include <optional>
#include <string>
#include <vector>

namespace App {

// The scene --level opens.
inline constexpr const char* kLevelScene = "Game_Loader";

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    long long frames = -1;   // quit after this many frames; -1 = run until closed
    float fixedDt = 0;       // seconds per frame; 0 = real time
    std::string screenshotPath;
    std::string dataDir;     // empty = the default persistent data folder
    std::string logFile;
    std::string scene;       // empty = the main menu
    std::string level;       // a story level to open in the level scene: its asset name or guid
    std::string inputScript; // input to replay (JSON, as --record-input writes it)
    std::string recordInput; // where to write this session's input when it ends

    // Replays and recordings step the clock evenly (--fixed-dt, else this), so that a replay
    // meets the same frames the recording did.
    static constexpr float kScriptedDt = 1.0f / 60.0f;
    float FrameStep() const { return fixedDt > 0 || (inputScript.empty() && recordInput.empty()) ? fixedDt : kScriptedDt; }

    // Parses argv; on a bad option returns nothing and sets error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace App
