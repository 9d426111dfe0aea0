#pragma once
// The counter part of a hidden-object card: "found/required" while more than one instance must
// be found, and the found mark once the definition is complete. The mark pops in when it first
// shows; a later refresh never takes it away.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "level/entitylistviews/HiddenObjectsListSource.h"

namespace Game::UI::EntityListViews {

class HiddenObjectView : public Engine::Component {
public:
    static constexpr float kMarkPopDuration = 0.35f;
    static constexpr float kMarkPopStrength = 0.45f;

    Engine::Ref<Engine::GameObject> foundView;
    Engine::Ref<Engine::Text> amountLabel;

    void Refresh(const HiddenObjectCount& trackData);
    void SetFound(bool value);

private:
    void ShowFoundMark();
};

}  // namespace Game::UI::EntityListViews
