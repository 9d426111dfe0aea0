// Playing sound-effect ids: clip orders, pitch and volume, the id map, and the pooled players'
// lifecycle.
#include <algorithm>
#include <set>

#include "core/audio/AudioPlayer.h"
#include "core/audio/Audios.h"
#include "tests/core/audio/AudioFixture.h"

namespace {

using namespace Game::Audio;
using Order = AudioClipPlayOrder;

// Each playing test fills the configuration, makes the manager, plays ids, and compares the
// returned playing data with the audio system's history of what was heard. Time moves only when a
// test steps frames of 0.125 s, so clip ends and player returns can be checked on exact frames.
// Players come from a shared pool and go back to it after a stop or some time after their clip
// ends, which is why several tests count idle players or compare player pointers.
class AudioManagerTest : public AudioFixture {};

TEST_F(AudioManagerTest, ClipsPlayInTheirOrderPerId) {
    struct Case {
        const char* name;
        Order order;
        int clips;
        std::vector<std::string> expected;
    };
    // Both known orders start at the first clip. With three clips, last to first steps down from
    // index 0 and wraps: 0, 2, 1, 0, 2, heard as A, C, B, A, C. An unknown order stays on index 0.
    const std::vector<Case> cases = {
        {"first to last", Order::FirstToLast, 3, {"A", "B", "C", "A", "B"}},
        {"last to first", Order::LastToFirst, 3, {"A", "C", "B", "A", "C"}},
        {"first to last, one clip", Order::FirstToLast, 1, {"A", "A", "A"}},
        {"last to first, one clip", Order::LastToFirst, 1, {"A", "A", "A"}},
        {"random, one clip", Order::Random, 1, {"A", "A", "A"}},
        {"an order the game does not know", static_cast<Order>(7), 3, {"A", "A", "A"}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<Engine::AudioClip>> clips;
        for (int i = 0; i < c.clips; ++i) clips.push_back(Clip(std::string(1, static_cast<char>('A' + i))));
        // Each case is an id of its own, so its place in the order is not moved by the other
        // cases.
        Add(c.name, clips, c.order);
    }
    AudioManager* manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> handed, heard;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // No frame passes between plays, so the order advances with each request and not when
            // a clip finishes.
            const AudioPlayingData data = manager->PlaySFX(c.name, false);
            ASSERT_TRUE(data.IsValid);
            handed.push_back(data.Clip->name());
            heard.push_back(Audio().History().back().clip);
        }
        EXPECT_EQ(handed, c.expected);
        EXPECT_EQ(heard, c.expected);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, EachPlayDrawsAPitchInRangeAndUsesTheIdsVolumeAndGroup) {
    // This reference points into the configuration's vector. Another Add could move the entries
    // and leave it dangling, so the fields are set before anything else is added.
    AudioSettings& settings = Add("Pitchy", {Clip("A"), Clip("B"), Clip("C")});
    settings.minRandomPitch = 0.9f;
    settings.maxRandomPitch = 1.1f;
    settings.volume = 0.6f;
    settings.mixerGroup = "Effects";
    AudioManager* manager = MakeManager();

    std::set<std::string> clips;
    // Both start outside the allowed range on the wrong side, so the first play replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 60; ++i) {
        const AudioPlayingData data = manager->PlaySFX("Pitchy", false);
        const Engine::AudioSource& source = *data.Player->audioSource;
        const Engine::AudioPlay& play = Audio().History().back();
        EXPECT_EQ(play.pitch, source.pitch());
        EXPECT_FLOAT_EQ(play.volume, 0.6f);
        EXPECT_EQ(play.group, "Effects");
        low = std::min(low, play.pitch);
        high = std::max(high, play.pitch);
        clips.insert(play.clip);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    // The range is 0.2 wide, and sixty draws must spread over more than half of it. The fixture
    // seeds the random generator, which keeps the outcome repeatable.
    EXPECT_GT(high - low, 0.1f);  // it varies per play
    EXPECT_EQ(clips, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(AudioManagerTest, DuplicateAndUnknownIdsAreLoggedAndNeverCrash) {
    // No manager anywhere: nothing plays.
    EXPECT_FALSE(Audios::Play(Audios::UI_Click).IsValid);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "There is no audio manager"));
    log.Clear();

    Add("UI_Click", {Clip("first")});
    Add("UI_Click", {Clip("second")});
    Add("Empty", {});
    Add("Hole", {nullptr});
    MakeManager();
    // Making the manager reports just the duplicate. The entries without a usable clip are
    // reported when they are played.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Audio Id: UI_Click is duplicated on the AudioConfiguration"));
    // The first entry of a duplicated id wins. This play also accounts for the one active player
    // counted further down.
    EXPECT_EQ(Audios::Play(Audios::UI_Click).Clip->name(), "first");

    const std::size_t played = Audio().History().size();
    for (const char* id : {"Nope", "Empty", "Hole"}) {
        SCOPED_TRACE(id);
        // Clearing on each pass ties the count of one to the current id. After the loop the log
        // holds only the messages for "Hole".
        log.Clear();
        const AudioPlayingData data = Audios::PlayLoop(id);
        EXPECT_FALSE(data.IsValid);
        EXPECT_FALSE(data.IsPlaying());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Audio Hole has missing AudioClips"));
    EXPECT_EQ(Audio().History().size(), played);
    // One frame is 0.125 s and the clip "first" lasts 0.5 s, so its player is still out.
    Frames(1);
    // The unknown id took no player; the clip-less ones gave theirs straight back.
    EXPECT_EQ(Engine::FindObjectsOfType<AudioPlayer>(false).size(), 1u);
    EXPECT_EQ(configuration->CheckMissingFiles(), 1);
}

TEST_F(AudioManagerTest, AOneShotEndsWithItsClipAndItsPlayerReturnsHalfASecondLater) {
    Add("Ding", {Clip("ding", 0.5f)});
    AudioManager* manager = MakeManager();
    // Starting away from zero lets the start time be told from a default value.
    Frames(1);  // t = 0.125
    const AudioPlayingData data = manager->PlaySFX("Ding", false);
    ASSERT_TRUE(data.IsValid);
    EXPECT_FLOAT_EQ(data.StartedTime, 0.125f);
    EXPECT_FLOAT_EQ(data.Duration(), 0.5f);
    EXPECT_FALSE(data.IsLoop);
    AudioPlayer* player = data.Player.Get();
    EXPECT_EQ(player->CurrentId(), std::optional<std::string>("Ding"));

    Frames(3);  // t = 0.5
    EXPECT_TRUE(data.IsPlaying());
    Frames(1);  // t = 0.625: the clip's end
    EXPECT_FALSE(data.IsPlaying());
    EXPECT_TRUE(Audio().Playing().empty());
    EXPECT_DOUBLE_EQ(Audio().History().back().endTime, 0.625);

    // A silent player is not yet an idle one: it stays active and outside the pool for half a
    // second after the clip's end.
    Frames(3);  // t = 1.0: still out
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(IdlePlayers(), 0u);
    Frames(1);  // t = 1.125: 0.5 s after the end
    EXPECT_FALSE(player->gameObject().activeSelf());
    // Going back to the pool clears the player's id and playing data, so nothing of the old play
    // is left on it for the next user.
    EXPECT_FALSE(player->CurrentId());
    EXPECT_FALSE(player->CurrentPlayingData().IsValid);
    EXPECT_EQ(IdlePlayers(), 1u);

    // The next play reuses it.
    EXPECT_EQ(manager->PlaySFX("Ding", false).Player.Get(), player);
}

TEST_F(AudioManagerTest, ALoopKeepsItsPlayerUntilStopped) {
    Add("Hum", {Clip("hum", 0.25f)});
    AudioManager* manager = MakeManager();
    AudioPlayingData data = manager->PlaySFX("Hum", true);
    Frames(24);  // 3 s: twelve passes
    EXPECT_TRUE(data.IsPlaying());
    EXPECT_EQ(Audio().Playing().size(), 1u);
    // An explicit stop returns the player at once, without the half second that follows a natural
    // end.
    data.Player->Stop();
    EXPECT_TRUE(Audio().Playing().empty());
    EXPECT_EQ(IdlePlayers(), 1u);
    // A second return would put the same player in the pool twice, and two later plays could then
    // share it.
    data.Player->Stop();  // idle now: nothing happens
    EXPECT_EQ(IdlePlayers(), 1u);

    data = manager->PlaySFX("Hum", true);
    Engine::AudioSource& source = *data.Player->audioSource;
    data.Player->FadeOutAndStop();
    // Two frames are 0.25 s, half of the fade, so the volume lies strictly between its ends and
    // the sound still counts as playing.
    Frames(2);
    EXPECT_GT(source.volume(), 0.0f);
    EXPECT_LT(source.volume(), 1.0f);
    EXPECT_EQ(Audio().Playing().size(), 1u);
    Frames(2);  // 0.5 s
    EXPECT_TRUE(Audio().Playing().empty());
    EXPECT_EQ(IdlePlayers(), 1u);
    // A new play is heard at its own volume again.
    manager->PlaySFX("Hum", false);
    // The fade lowered the volume of this pooled source, so a play has to set it afresh.
    EXPECT_FLOAT_EQ(Audio().History().back().volume, 1.0f);
}

TEST_F(AudioManagerTest, AnEarlierPlaysTimedReturnDoesNotCutTheNextSoundShort) {
    Add("Long", {Clip("long", 1.0f)});
    AudioManager* manager = MakeManager();
    const AudioPlayingData first = manager->PlaySFX("Long", false);  // its return is due at 1.5 s
    Frames(1);
    // Stopped at 0.125 s, the player is free long before the return planned for 1.5 s.
    first.Player->Stop();
    Frames(5);  // t = 0.75
    const AudioPlayingData second = manager->PlaySFX("Long", false);  // ends at 1.75
    // The test means something only if the second play gets the same player, since the old return
    // concerns that one.
    ASSERT_EQ(second.Player.Get(), first.Player.Get());
    Frames(7);  // t = 1.625: past the first play's return time
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(second.Player->CurrentId(), std::optional<std::string>("Long"));
    EXPECT_EQ(Audio().Playing().size(), 1u);
    Frames(5);  // t = 2.25: its own return, 0.5 s after its end
    EXPECT_FALSE(second.Player->CurrentId());
    // Had the old return cut in at 1.5 s, the duration would be 0.75 s.
    EXPECT_DOUBLE_EQ(Audio().History().back().Duration(), 1.0);
}

TEST_F(AudioManagerTest, UpkeepNamesAnEntryAfterItsFirstClipAndTakesBlanksOutOfIds) {
    AudioSettings& unnamed = Add("", {Clip("door creak")});
    // These values are set so that upkeep has something to reset: an entry it names goes back to
    // volume 1 and pitch 1.
    unnamed.volume = 0.3f;
    unnamed.minRandomPitch = 0.5f;
    Add("Big Bang", {Clip("bang")}).volume = 0.4f;
    // With neither an id nor a clip there is nothing to take a name from, so the id stays empty.
    Add("", {});
    configuration->RefreshEntries_Editor();
    const auto& audios = configuration->Audios();
    EXPECT_EQ(audios[0].id, "door_creak");
    EXPECT_EQ(audios[0].volume, 1.0f);
    EXPECT_EQ(audios[0].minRandomPitch, 1.0f);
    EXPECT_EQ(audios[1].id, "Big_Bang");
    EXPECT_EQ(audios[1].volume, 0.4f);  // a named entry keeps its values
    EXPECT_EQ(audios[2].id, "");
    // The ids have just changed, so the id map is rebuilt before looking one up by its new name.
    configuration->ForceReinitializeAudioSettingsMap();
    EXPECT_TRUE(configuration->GetAudioById("door_creak"));
}

TEST_F(AudioManagerTest, TheInstanceIsTheLatestManagerThenOneFoundInTheScene) {
    Add("Ding", {Clip("ding")});
    AudioManager* older = MakeManager("Older");
    AudioManager* newer = MakeManager("Newer");
    EXPECT_EQ(AudioManager::Instance(), newer);
    // Making the newer manager took the older one's place as the instance. Once the newer is gone,
    // the older has to be found again in the scene.
    Engine::Destroy(&newer->gameObject());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), older);
    EXPECT_TRUE(Audios::Play("Ding").IsValid);
}

}  // namespace
