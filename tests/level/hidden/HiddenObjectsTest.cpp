// Hidden objects in a level scene built by the real loader, played on a stepped clock with
// scripted touches: finds by tap and by grab, the count fixed at registration (a covered cup
// still counts later), the loader's odd lists, restored finds, the all-found message of the
// first-level tutorial, the editor's switch and removals, and the help hint's camera moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowButton.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/pooling/SimplePoolObject.h"
#include "level/hidden/HelpController.h"
#include "level/hidden/HiddenElement.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "tests/level/loading/LevelLoaderFixture.h"
#include "world/camera/CameraInput.h"
#include "world/entities/EntityDefinition.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/HiddenObjectsQuery.h"

namespace LevelTest {
namespace {

using Engine::Vec2;
using Game::HelpingSystem::HelpController;
using Game::Scripts::HiddenSystem::HiddenElement;
using Game::Scripts::HiddenSystem::HiddenObjectFind;
using Game::Scripts::HiddenSystem::HiddenObjectsController;
using Game::Scripts::HiddenSystem::HiddenObjectsSetup;

constexpr const char* kUnknown = "00000000-0000-4000-8000-0000000000ff";
// The table's grab box (x -1.5..1.5, y 0..1.8 around its pivot) holds the covered cup's whole.
constexpr Vec2 kTableAt{-4, 0};
constexpr Vec2 kCoveredAt{-4, 0.5f};
constexpr Vec2 kCupAAt{2, 0};
constexpr Vec2 kCupBAt{5, 0};

std::shared_ptr<LevelData> CupsLevel(std::vector<std::string> hidden) {
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kTable, "table", kTableAt), Item(kCup, "cup-covered", kCoveredAt),
                       Item(kCup, "cup-a", kCupAAt), Item(kCup, "cup-b", kCupBAt)};
    level->hiddenObjects.definitionsGuid = std::move(hidden);
    return level;
}

class HiddenObjectsTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Engine::Screen::SetFallbackSize(1280, 720);
        Game::RegisterModalWindowTemplates();
        Engine::Random::Seed(13);
        for (const char* name : {"Game_Loader", "Game_Editor"})
            world.scenes().Register(name, [this](Engine::Scene&) { BuildLevelScene(); });
    }
    void TearDown() override {
        HiddenObjectsController::isFirstLevelTutorialActive = {};
        HiddenObjectsController::completeHiddenObjectsObjective = {};
        LevelLoaderFixture::TearDown();
    }

    void BuildLevelScene() {
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = database;
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
        // The level camera pans under a finger: only the hint's case, which touches nothing, has it.
        cameraInput = withCameraInput ? &Game::CameraInput::AddTo(*cameraObject) : nullptr;
        Game::DayCycleSetup::Create();
        Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
        input = Engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
        grabber = Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        grabber->touchGrabRadius = 0.6f;
        sceneLoader = MakeLoader();
        controller = &HiddenObjectsSetup::AddTo(sceneLoader.Get());
        events.clear();
        controller->onFoundEntityInstance.Add([this](const HiddenObjectFind& find) {
            events.push_back("instance " + find.instanceId);
            finds.push_back(find.position.xy());
            EXPECT_EQ(find.definition.get(), find.entity.Definition());
        });
        controller->onFound.Add([this](const auto& definition) { events.push_back("complete " + definition->Id()); });
        controller->onAllHiddenObjectsFound.Add([this] { events.push_back("all"); });
        controller->onListUpdated.Add([this] { events.push_back("list"); });
        controller->onCongratulationsWindowClose.Add([this] { events.push_back("closed"); });
    }

    // Opens the level in the scene and waits for the build; grabbing is then on.
    void Open(std::shared_ptr<LevelData> level, const char* scene = "Game_Loader") {
        Configuration().SetOnlineLevel(std::move(level));
        sceneLoader = nullptr;
        Scenes().ChangeScene(scene);
        for (int i = 0; i < 400 && (Scenes().IsChangingScene() || !sceneLoader || sceneLoader->IsLoading()); ++i)
            world.Step(kDt);
        ASSERT_NE(sceneLoader.Get(), nullptr);
        ASSERT_FALSE(sceneLoader->IsLoading());
        grabber->SetActive(true);
        if (cameraInput) cameraInput->SetTargetOrthographicSize(5, true);
        Frames(2);
        events.clear();
    }

    Game::Entity* ItemOf(const std::string& instance) { return Game::InstancedEntities::Get(instance); }
    std::shared_ptr<Game::EntityDefinition> CupDefinition() { return Game::InstancedEntities::GetDefinitionFromId(kCup); }
    const Game::Scripts::HiddenSystem::HiddenObjectTrackData* Cups() {
        return controller->GetTrackData(CupDefinition().get());
    }

    // ---- scripted touches, as a finger on the screen ----
    std::int64_t Now() { return world.clock().frameCount; }
    Vec2 Screen(Vec2 at) const { return Engine::Camera::Main()->WorldToScreenPoint({at, 0}).xy(); }
    Engine::ScriptedInput& Script() { return Engine::InputSystem::Current().script(); }
    void RunTo(std::int64_t frame) {
        while (Now() < frame) world.Step(kDt);
    }
    // A quick touch just above the item's pivot.
    void Tap(Vec2 item) {
        const Vec2 at = item + Vec2{0, 0.25f};
        const std::int64_t f = Now();
        Script().Finger(f + 1, 0, Engine::TouchPhase::Down, Screen(at));
        Script().Finger(f + 2, 0, Engine::TouchPhase::Up, Screen(at));
        RunTo(f + 6);
    }
    // The finger holds on the item until it is picked up; the item is still held after.
    void HoldUntilGrabbed(Vec2 item) {
        const Vec2 at = item + Vec2{0, 0.25f};
        Script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, Screen(at));
        for (int i = 0; i < 20 && !grabber->IsGrabbing(); ++i) world.Step(kDt);
        ASSERT_TRUE(grabber->IsGrabbing());
        holdAt = at;
    }
    void Lift() {
        Script().Finger(Now() + 1, 0, Engine::TouchPhase::Up, Screen(holdAt));
        RunTo(Now() + 6);
    }

    int ActiveEffects() {
        int n = 0;
        for (auto* effect : Engine::FindObjectsOfType<Quellis::Pooling::SimplePoolObject>())
            if (effect->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    HiddenObjectsController* controller = nullptr;
    Game::CameraInput* cameraInput = nullptr;
    bool withCameraInput = false;
    Game::InputController* input = nullptr;
    Game::Grabber* grabber = nullptr;
    std::vector<std::string> events;
    std::vector<Vec2> finds;
    Vec2 holdAt{};
};

using Events = std::vector<std::string>;

// A tap and the start of a grab each find once; the count is what was uncovered when the cup
// was registered, and the covered cup, found later, completes the definition again.
TEST_F(HiddenObjectsTest, TapsAndGrabsFindEachCupOnceAndTheCoveredOneCountsPastTheCount) {
    Open(CupsLevel({kCup}));
    ASSERT_NE(Cups(), nullptr);
    EXPECT_EQ(Cups()->amountOfInstancedToFound, 2);
    const std::string cup = CupDefinition()->Id();
    ASSERT_EQ(Game::HiddenObjectsQuery::HiddenEntityDefinitions().size(), 1u);
    EXPECT_EQ(Game::HiddenObjectsQuery::HiddenEntityDefinitions()[0], CupDefinition().get());
    for (Game::Entity* item : Engine::FindObjectsOfType<Game::Entity>())
        EXPECT_NE(item->GetComponent<HiddenElement>(), nullptr) << item->InstanceId();

    Tap(kCupAAt);
    EXPECT_EQ(events, (Events{"instance cup-a"}));
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_NEAR(finds[0].x, kCupAAt.x, 1e-4f);
    EXPECT_EQ(ActiveEffects(), 1);
    Tap(kCupAAt);
    Tap({-2.8f, 0});  // the table, away from the cup it covers: not hidden
    EXPECT_EQ(events, (Events{"instance cup-a"}));
    EXPECT_EQ(ActiveEffects(), 1);

    // The grab finds as the cup is picked up, before it is let go.
    HoldUntilGrabbed(kCupBAt);
    EXPECT_EQ(events, (Events{"instance cup-a", "instance cup-b", "complete " + cup, "all"}));
    Lift();
    EXPECT_TRUE(controller->AreAllObjectsFound());

    // The found effects go back to their pool 5 s after their find.
    RunTo(Now() + 52);
    EXPECT_EQ(ActiveEffects(), 0);

    events.clear();
    ItemOf("table")->transform().SetPosition({-7, 0, 0});
    Tap(kCoveredAt);
    EXPECT_EQ(events, (Events{"instance cup-covered", "complete " + cup, "all"}));
    EXPECT_EQ(Cups()->CurrentFoundAmount(), 3);
    EXPECT_EQ(controller->GetAmountOfHiddenInstancesFound(), 3);
}

// The loader's list as the level holds it: a definition listed twice counts once, one that no
// placed item carries or no item definition knows is logged and left out, so the level can
// always be completed.
TEST_F(HiddenObjectsTest, OddListsAreLoggedAndNeverCountTwiceNorBlockCompletion) {
    struct Case {
        const char* name;
        std::vector<std::string> hidden;
        std::vector<const char*> expectedIds;
        const char* logged;
    };
    const Case cases[] = {
        {"listed twice", {kCup, kCup}, {kCup}, "listed twice"},
        {"no placed item", {kTray, kCup}, {kCup}, "carried by no placed item"},
        {"unknown", {kUnknown, kCup}, {kCup}, "names no known item"},
        {"only unplaced", {kTray}, {}, "carried by no placed item"},
        {"nothing", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        Open(CupsLevel(c.hidden));
        std::vector<std::string> ids;
        for (const auto& definition : controller->HiddenEntityDefinitions()) ids.push_back(definition->Id());
        EXPECT_EQ(ids, std::vector<std::string>(c.expectedIds.begin(), c.expectedIds.end()));
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        if (ids.empty()) {
            EXPECT_TRUE(controller->AreAllObjectsFound());
            EXPECT_EQ(controller->GetAmountOfHiddenInstancesFound(), 0);
            continue;
        }
        EXPECT_EQ(Cups()->amountOfInstancedToFound, 2);
        Tap(kCupAAt);
        Tap(kCupBAt);
        EXPECT_TRUE(controller->AreAllObjectsFound());
        EXPECT_EQ(std::count(events.begin(), events.end(), "all"), 1);
    }

    // Registering a hidden definition again keeps its count and its finds.
    Engine::LogCapture log;
    Open(CupsLevel({kCup}));
    Tap(kCupAAt);
    controller->RegisterHiddenObject(CupDefinition());
    EXPECT_TRUE(log.Contains("already listed"));
    EXPECT_EQ(controller->HiddenEntityDefinitions().size(), 1u);
    EXPECT_EQ(Cups()->CurrentFoundAmount(), 1);
}

// Saved finds come back silently with one list update; a definition completed by them raises
// nothing, and tapping a restored cup again finds nothing.
TEST_F(HiddenObjectsTest, RestoredFindsAreSilentAndCountOnce) {
    Open(CupsLevel({kCup}));
    controller->PreregisterHiddenObjectsAsFound({ItemOf("cup-a"), ItemOf("cup-b"), ItemOf("cup-a"), ItemOf("table"), nullptr});
    EXPECT_EQ(events, (Events{"list"}));
    EXPECT_EQ(Cups()->CurrentFoundAmount(), 2);
    EXPECT_TRUE(controller->AreAllObjectsFound());
    EXPECT_EQ(ActiveEffects(), 0);
    events.clear();
    Tap(kCupAAt);
    EXPECT_TRUE(events.empty());

    controller->Clean();
    EXPECT_TRUE(controller->AreAllObjectsFound());
    EXPECT_EQ(controller->GetAmountOfHiddenInstancesFound(), 0);
    EXPECT_TRUE(Game::HiddenObjectsQuery::HiddenEntityDefinitions().empty());
}

// While the first-level tutorial runs, the last find opens one message that holds input; the
// badge completes only when it closes. Without the tutorial the badge completes at once.
TEST_F(HiddenObjectsTest, AllFoundShowsOneMessageDuringTheTutorialElseCompletesTheBadge) {
    int badges = 0;
    HiddenObjectsController::completeHiddenObjectsObjective = [&badges] { ++badges; };
    bool tutorial = true;
    HiddenObjectsController::isFirstLevelTutorialActive = [&tutorial] { return tutorial; };

    Open(CupsLevel({kCup}));
    Tap(kCupAAt);
    Tap(kCupBAt);
    Game::SimpleModalWindow* window = controller->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(events.back(), "all");
    EXPECT_EQ(badges, 0);
    const auto keys = input->StopKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), HiddenObjectsController::kInputStopKey), keys.end());

    // A find past the count while the message shows opens no second one.
    controller->RegisterFoundEntity(*ItemOf("cup-covered"));
    EXPECT_EQ(controller->Window(), window);
    EXPECT_EQ(std::count(events.begin(), events.end(), "all"), 2);

    Frames(5);
    ASSERT_FALSE(window->buttons.empty());
    window->buttons.front()->OnClick();
    Frames(2);
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(events.back(), "closed");
    const auto after = input->StopKeys();
    EXPECT_EQ(std::find(after.begin(), after.end(), HiddenObjectsController::kInputStopKey), after.end());

    tutorial = false;
    Open(CupsLevel({kCup}));
    Tap(kCupAAt);
    Tap(kCupBAt);
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_EQ(badges, 2);
}

