// The level's indicators in a play scene over the test items: the level-name banner's timeline
// and text for every kind of level, the objective badges popping when their goal is met (at
// load with restored progress, or by the registries during play), and neither in the editor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/profanity/ProfanityFilter.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/indicators/LevelIndicators.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/loading/LoadLevelWithGuid.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/stores/LevelSaveManagement.h"
#include "level/stores/PlayFabLevelSaveManagement.h"
#include "world/entities/Entity.h"

namespace LevelTest {
namespace {

using Game::UI::Common::CompletedObjectiveUI;
using Game::UI::Common::LevelIndicators;
using Game::UI::Common::LevelNameIntroDisplay;
using Game::Scripts::HiddenSystem::HiddenObjectsController;

constexpr const char* kOwnGuid = "00000000-0000-4000-8000-0000000000a1";
constexpr const char* kDownloadedGuid = "00000000-0000-4000-8000-0000000000a2";
constexpr const char* kMeadowGuid = "00000000-0000-4000-8000-0000000000f1";
// Binary-exact, so every moment of the timeline falls on a frame.
constexpr float kStep = 1.0f / 32.0f;

std::shared_ptr<LevelData> CupLevel() {
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kCup, "cup-1", {1, 0}), Item(kTable, "table-1", {-3, 0})};
    level->hiddenObjects.definitionsGuid = {kCup};
    return level;
}

class LevelIndicatorsTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Engine::Localization::Instance().LoadTable("Term\ten\tes\nLevel_Name/MEADOW\tThe Sunny Meadow\tEl prado\n");
        Game::Audio::AudioSettings pop;
        pop.id = "Objective_Completed";
        pop.clips = {Engine::AudioClip::Silent("Objective_Completed_1", 0.5f)};
        audio->audios.push_back(pop);
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) { BuildScene(); });
    }
    void TearDown() override {
        Quellis::Profanity::ProfanityFilter::UseDefaultSources();
        LevelLoaderFixture::TearDown();
    }

    void BuildScene() {
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = database;
        BuildSceneParts();
        Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
        Engine::GameObject* audioObject = Engine::GameObject::Create("Audio");
        audioObject->SetActive(false);
        audioObject->AddComponent<Game::Audio::AudioManager>()->configuration = audio;
        audioObject->SetActive(true);
        Engine::GameObject* hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        sceneLoader = MakeLoader();
        Engine::GameObject::Create("LoadLevelWithGuid")->AddComponent<Game::LevelEditor::LoadLevelWithGuid>();
        sceneLoader->onLevelLoadFinished.Add([this] { readyAt = Engine::Time::time(); });
        Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(sceneLoader.Get());
        Game::Fairies::FairiesController::AddTo(*hud);
        Game::ThumbnailCreatorUtilities::PhotoSetsManager::AddTo(sceneLoader.Get());
        indicators = LevelIndicators::AddTo(*hud, nullptr);
        indicators.banner->onHide.Add([this] { hiddenAt.push_back(Engine::Time::time() - origin); });
    }

    // Opens the scene with the level chosen before and steps until it is built and the scene
    // change is over; the banner's timeline counts from then.
    void Open(const char* scene) {
        readyAt = -1;
        hiddenAt.clear();
        Scenes().ChangeScene(scene);
        for (int i = 0; i < 2000 && (readyAt < 0 || Scenes().IsChangingScene()); ++i) world.Step(kStep);
        ASSERT_GE(readyAt, 0) << "the level was built";
        origin = Engine::Time::time();
    }
    // Builds the level again in the open scene (no scene change): the timeline counts from the
    // level-ready signal.
    void Rebuild() {
        hiddenAt.clear();
        readyAt = -1;
        sceneLoader->Restart();
        for (int i = 0; i < 2000 && readyAt < 0; ++i) world.Step(kStep);
        ASSERT_GE(readyAt, 0);
        origin = readyAt;
    }
    // Steps until that many seconds after the timeline's start.
    void StepTo(double seconds) {
        while (Engine::Time::time() - origin < seconds - 1e-9) world.Step(kStep);
    }
    void StoreDownloaded(const std::string& name) {
        auto meta = std::make_shared<LevelMetaData>();
        meta->guid = kDownloadedGuid;
        meta->levelName = name;
        ASSERT_TRUE(Game::Global::Get<Game::PlayFab::PlayFabLevelSaveManagement>()->Save(meta, *CupLevel(), true));
        LevelMetaData choice;
        choice.guid = kDownloadedGuid;
        Configuration().SetLevelMetaData(choice, true);
    }
    void StoreOwn(const std::string& name) {
        auto meta = std::make_shared<LevelMetaData>();
        meta->guid = kOwnGuid;
        meta->levelName = name;
        ASSERT_TRUE(Game::Global::Get<Game::LevelEditor::LevelSaveManagement>()->Save(meta, *CupLevel(), true));
        LevelMetaData choice;
        choice.guid = kOwnGuid;
        Configuration().SetLevelMetaData(choice, false);
    }

    float Alpha() const { return indicators.banner->canvasGroup->alpha(); }
    std::string Label() const { return indicators.banner->label->text(); }
    static float Scale(const CompletedObjectiveUI* badge) { return badge->transform().localScale().x; }
    int PopSounds() const {
        int n = 0;
        for (const auto& play : Engine::AudioSystem::Current().History())
            if (play.clip == "Objective_Completed_1") ++n;
        return n;
    }
    Game::Entity* Cup() {
        for (Game::Entity* e : Engine::FindObjectsOfType<Game::Entity>())
            if (e->InstanceId() == "cup-1") return e;
        return nullptr;
    }

    std::shared_ptr<Game::Audio::AudioSettingsConfiguration> audio =
        std::make_shared<Game::Audio::AudioSettingsConfiguration>();
    LevelIndicators indicators;
    double readyAt = -1, origin = -1;
    std::vector<double> hiddenAt;
};

