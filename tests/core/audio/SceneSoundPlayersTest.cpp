// The scene components that play a sound on a click, a pointer release or an activation.
#include <algorithm>

#include "core/audio/ActivationAudioPlayer.h"
#include "core/audio/OnClickAudioPlayer.h"
#include "core/audio/PointerReleaseAudioPlayer.h"
#include "core/audio/SimpleAudioPlayer.h"
#include "engine/object/Resources.h"
#include "engine/ui/Button.h"
#include "tests/core/audio/AudioFixture.h"

namespace {

using namespace Game::Audio;

// Each id holds a single clip, so counting the starts of that clip counts the plays of its id.
class SceneSoundPlayersTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Add("UI_Click", {Clip("click", 0.1f)});
        Add("Hidden_Found", {Clip("found", 0.1f)});
        MakeManager();
    }
    // How many times a clip was started.
    int Plays(const std::string& clip) {
        int n = 0;
        // The comparison adds 1 or 0. The history runs through the whole test, so the counts are
        // running totals, not plays since the last check.
        for (const auto& play : Audio().History()) n += play.clip == clip;
        return n;
    }
};

TEST_F(SceneSoundPlayersTest, ClickAndPointerReleaseSoundsPlayTheClick) {
    Engine::GameObject* object = Engine::GameObject::Create("Button");
    auto* button = object->AddComponent<Engine::Button>();
    auto* clickSound = object->AddComponent<OnClickAudioPlayer>();
    // The test assigns no button: the component has to pick up the one on its own object.
    EXPECT_EQ(clickSound->button.Get(), button);
    button->Click();
    button->Click();
    EXPECT_EQ(Plays("click"), 2);

    Engine::PointerEventData pointer;
    object->AddComponent<PointerReleaseAudioPlayer>()->OnPointerUp(pointer);
    EXPECT_EQ(Plays("click"), 3);

    // Gone with its component: the button clicks on in silence.
    Engine::Destroy(clickSound);
    // Destroy takes effect at the end of a frame, so one has to pass before the button is clicked
    // again.
    Frames(1);
    button->Click();
    EXPECT_EQ(Plays("click"), 3);
}

TEST_F(SceneSoundPlayersTest, ActivationSoundsWaitTheirDelayAndCanPlayOnlyOnce) {
    // With framesToWait at 0 the sound must start within the activation itself, and the check that
    // it has not played yet is skipped.
    struct Case {
        const char* name;
        float delay;
        bool onlyOnce;
        int framesToWait;
        int playsAfterThreeActivations;
    };
    const Case cases[] = {
        {"at once, every time", 0.0f, false, 0, 3},
        {"after a delay, every time", 0.25f, false, 2, 3},
        {"after a delay, once", 0.25f, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave their plays in the shared history. The first adds three, so the
        // second starts from 3 and the third from 6.
        const int before = Plays("found");
        Engine::GameObject* object = Engine::GameObject::Create("Banner");
        // Inactive until the fields are set, so that the first activation counted is the one in
        // the loop, with the right delay and onlyOnce.
        object->SetActive(false);
        auto* sound = object->AddComponent<ActivationAudioPlayer>();
        sound->audioId = Engine::AssetRef<AudioId>("Hidden_Found");
        sound->delay = c.delay;
        sound->onlyOnce = c.onlyOnce;
        for (int i = 0; i < 3; ++i) {
            object->SetActive(true);
            if (c.framesToWait > 0) {
                // Just after activation i the count holds the earlier rounds alone: 0, 1, 2 for a
                // repeating player, but 0, 1, 1 for one that plays once.
                EXPECT_EQ(Plays("found"), before + (c.onlyOnce ? std::min(i, 1) : i));  // not yet
                Frames(c.framesToWait);
            }
            object->SetActive(false);
        }
        EXPECT_EQ(Plays("found") - before, c.playsAfterThreeActivations);
        // The flag is set for repeating players too, so done does not mean that later activations
        // will be silent.
        EXPECT_TRUE(sound->done);
    }
}

TEST_F(SceneSoundPlayersTest, ASimplePlayerStaysQuietUntilItStartsWorkingAndWhileDisabled) {
    Engine::GameObject* object = Engine::GameObject::Create("Lever");
    object->SetActive(false);
    auto* sound = object->AddComponent<SimpleAudioPlayer>();
    sound->audioId = Engine::AssetRef<AudioId>("Hidden_Found");
    sound->playOnActivation = true;
    sound->delayToStartWorking = 0.5f;
    object->SetActive(true);  // created and activated: not working yet
    EXPECT_FALSE(sound->isWorking);
    // A request made too early is dropped, not queued: after the wait the total is 1, which is the
    // second call alone.
    sound->Play();
    EXPECT_EQ(Plays("found"), 0);
    Frames(4);
    EXPECT_TRUE(sound->isWorking);
    sound->Play();
    EXPECT_EQ(Plays("found"), 1);
    object->SetActive(false);
    // No frame passes before the check, so the start delay does not apply again once the component
    // is working.
    object->SetActive(true);  // plays on activation
    EXPECT_EQ(Plays("found"), 2);
    sound->SetEnabled(false);
    sound->Play();
    EXPECT_EQ(Plays("found"), 2);

    // A missing id asset is reported, not played.
    auto* broken = Engine::GameObject::Create("Broken")->AddComponent<SimpleAudioPlayer>();
    broken->audioId = Engine::AssetRef<AudioId>("NoSuchSound");
    broken->Play();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "NoSuchSound"));
}

}  // namespace
