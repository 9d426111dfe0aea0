#pragma once
// Music louder by day and softer in the evening and at night: once the level is built and on
// every change of the time of day, the music service's volume glides to the level for the
// time of day. Starting and stopping the music is not its business.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/daycycle/DayTimeType.h"

namespace Game {
class DayTimeController;
}

namespace Game::Music {

class GameplayMusicController : public Engine::Component {
public:
    static constexpr float kVolumeChangeDuration = 1.0f;

    // The volume for a time of day: Day 1, Evening 0.5, Night 0.05, anything else 0.
    static float VolumeFor(DayTimeType dayTime);
    // The volume for the scene's current time of day (Day when the scene has no day time).
    static float GetMusicVolumeFromDayTime();

    void Start() override;
    void OnDestroy() override;

    // At the end of every level build, after its time of day is set.
    void InitialSetup();

private:
    void OnDayTimeChanged(DayTimeType dayTime);
    void FadeTo(float volume);

    Engine::Ref<DayTimeController> dayTimeController;
    std::uint64_t dayTimeSubscription = 0;
};

}  // namespace Game::Music