// Fades in after `delay`, stays `durationInScreen` + 1 s from the start of that fade, fades
// out over 0.8 s and says it has gone 0.75 s into the fade-out, just before it ends. Counted
// from the level-ready signal; when a scene change still covers the level then, from the end
// of the change.
TEST_F(LevelIndicatorsTest, BannerTimelineAndHideNotice) {
    struct Case {
        float delay, durationInScreen;
        bool rebuilt;  // built again in the open scene, else opened by the scene change
    };
    for (const Case c : {Case{1, 1, true}, Case{0.5f, 2.5f, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", on screen " << c.durationInScreen
                                        << (c.rebuilt ? ", rebuilt" : ", opened"));
        Configuration().SetDesignLevel(Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow"));
        // The banner of the scene about to be built takes the case's timings when it is made.
        world.scenes().Register("Game_Loader", [this, c](Engine::Scene&) {
            BuildScene();
            indicators.banner->delay = c.delay;
            indicators.banner->durationInScreen = c.durationInScreen;
        });
        Open("Game_Loader");
        if (c.rebuilt) {
            StepTo(8);  // the first run is over
            Rebuild();
        } else {
            EXPECT_EQ(Alpha(), 0.0f) << "nothing shown under the cover";
            EXPECT_LT(readyAt, origin) << "the level was ready before the cover went";
        }
        const double fadeIn = c.delay, fadeOut = c.delay + c.durationInScreen + 1, hide = fadeOut + 0.75;
        EXPECT_EQ(Label(), "The Sunny Meadow") << "the story level's translated name, not its stored one";
        StepTo(fadeIn - kStep);
        EXPECT_EQ(Alpha(), 0.0f);

        StepTo(fadeIn + 0.4);
        EXPECT_GT(Alpha(), 0.0f);
        EXPECT_LT(Alpha(), 1.0f);
        StepTo(fadeIn + 0.8);
        EXPECT_EQ(Alpha(), 1.0f) << "fully shown 0.8 s into the fade";
        StepTo(fadeOut - kStep);
        EXPECT_EQ(Alpha(), 1.0f);
        StepTo(fadeOut);
        EXPECT_LT(Alpha(), 1.0f) << "the fade-out has begun";
        StepTo(hide - kStep);
        EXPECT_TRUE(hiddenAt.empty());
        EXPECT_GT(Alpha(), 0.0f);
        StepTo(hide);
        ASSERT_EQ(hiddenAt.size(), 1u);
        EXPECT_NEAR(hiddenAt[0], hide, 1e-6);
        EXPECT_GT(Alpha(), 0.0f) << "the notice comes before the fade-out has quite ended";
        StepTo(fadeOut + 0.8);
        EXPECT_EQ(Alpha(), 0.0f);
        StepTo(hide + 3);
        EXPECT_EQ(hiddenAt.size(), 1u) << "once per level-ready signal";
    }
}

TEST_F(LevelIndicatorsTest, BannerNamesEveryKindOfLevel) {
    Quellis::Profanity::ProfanityFilter::SetSources(
        {Quellis::Profanity::ProfanityFilter::ParseSource("test", "gosh\n")});
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::string name;  // "" = nothing to show: the banner stays transparent
    };
    const std::vector<Case> cases = {
        {"a story level", [] {}, "The Sunny Meadow"},
        {"a downloaded level", [this] { StoreDownloaded("Oh gosh, a garden"); }, "Oh ****, a garden"},
        {"an own level", [this] { StoreOwn("My gosh garden"); }, "My gosh garden"},
        {"an online level held in memory", [this] { Configuration().SetOnlineLevel(CupLevel()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configuration().SetDesignLevel(Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow"));
        c.choose();
        Open("Game_Loader");
        EXPECT_EQ(Label(), c.name);
        float most = 0;
        while (hiddenAt.empty() && Engine::Time::time() - readyAt < 10) {
            world.Step(kStep);
            most = std::max(most, Alpha());
        }
        EXPECT_EQ(most, c.name.empty() ? 0.0f : 1.0f);
        ASSERT_EQ(hiddenAt.size(), 1u) << "whoever waits for the banner is told all the same";
        EXPECT_NEAR(hiddenAt[0], 3.75, 1e-6) << "with the defaults";
        Scenes().ChangeScene("MainMenu_Landscape");
        while (Scenes().IsChangingScene()) world.Step(kStep);
    }
}

// In play a badge pops: scale 0, twice its size at 0.5 s (bouncing), its own size 0.2 s later,
// with its sound. The goal met at load (restored progress, or nothing of its kind in the
// level) pops at once; the registry pops it when the last goal is reached.
TEST_F(LevelIndicatorsTest, BadgesPopWhenTheirGoalIsMet) {
    StoreOwn("Cups");
    Open("Game_Loader");
    EXPECT_EQ(Scale(indicators.hidden), 0.0f) << "the cup is still to be found";
    EXPECT_TRUE(indicators.fairies->IsShown()) << "a level without fairies has found them all";
    EXPECT_TRUE(indicators.snaps->IsShown()) << "a level without snaps has completed them all";
    const int soundsAtLoad = PopSounds();
    EXPECT_EQ(soundsAtLoad, 2);

    Game::Entity* cup = Cup();
    ASSERT_NE(cup, nullptr);
    const double foundAt = Engine::Time::time();
    ASSERT_TRUE(HiddenObjectsController::Instance()->RegisterFoundEntity(*cup));
    EXPECT_TRUE(indicators.hidden->IsShown());
    EXPECT_EQ(PopSounds(), soundsAtLoad + 1) << "the sound starts with the pop";
    float peak = 0;
    double peakAt = -1;
    while (Engine::Time::time() - foundAt < 1.0) {
        world.Step(kStep);
        if (Scale(indicators.hidden) > peak) {
            peak = Scale(indicators.hidden);
            peakAt = Engine::Time::time() - foundAt;
        }
    }
    EXPECT_NEAR(peak, CompletedObjectiveUI::kPopScale, 1e-3f);
    EXPECT_NEAR(peakAt, CompletedObjectiveUI::kPopDuration, 1e-6);
    EXPECT_NEAR(Scale(indicators.hidden), 1.0f, 1e-6f) << "settled at its own size";
    EXPECT_NEAR(Scale(indicators.fairies), 1.0f, 1e-6f);

    // A story level reopened with its hidden objects found before: that badge is up as soon as
    // the level is, the one of the fairy still under the tray is not.
    Scenes().ChangeScene("MainMenu_Landscape");
    while (Scenes().IsChangingScene()) world.Step(kStep);
    auto progress = Save().GetLevelProgress(kMeadowGuid);
    const std::vector<std::pair<const char*, std::vector<std::string>>> finds = {
        {kCup, {"cup-1", "cup-on-table"}}, {kTray, {"tray-1"}}};
    for (const auto& [definition, instances] : finds) {
        Project::SavingSystem::LevelProgressHiddenObjectsFoundData found;
        found.entityDefinitionGuid = definition;
        found.entitiesFoundInstanceGuid = instances;
        progress->hiddenObjectsFoundData.push_back(found);
    }
    Save().levels.push_back(progress);
    Configuration().SetDesignLevel(Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow"));
    Open("Game_Loader");
    EXPECT_TRUE(HiddenObjectsController::Instance()->AreAllObjectsFound());
    EXPECT_TRUE(indicators.hidden->IsShown()) << "restored progress";
    EXPECT_FALSE(indicators.fairies->IsShown());
    EXPECT_EQ(Scale(indicators.fairies), 0.0f);
}

TEST_F(LevelIndicatorsTest, NothingShowsInTheEditor) {
    StoreOwn("Cups");
    Open("Game_Editor");
    ASSERT_EQ(Game::Global::GameState(), Game::GameState::LevelEditor);
    StepTo(5);
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(hiddenAt.empty());
    // Asked by hand, and checked: no badge moves (the fairies and snaps goals are met).
    for (CompletedObjectiveUI* badge :
         std::vector<CompletedObjectiveUI*>{indicators.hidden, indicators.snaps, indicators.fairies}) {
        badge->Complete();
        badge->CheckIfCompleted();
        world.Step(kStep);
        EXPECT_FALSE(badge->IsShown()) << badge->gameObject().GetName();
        EXPECT_EQ(Scale(badge), 0.0f) << badge->gameObject().GetName();
    }
    EXPECT_EQ(PopSounds(), 0);
}

}  // namespace
}  // namespace LevelTest
