/*
 * Subscribes on waking and keeps the ids to unsubscribe with.
 */
#include "core/tutorial/TutorialEvent.h"

namespace Game {

void TutorialEvent::Awake() {
    auto* step = tutorial.Get();
    if (!step) return;
    showId = step->onShow.Add([this] { onShow.Invoke(); }, GetId());
    hideId = step->onHide.Add([this] { onHide.Invoke(); }, GetId());
}

void TutorialEvent::OnDestroy() {
    // The step may be destroyed first; then there is nothing to detach from.
    if (auto* step = tutorial.Get()) {
        step->onShow.Remove(showId);
        step->onHide.Remove(hideId);
    }
}

}  // namespace Game
