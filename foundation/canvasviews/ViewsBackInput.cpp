#include "foundation/canvasviews/ViewsBackInput.h"

#include "engine/object/World.h"

namespace Quellis::CanvasViews {

ViewsBackInput& ViewsBackInput::Current() { return Engine::World::Current().GetSystem<ViewsBackInput>(); }

ViewsBackInput* ViewsBackInput::Find() {
    Engine::World* world = Engine::World::CurrentOrNull();
    return world ? world->FindSystem<ViewsBackInput>() : nullptr;
}

void ViewsBackInput::Press() {
    pressPending_ = true;
    onBack.Invoke();
    // A press that nobody took is gone; it must not be taken by a later, unrelated ask.
    pressPending_ = false;
}

bool ViewsBackInput::ConsumeBack() {
    if (consumer_) return consumer_();
    const bool pending = pressPending_;
    pressPending_ = false;
    return pending;
}

}  // namespace Quellis::CanvasViews