// In the editor the item's switch makes its definition hidden or not, taps find nothing, and
// removing the last placed item of a hidden definition makes it not hidden.
TEST_F(HiddenObjectsTest, EditorSwitchesHiddenAndForgetsADefinitionWithNoItemLeft) {
    Open(CupsLevel({}), "Game_Editor");
    HiddenElement* a = ItemOf("cup-a")->GetComponent<HiddenElement>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->IsHidden());
    a->SetHidden(true);
    a->SetHidden(true);
    EXPECT_EQ(events, (Events{"list"}));
    EXPECT_TRUE(ItemOf("cup-b")->GetComponent<HiddenElement>()->IsHidden());
    EXPECT_EQ(Cups()->amountOfInstancedToFound, 2);
    EXPECT_EQ(Game::HiddenObjectsQuery::HiddenEntityDefinitions().size(), 1u);

    Tap(kCupBAt);
    EXPECT_EQ(Cups()->CurrentFoundAmount(), 0);

    // Placed later, from the catalogue: it carries its element too.
    Game::Entity* extra = Game::InstancedEntities::CreateNewEntity(CupDefinition(), {7, 0, 0});
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(extra->GetComponent<HiddenElement>(), nullptr);

    for (const char* instance : {"cup-a", "cup-b", "cup-covered"}) {
        Engine::Destroy(&ItemOf(instance)->gameObject());
        Frames(1);
        EXPECT_TRUE(controller->IsHiddenObject(CupDefinition().get())) << instance;
    }
    Engine::Destroy(&extra->gameObject());
    Frames(1);
    EXPECT_FALSE(controller->IsHiddenObject(CupDefinition().get()));

    // The switch turns a hidden definition off again.
    HiddenElement* table = ItemOf("table")->GetComponent<HiddenElement>();
    table->SetHidden(true);
    EXPECT_TRUE(table->IsHidden());
    table->SetHidden(false);
    EXPECT_FALSE(table->IsHidden());
}

