// Fairy Finds: a hidden-object and decorating game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameContent.h"
#include "core/saving/SaveCore.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    std::string error;
    const auto cl = App::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "fairyfinds: %s\n%s", error.c_str(), App::CommandLine::Usage("fairyfinds").c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(App::CommandLine::Usage("fairyfinds").c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("fairyfinds %s\n", FF_VERSION);
        return 0;
    }
    if (!cl->logFile.empty() && !Engine::Log::OpenFile(cl->logFile)) return 1;

    const auto dataFolder = App::PreparePersistentDataFolder(cl->dataDir);
    if (!dataFolder) return 1;
    Project::SavingSystem::SaveCore::SetPersistentDataPath(*dataFolder);

    Engine::AppOptions options;
    options.title = "Fairy Finds";
    options.headless = cl->headless;
    options.maxFrames = cl->frames;
    options.fixedDt = cl->fixedDt;
    options.screenshotPath = cl->screenshotPath;
    Engine::Application app(options);
    const std::string firstScene = cl->scene;
    const int code = app.Run([firstScene] { App::StartGame(firstScene); });
    Engine::Log::CloseFile();
    return code;
}
