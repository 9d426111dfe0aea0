#pragma once
// The level editor's time-of-day icon: once a level is built it shows the icon of the level's
// time of day.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game {

class DayTimeButtonsController : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Sprite> daySprite;
    std::shared_ptr<Engine::Sprite> eveningSprite;
    std::shared_ptr<Engine::Sprite> nightSprite;

    void Awake() override;
    void OnDestroy() override;
    // Shows the icon of the current time of day.
    void OnLevelLoaded();

private:
    std::uint64_t loadSubscription = 0;
    bool subscribed = false;
};

}  // namespace Game
