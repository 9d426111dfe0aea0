/*
 * Ties the WorldClickable on the same object to the character's reaction. Awake subscribes to its
 * clicks, each click plays the sound and, when dialogueKey is set, opens a tutorial window with
 * the translated line, and OnDestroy drops the subscription.
 */
#include "world/characters/CharacterClickedListener.h"

#include "core/audio/Audios.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/BasicTutorialModalWindow.h"

namespace Game {

void CharacterClickedListener::Awake() {
    WorldClickable* target = GetComponent<WorldClickable>();
    clickable = target;
    if (!target) return;
    // The callback captures a Ref instead of a bare pointer, so a click that arrives after this
    // component is gone does nothing.
    Engine::Ref<CharacterClickedListener> self(this);
    clickedSubscription = target->onClicked.Subscribe(*this, [self] {
        if (auto* listener = self.Get()) listener->OnClicked();
    });
}

void CharacterClickedListener::OnDestroy() {
    if (WorldClickable* target = clickable.Get()) target->onClicked.Remove(clickedSubscription);
}

void CharacterClickedListener::OnClicked() {
    Audio::Audios::Play(Audio::Audios::Character_Clicked);
    if (dialogueKey.empty()) return;
    BasicTutorialModalWindow* window = BasicTutorialModalWindow::Create(true);
    if (!window) return;  // logged by the window
    window->SetBody(Project::Localization::VennickLocalization::GetTranslation(kDialogueCategory, dialogueKey, true));
    window->SetDarkBackground(false);
    window->Show();
}

}  // namespace Game
