#pragma once
// The level's objective badges, one per kind of goal (hidden objects, snaps, fairies). A badge
// stays invisible (scale zero) until its goal is met and then pops up with a sound. It checks
// itself at every level-ready signal, so a level opened with a goal already met shows that
// badge at once; the goal registries complete it when their last goal is reached.
//
// A badge only pops in level play: in the editor (or any other state) Complete does nothing.
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"

namespace Engine {
class GameObject;
}

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::UI::Common {

class CompletedObjectiveUI : public Engine::Component {
public:
    // The pop: from nothing to twice the size, bouncing, then back to its own size.
    static constexpr float kPopScale = 2;
    static constexpr float kPopDuration = 0.5f;
    static constexpr float kSettleDuration = 0.2f;

    void Awake() override;
    void OnDestroy() override;

    // Pops the badge up (in level play only), with the objective sound.
    void Complete();
    // Scale zero: invisible, and no touch lands on it.
    void Hide();
    // Completes the badge when its kind's goal is met.
    virtual void CheckIfCompleted() = 0;

    // Whether the badge was popped and not hidden since.
    bool IsShown() const { return shown; }

    // Completes the first badge of that kind in the scene, inactive ones included; with none,
    // nothing. What the goal registries call when their last goal is reached.
    template <class Kind>
    static void CompleteFirstInScene() {
        if (Kind* badge = Engine::FindObjectOfType<Kind>(true)) badge->Complete();
    }

private:
    Engine::Ref<LevelEditor::LevelLoader> loader;
    std::uint64_t loadedSubscription = 0;
    bool shown = false;
};

// Met when every hidden object of the level is found.
class CompletedHiddenObjectiveUI : public CompletedObjectiveUI {
public:
    void CheckIfCompleted() override;
};

// Met when every snap of the level is completed (a level without snaps has met it).
class CompletedSnapsObjectiveUI : public CompletedObjectiveUI {
public:
    void CheckIfCompleted() override;
};

// Met when every fairy of the level is found (a level without fairies has met it).
class CompletedFairiesObjectiveUI : public CompletedObjectiveUI {
public:
    void CheckIfCompleted() override;
};

}  // namespace Game::UI::Common
