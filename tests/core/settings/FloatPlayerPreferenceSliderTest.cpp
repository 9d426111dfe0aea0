// The settings slider: shows the stored value when it opens, stores and applies every change.
#include "core/settings/FloatPlayerPreferenceSlider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/core/settings/SettingsFixture.h"

namespace {

using namespace Game::Settings;
using Prefs = Project::SavingSystem::SerializablePreferences;

// Drives the slider component through activation and SetValue alone, and reads the effect back
// from the slider, the store, the preferences file and the mixer.
class FloatPlayerPreferenceSliderTest : public SettingsFixture {
protected:
    // A slider bound to setting, built inactive and then opened.
    Engine::Slider* OpenSlider(const std::shared_ptr<FloatPreferenceParameter>& setting) {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* object = Engine::GameObject::Create("Slider", &canvas->transform());
        // The object stays inactive while it is put together, so that activation at the end finds
        // the slider and the setting in place. Activated earlier, the component could open with no
        // parameter to read.
        object->SetActive(false);
        object->AddComponent<Engine::RectTransform>();
        auto* slider = object->AddComponent<Engine::Slider>();
        object->AddComponent<FloatPlayerPreferenceSlider>()->parameter = setting;
        object->SetActive(true);
        return slider;
    }
};

TEST_F(FloatPlayerPreferenceSliderTest, OpeningShowsTheStoredValueAndWritesNothing) {
    Run run;
    MakeGlobal(run);
    world.Step(0.1f);
    EXPECT_EQ(OpenSlider(run.music)->value(), 1.0f);  // a fresh install
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    run.effects->Set(0.3f);
    // Taken after the Set, so a later difference can only come from opening the slider.
    const std::string before = PrefsText();
    Engine::Slider* slider = OpenSlider(run.effects);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(PrefsText(), before);
    // 20 * log10(0.3) = -10.4576: the level applied by the Set still stands after opening.
    EXPECT_NEAR(Decibels("EffectsVolume"), -10.4576f, 1e-3f);
}

TEST_F(FloatPlayerPreferenceSliderTest, MovingTheSliderStoresAndAppliesAtOnce) {
    Run run;
    MakeGlobal(run);
    world.Step(0.1f);
    Engine::Slider* music = OpenSlider(run.music);
    Engine::Slider* cursor = OpenSlider(run.cursor);
    music->SetValue(0.5f);
    cursor->SetValue(0.25f);
    // The fallback of -1 is no value used here, so a key that was never stored fails the check.
    EXPECT_EQ(Prefs::Get("PlayerPreference_MusicVolume", -1.0f), 0.5f);
    EXPECT_NEAR(Decibels("MusicVolume"), -6.0206f, 1e-3f);
    EXPECT_EQ(Preferences().CurrentCursorSpeedValue(), 0.25f);
    EXPECT_NE(PrefsText().find("PlayerPreference_CursorSpeed"), std::string::npos);

    // Closed and opened again, it shows what was stored.
    music->gameObject().SetActive(false);
    // Written straight to the store while the slider is closed, past both the slider and its
    // parameter. The slider was left at 0.5, so showing 0.8 takes a fresh read on activation.
    Prefs::Set("PlayerPreference_MusicVolume", 0.8f);
    music->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
}

}  // namespace
