#pragma once
// One of the level editor's time-of-day buttons: a click shows its icon on the shared image
// and sets the level's time of day.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "world/daycycle/DayTimeType.h"

namespace Game {

class DayTimeButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;  // the icon to update
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<Engine::Sprite> sprite;  // this button's icon
    DayTimeType type = DayTimeType::Day;

    void Awake() override;
    void ChaneDayTime();
};

}  // namespace Game
