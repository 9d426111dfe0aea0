// The grabber inside real scene changes: grabbing switches itself on once a gameplay or editor
// level is ready, and the editor refuses a put-down that would hide every copy of a hidden
// object with an error toast in the player's language.
#include <gtest/gtest.h>

#include "core/localization/VennickLocalization.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Screen.h"
#include "engine/render/Camera.h"
#include "tests/core/startup/SpineFixture.h"
#include "tests/world/GrabberFixture.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/GrabbingAutoEnabledOnLevelLoaded.h"
#include "world/grabbing/HiddenObjectsQuery.h"
#include "world/entities/LevelReadySignal.h"

namespace {

using Engine::Vec2;
using Project::Localization::VennickLocalization;

// Registers three scene names with one shared level builder, so a difference in behaviour between
// them comes from the scene name and not from what is in it. A test opens a scene with Open, which
// steps frames until the change has ended, and then works on the single Grabber that the builder
// made. Place adds items, and the fixture keeps a reference to their definitions. The
// localization, hidden-object query and asset root outlive a test, so TearDown puts them back.
class GrabberInLevelScenesTest : public SpineFixture {
protected:
    void SetUp() override {
        SpineFixture::SetUp();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        // A table that cannot be read is passed on as empty text, and the set-up stops here if
        // AddTable does not accept what it is given.
        for (const char* table : {"texts/Menu_Common.tsv", "texts/Menu_Game.tsv"})  // the game's own texts
            ASSERT_TRUE(Engine::Localization::Instance().AddTable(Engine::Assets::ReadText(table).value_or(""), table));
        Engine::Screen::SetFallbackSize(1280, 720);
        GrabTest::GrabberFixture::RegisterTemplates();
        Game::RegisterModalWindowTemplates();
        for (const char* name : {"Game_Loader", "Game_Editor", "Menu_Extras"})
            world.scenes().Register(name, [](Engine::Scene&) { BuildLevel(); });
    }
    void TearDown() override {
        // The editor test's query hands out a raw pointer to a definition owned by this fixture,
        // so it is emptied before those definitions go.
        Game::HiddenObjectsQuery::SetQuery({});
        // The editor test ends in Spanish, and the localization instance is shared with the tests
        // that follow.
        Engine::Localization::Instance().SetCurrentLanguage("en");
        Engine::Assets::SetRoot("");
        SpineFixture::TearDown();
    }

    // Nothing here calls SetActive, so whether grabbing is on after the load is left to the
    // components.
    static void BuildLevel() {
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>();
        Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        Engine::GameObject* g = Engine::GameObject::Create("Grabber");
        g->AddComponent<Game::Grabber>();
        g->AddComponent<Game::GrabbingAutoEnabledOnLevelLoaded>();
    }

    // Makes a new definition on each call, even for a kind used before. The cup of the editor test
    // is therefore the one live copy of its definition, and covering it covers them all.
    Game::Entity* Place(const std::string& kind, Vec2 at) {
        auto d = std::make_shared<Game::EntityDefinition>();
        d->template_ = "GrabTest/" + kind;
        d->SetAssetName(kind);
        definitions.push_back(d);
        return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
    }

    // Opens the scene through the start-up and its faded change; true when grabbing was
    // still off while the change ran.
    bool Open(const std::string& scene) {
        StartIn("Startup", scene);
        bool offDuringChange = true;
        // Both conditions are needed: the name alone could match while the change is still
        // running. The cap of 400 frames turns a scene that never opens into a failed name check
        // below instead of a hang.
        for (int i = 0; i < 400 && (Engine::SceneManager::Current().ActiveSceneName() != scene || Scenes().IsChangingScene());
             ++i) {
            Frames(1);
            // Early frames may have no grabber yet, so a missing one counts as off.
            if (Game::Grabber* g = Game::Grabber::Instance(); g && Scenes().IsChangingScene() && g->IsGrabbingActive())
                offDuringChange = false;
        }
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(Engine::SceneManager::Current().ActiveSceneName(), scene);
        return offDuringChange;
    }

