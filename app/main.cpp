// Fairy Finds: a hidden-object and decorating game.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameContent.h"
#include "app/StoryLevelChoice.h"
#include "core/saving/SaveCore.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

// Exit codes: 2 for a mistake on the command line, 1 when the log file, data folder or recording
// fails, else the code Run returns.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    std::string error;
    const auto cl = App::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "fairyfinds: %s\n%s", error.c_str(), App::CommandLine::Usage("fairyfinds").c_str());
        return 2;
    }
    // Help and version return before the log file is opened or the data folder made, so they leave
    // nothing on disk.
    if (cl->help) {
        std::fputs(App::CommandLine::Usage("fairyfinds").c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("fairyfinds %s\n", FF_VERSION);
        return 0;
    }
    std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> level;
    // An unknown level is refused here, before the application is created.
    if (!cl->level.empty()) {
        level = App::FindStoryLevel(cl->level);
        if (!level) {
            std::fprintf(stderr, "fairyfinds: there is no story level named '%s' (give the name of a level of the "
                                 "Main or Extras list, e.g. Forest_01, or its guid)\n",
                         cl->level.c_str());
            return 2;
        }
    }
    // Only tests that the file opens; its events are read inside Run.
    if (!cl->inputScript.empty() && !std::ifstream(cl->inputScript)) {
        std::fprintf(stderr, "fairyfinds: the input script '%s' cannot be read\n", cl->inputScript.c_str());
        return 2;
    }
    // Opened before the data folder is prepared, so errors from that step can reach the file too.
    if (!cl->logFile.empty() && !Engine::Log::OpenFile(cl->logFile)) return 1;

    const auto dataFolder = App::PreparePersistentDataFolder(cl->dataDir);
    if (!dataFolder) return 1;
    Project::SavingSystem::SaveCore::SetPersistentDataPath(*dataFolder);

    Engine::AppOptions options;
    options.title = "Fairy Finds";
    options.headless = cl->headless;
    options.maxFrames = cl->frames;
    // With --record-input alone this is 1/60; with --fixed-dt 0.02 as well it is 0.02; with
    // neither it is 0, for real time.
    options.fixedDt = cl->FrameStep();
    options.screenshotPath = cl->screenshotPath;
    Engine::Application app(options);
    const std::string firstScene = cl->scene;
    std::unique_ptr<Engine::InputRecorder> recorder;
    // The callback captures by reference, so cl, level and recorder are declared outside it and
    // outlive Run. The script is loaded and the recorder made before StartGame, ahead of the first
    // scene.
    const int code = app.Run([&] {
        if (!cl->inputScript.empty()) {
            const int taken = Engine::InputSystem::Current().script().LoadFile(cl->inputScript);
            Engine::Log::Info("Replaying " + std::to_string(taken) + " input events", cl->inputScript);
        }
        if (!cl->recordInput.empty()) recorder = std::make_unique<Engine::InputRecorder>();
        App::StartGame(firstScene, level);
    });
    // recorder stays null without --record-input. A failed save turns a successful run into exit
    // code 1, but a run that already failed keeps its own code.
    if (recorder && !recorder->Save(cl->recordInput) && code == 0) {
        Engine::Log::CloseFile();
        return 1;
    }
    Engine::Log::CloseFile();
    return code;
}
