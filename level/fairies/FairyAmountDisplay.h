#pragma once
// The counter of found fairies out of all of the level's, "2 / 5", with a punch each time it
// is refreshed: when the fairies are set up, when a found fairy reaches it and when the level
// is ready.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Game {
class CounterPunchAnimation;
}

namespace Game::LevelEditor {
class LevelLoader;
}

namespace Game::Fairies {

class FairiesController;

class FairyAmountDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;
    Engine::Ref<CounterPunchAnimation> animation;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    // "{0} / {1}".
    static std::string Format(int found, int total);

    // Builds the counter on the heads-up canvas: a panel with the fairy's icon (the spot found
    // fairies fly to) and the label. Returns the counter.
    static FairyAmountDisplay* Build(Engine::GameObject& hud);

private:
    void Subscribe();

    Engine::Ref<FairiesController> controller;
    Engine::Ref<LevelEditor::LevelLoader> loader;
    std::uint64_t setupSubscription = 0, foundSubscription = 0, loadedSubscription = 0;
};

}  // namespace Game::Fairies