    std::vector<std::shared_ptr<Game::EntityDefinition>> definitions;
};

TEST_F(GrabberInLevelScenesTest, GrabbingSwitchesOnOnceALevelSceneIsReady) {
    struct Case {
        const char* scene;
        bool on;
    };
    for (const Case c : {Case{"Game_Loader", true}, Case{"Game_Editor", true}, Case{"Menu_Extras", false}}) {
        EXPECT_TRUE(Open(c.scene)) << c.scene << ": grabbing waits for the change to end";
        Game::Grabber* grabber = Game::Grabber::Instance();
        ASSERT_NE(grabber, nullptr);
        EXPECT_EQ(grabber->IsGrabbingActive(), c.on) << c.scene;

        // The level's builder announcing a ready level switches it on again, in levels only.
        grabber->SetActive(false);
        // Grabbing was just switched off, so finding it on afterwards shows that the signal did
        // it. In Menu_Extras the same signal has to leave it off.
        Game::LevelReadySignal::Raise();
        EXPECT_EQ(grabber->IsGrabbingActive(), c.on) << c.scene;
    }
}

TEST_F(GrabberInLevelScenesTest, TheEditorRefusesToHideEveryCopyOfAHiddenObject) {
    Open("Game_Editor");
    // The test does not set the state itself; opening the scene has to bring it about.
    ASSERT_EQ(Game::Global::GameState(), Game::GameState::LevelEditor);
    Game::Grabber* grabber = Game::Grabber::Instance();
    Game::Entity* table = Place("Table", {4, -1});
    Game::Entity* cup = Place("Cup", {-5, -1});
    ASSERT_TRUE(table && cup);
    const Game::EntityDefinition* hidden = cup->Definition();
    Game::HiddenObjectsQuery::SetQuery([hidden] { return std::vector<const Game::EntityDefinition*>{hidden}; });
    std::vector<std::string> heard;
    grabber->onCanceled.Add([&](Game::Entity&) { heard.push_back("canceled"); });
    grabber->onPressedOrReleased.Add([&](Game::Entity&) { heard.push_back("released"); });

    // Behind the table (its grab box holds the cup's), on free ground.
    grabber->TryGrabHold(cup->Grabbable());
    ASSERT_TRUE(grabber->IsGrabbing());
    cup->Grabbable()->Move({4, -0.5f, 0});
    // Raises the release directly, without scripted input, so the put-down is judged at once at
    // the spot given to Move.
    Game::Global::Get<Game::InputController>()->onReleased.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"canceled"});
    EXPECT_EQ(cup->transform().position().xy(), (Vec2{-5, -1}));

    // No frame has run since the release, so the toast has to be opened within the release itself.
    auto* toast = Engine::FindObjectOfType<Game::ToastModalWindow>();
    ASSERT_NE(toast, nullptr) << "an error toast";
    EXPECT_EQ(toast->headerText->text(), "Error");
    EXPECT_EQ(toast->bodyText->text(), VennickLocalization::GetTranslation(
                                           "Menu_Game", "MENU_WARNING_POSITION_AFFECTS_VISIBILITY_BODY"));

    // Both terms exist in both languages.
    for (const char* language : {"en", "es"}) {
        ASSERT_TRUE(Engine::Localization::Instance().SetCurrentLanguage(language));
        EXPECT_TRUE(VennickLocalization::HasKey("Menu_Common", "MENU_COMMON_ERROR")) << language;
        EXPECT_TRUE(VennickLocalization::HasKey("Menu_Game", "MENU_WARNING_POSITION_AFFECTS_VISIBILITY_BODY"))
            << language;
    }
    // The loop above left Spanish current, while the toast must still hold the text it was opened
    // with.
    EXPECT_NE(VennickLocalization::GetTranslation("Menu_Game", "MENU_WARNING_POSITION_AFFECTS_VISIBILITY_BODY"),
              toast->bodyText->text())
        << "the Spanish body is its own text";

    // In the open the same put-down is allowed.
    heard.clear();
    grabber->TryGrabHold(cup->Grabbable());
    // The query is still set, so the new spot, away from the table at x 4, is what makes the
    // put-down acceptable.
    cup->Grabbable()->Move({-3, -1, 0});
    Game::Global::Get<Game::InputController>()->onReleased.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"released"});
}

}  // namespace
