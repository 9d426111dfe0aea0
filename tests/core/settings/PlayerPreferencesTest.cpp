// The player's settings: applied when the service starts and on every set, kept in the
// preferences file, and their keys and stored forms.
#include <vector>

#include "core/input/CustomVirtualMouseInput.h"
#include "core/settings/BoolPreferenceParameter.h"
#include "core/settings/IntPreferenceParameter.h"
#include "core/settings/StringPreferenceParameter.h"
#include "tests/core/settings/SettingsFixture.h"

namespace {

using namespace Game::Settings;
using Prefs = Project::SavingSystem::SerializablePreferences;

// The empty subclass gives these tests a suite name of their own, which SetUp puts into the name
// of each test's folder.
class PlayerPreferencesTest : public SettingsFixture {};

TEST_F(PlayerPreferencesTest, AFreshInstallPlaysAtFullLevelWithCursorSpeedOneAndWritesNothing) {
    Run run;
    MakeGlobal(run);
    EXPECT_EQ(Preferences().CurrentCursorSpeedValue(), 0.0f);  // not started yet
    std::vector<float> speeds;
    // Subscribed before the first step, so the value applied when the service starts is recorded
    // too. The single entry expected below means it is announced once.
    Preferences().onCursorSpeedChanged.Subscribe(Preferences(), [&speeds](float v) { speeds.push_back(v); });
    world.Step(0.1f);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
    EXPECT_EQ(Decibels("EffectsVolume"), 0.0f);
    EXPECT_EQ(Preferences().CurrentCursorSpeedValue(), 1.0f);
    EXPECT_EQ(speeds, std::vector<float>{1.0f});
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    EXPECT_EQ(run.music->Key(), "PlayerPreference_MusicVolume");
    // The stored key says Sfx while the mixer parameter says Effects. The two names are
    // independent, and renaming the key would lose the values already stored under it.
    EXPECT_EQ(run.effects->Key(), "PlayerPreference_SfxVolume");
    EXPECT_EQ(run.cursor->Key(), "PlayerPreference_CursorSpeed");
}

TEST_F(PlayerPreferencesTest, SettingAVolumeStoresItAndSetsTheMixerAtOnce) {
    Run run;
    MakeGlobal(run);
    world.Step(0.1f);
    struct Case {
        float volume, decibels;
    };
    // The level is 20 * log10(volume), so 0.25 gives -12.0412 and each halving costs about 6.02
    // dB. Zero has no finite logarithm, so silence is expected at a floor of -80.
    const Case cases[] = {{0.25f, -12.0412f}, {0.5f, -6.0206f}, {1.0f, 0.0f}, {0.0f, -80.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        run.music->Set(c.volume);
        run.effects->Set(c.volume);
        EXPECT_EQ(Prefs::Get("PlayerPreference_MusicVolume", -1.0f), c.volume);
        EXPECT_EQ(Prefs::Get("PlayerPreference_SfxVolume", -1.0f), c.volume);
        EXPECT_NEAR(Decibels("MusicVolume"), c.decibels, 1e-3f);
        EXPECT_NEAR(Decibels("EffectsVolume"), c.decibels, 1e-3f);
        // The gain is the level turned back into a linear factor. For volume 0 a plain conversion
        // of -80 dB would give 0.0001, outside the tolerance of 0.00001, so the mixer has to treat
        // the floor as full silence.
        EXPECT_NEAR(Engine::AudioSystem::Current().mixer().GroupGain("Effects"), c.volume, 1e-5f);
        EXPECT_NE(PrefsText().find("PlayerPreference_MusicVolume"), std::string::npos);
    }

    // Subscribed after the start this time, so the list holds only what the Set announces.
    std::vector<float> speeds;
    Preferences().onCursorSpeedChanged.Subscribe(Preferences(), [&speeds](float v) { speeds.push_back(v); });
    run.cursor->Set(0.4f);
    EXPECT_EQ(Preferences().CurrentCursorSpeedValue(), 0.4f);
    EXPECT_EQ(speeds, std::vector<float>{0.4f});
    EXPECT_EQ(Game::CustomVirtualMouseInput::CursorSpeedSetting(), 0.4f);  // the gamepad pointer follows
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(PlayerPreferencesTest, TheNextRunStartsWithTheStoredSettings) {
    {
        Run first;
        MakeGlobal(first);
        world.Step(0.1f);
        first.music->Set(0.25f);
        first.effects->Set(0.0f);
        first.cursor->Set(0.7f);
    }
    // A new run: a new world, the file read again, fresh assets.
    Engine::World next;
    // Reading the file again makes the values below come through the disk instead of the memory of
    // the first run.
    Prefs::Load();
    // These are new parameter objects; only their keys tie them to what the first run stored.
    Run second;
    MakeGlobal(second);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);  // not until the service starts
    // Steps the new world, not the fixture's: the service made by the second MakeGlobal starts
    // there.
    next.Step(0.1f);
    EXPECT_NEAR(Decibels("MusicVolume"), -12.0412f, 1e-3f);
    EXPECT_EQ(Decibels("EffectsVolume"), -80.0f);
    EXPECT_EQ(Engine::AudioSystem::Current().mixer().GroupGain("Effects"), 0.0f);
    EXPECT_EQ(Preferences().CurrentCursorSpeedValue(), 0.7f);
}

TEST_F(PlayerPreferencesTest, SettingsWithoutNamedParametersAreKeyedByNumberAndBooleansByInteger) {
    BoolPreferenceParameter flag;
    IntPreferenceParameter count;
    StringPreferenceParameter name;
    name.key = "PlayerPreference_Name";  // a key given in the asset is kept
    EXPECT_EQ(flag.Key(), "PlayerPreference_0");
    EXPECT_EQ(count.Key(), "PlayerPreference_0");
    EXPECT_EQ(name.Key(), "PlayerPreference_Name");

    // Has to come before the loop below, which stores a value under this key and so ends the use
    // of the default.
    flag.defaultValue = true;
    EXPECT_TRUE(flag.Get());  // never stored: the default, and nothing is written
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    struct Case {
        int stored;
        bool reads;
    };
    // Of these values only those above zero read as true: 7 does and -2 does not, so a plain test
    // for non-zero would fail the last case.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}, Case{-2, false}}) {
        SCOPED_TRACE(c.stored);
        Prefs::Set("PlayerPreference_0", c.stored);
        EXPECT_EQ(flag.Get(), c.reads);
    }
    flag.Set(true);
    EXPECT_EQ(Prefs::Get("PlayerPreference_0", -1), 1);
    flag.Set(false);
    EXPECT_EQ(Prefs::Get("PlayerPreference_0", -1), 0);
    EXPECT_EQ(count.Get(), 0);  // the integer setting shares the key and the store

    name.Set("Zoë");
    EXPECT_EQ(Prefs::Get("PlayerPreference_Name", std::string()), "Zoë");
    // A stored string does not count as an integer under the same key.
    EXPECT_FALSE(Prefs::HasInt("PlayerPreference_Name"));
}

}  // namespace
