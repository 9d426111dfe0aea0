/*
 * Draws one card's progress from a found and required pair: a label such as 2/5 while more than
 * one is required, and a mark that pops in once found reaches required.
 */
#include "level/entitylistviews/HiddenObjectView.h"

#include <string>

#include "engine/anim/Tween.h"

namespace Game::UI::EntityListViews {

void HiddenObjectView::Refresh(const HiddenObjectCount& trackData) {
    if (Engine::Text* label = amountLabel.Get()) {
        const bool counted = trackData.required > 1;
        label->gameObject().SetActive(counted);
        if (counted) label->SetText(std::to_string(trackData.found) + "/" + std::to_string(trackData.required));
    }
    if (trackData.AreAllFound()) ShowFoundMark();
}

void HiddenObjectView::SetFound(bool value) {
    if (value) {
        ShowFoundMark();
        return;
    }
    if (Engine::GameObject* mark = foundView.Get()) mark->SetActive(false);
}

void HiddenObjectView::ShowFoundMark() {
    Engine::GameObject* mark = foundView.Get();
    // An active mark returns early, so repeated refreshes of a finished card don't replay the pop.
    if (!mark || mark->activeSelf()) return;
    mark->SetActive(true);
    Engine::Transform& t = mark->transform();
    Engine::Tween::KillAll(mark, true);
    t.SetLocalScale({1, 1, 1});
    Engine::Tween::PunchScale(t, {kMarkPopStrength, kMarkPopStrength, 0}, kMarkPopDuration, 6, 0.6f);
}

}  // namespace Game::UI::EntityListViews
