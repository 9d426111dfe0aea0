#pragma once
// The ticket counter: shows the balance and punches each time tickets are added, so a paid
// reward ticks up particle by particle; a spend only refreshes.
#include "core/widgets/CounterPunchAnimation.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

class TicketDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;
    Engine::Ref<CounterPunchAnimation> animation;

    void Awake() override;
    void Start() override;
    void Refresh();
    void Animate();
};

}  // namespace Game