// The hint asks first; confirmed, it zooms to 3 and moves the camera to within 2.5 of the next
// cup, the cups taken in turn. A new build forgets the turn; a definition with no placed item
// moves nothing.
TEST_F(HiddenObjectsTest, HelpHintVisitsTheCupsInTurnNearTheCameraTarget) {
    withCameraInput = true;
    Open(CupsLevel({kCup}));
    HelpController* help = HelpController::Instance();
    ASSERT_NE(help, nullptr);

    help->TryLocalize(CupDefinition());
    Frames(1);
    Game::SimpleModalWindow* window = Engine::FindObjectOfType<Game::SimpleModalWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->buttons.size(), 2u);
    window->buttons[1]->OnClick();  // declined
    EXPECT_EQ(help->CacheOf(CupDefinition().get()), nullptr);
    Frames(12);

    help->TryLocalize(CupDefinition());
    Frames(1);
    window = nullptr;
    for (auto* w : Engine::FindObjectsOfType<Game::SimpleModalWindow>())
        if (w->Visible()) window = w;
    ASSERT_NE(window, nullptr);
    window->buttons[0]->OnClick();
    ASSERT_NE(help->CacheOf(CupDefinition().get()), nullptr);
    EXPECT_FLOAT_EQ(help->maxDistance, 2.5f);
    EXPECT_NEAR(cameraInput->SizeAtZoom(cameraInput->TargetZoomValue()), 3.0f, 1e-3f);
    Frames(8);  // 0.1 s wait, 0.5 s move
    const auto cameraAt = Engine::Camera::Main()->transform().position();
    const Vec2 offset = cameraAt.xy() - kCoveredAt;  // the first cup in the registry
    EXPECT_LE(std::sqrt(offset.x * offset.x + offset.y * offset.y), 2.5f + 1e-3f);
    EXPECT_EQ(cameraAt.z, -10.0f);

    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        Game::Entity* target = help->Localize(CupDefinition());
        visited.push_back(target ? target->InstanceId() : "none");
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"cup-a", "cup-b", "cup-covered", "cup-a"}));

    EXPECT_EQ(help->Localize(Game::InstancedEntities::GetDefinitionFromId(kTray)), nullptr);

    sceneLoader->Restart();
    RunBuild(*sceneLoader);
    EXPECT_EQ(help->CacheOf(CupDefinition().get()), nullptr);
}

}  // namespace
}  // namespace LevelTest
