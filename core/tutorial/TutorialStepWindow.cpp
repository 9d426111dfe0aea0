#include "core/tutorial/TutorialStepWindow.h"

#include "core/tutorial/BasicTutorialStepWindow.h"
#include "engine/base/Log.h"

namespace Game {

TutorialStepWindow* TutorialStepWindow::Create() {
    // The game's tutorial bubble unless something else (a tool, a test) took its place.
    TutorialStepWindow* window =
        FactoryRef() ? FactoryRef()() : BasicTutorialStepWindow::CreateWithModalWindow();
    if (!window) Engine::Log::Error("The tutorial window could not be created", "TutorialStepWindow");
    return window;
}

}  // namespace Game
