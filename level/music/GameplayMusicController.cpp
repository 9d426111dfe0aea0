/*
 * Turns the time of day into a target volume and asks the music service to glide there. Two paths
 * lead to the fade: InitialSetup reads the current time of day, and the day-time event brings the
 * new one with it. Events during a level build are dropped, so the InitialSetup call after the
 * build is what makes up for them.
 */
#include "level/music/GameplayMusicController.h"

#include "core/audio/MusicController.h"
#include "core/startup/Global.h"
#include "level/loading/LevelLoader.h"
#include "world/daycycle/DayTimeController.h"

namespace Game::Music {

float GameplayMusicController::VolumeFor(DayTimeType dayTime) {
    switch (dayTime) {
        case DayTimeType::Day: return 1.0f;
        case DayTimeType::Evening: return 0.5f;
        case DayTimeType::Night: return 0.05f;
    }
    // Reached only by a value outside the three cases, which silences the music.
    return 0.0f;
}

float GameplayMusicController::GetMusicVolumeFromDayTime() {
    const DayTimeController* controller = DayTimeController::Instance();
    return VolumeFor(controller ? controller->CurrentDayTime() : DayTimeType::Day);
}

void GameplayMusicController::Start() {
    DayTimeController* controller = DayTimeController::Instance();
    if (!controller) return;
    // Kept so that OnDestroy unsubscribes from this same controller, and only while it still
    // exists.
    dayTimeController = controller;
    dayTimeSubscription =
        controller->onDayTimeChanged.Subscribe(*this, [this](DayTimeType dayTime) { OnDayTimeChanged(dayTime); });
}

void GameplayMusicController::OnDestroy() {
    if (DayTimeController* controller = dayTimeController.Get()) controller->onDayTimeChanged.Remove(dayTimeSubscription);
    dayTimeSubscription = 0;
}

void GameplayMusicController::InitialSetup() { FadeTo(GetMusicVolumeFromDayTime()); }

void GameplayMusicController::OnDayTimeChanged(DayTimeType dayTime) {
    // The build sets the time of day itself and applies the final one when it ends.
    if (const LevelEditor::LevelLoader* loader = LevelEditor::LevelLoader::Instance(); loader && loader->IsLoading())
        return;
    FadeTo(VolumeFor(dayTime));
}

void GameplayMusicController::FadeTo(float volume) {
    if (auto* music = Global::Get<Audio::MusicController>()) music->FadeVolume(volume, kVolumeChangeDuration);
}

}  // namespace Game::Music
