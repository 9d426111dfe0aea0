// The main menu's zone map on the content pack: the zone it opens on, the lock badge and the
// arrows, the zone cameras on narrow and wide screens, the shop building that follows the
// shown zone, and the helpers around the map (particles, first-zone panel, level-art
// highlight, objective counter).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clickers/WorldClickable.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/data/Assets.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/objectives/LevelSelectedView.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "meta/zonemap/MainMenuZoneArrow.h"
#include "meta/zonemap/MovingShopController.h"
#include "meta/zonemap/ObjectiveCountDisplay.h"
#include "meta/zonemap/ZoneMapBuilder.h"
#include "meta/zonemap/ZoneUI.h"
#include "world/daycycle/DayCycleSetup.h"

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Game::LevelEditor::DesignedLevelMetaData;
using Game::LevelObjectives::LevelObjectivesController;
using Game::UI::LevelSelector::LevelButton;
using Game::UI::MainMenu::DisplayZonesController;
using Game::UI::MainMenu::MainMenuZoneArrow;
using Game::UI::MainMenu::MovingShopController;
using Game::UI::MainMenu::ZoneMapBuilder;
using Game::UI::MainMenu::ZoneUI;
using Project::SavingSystem::SaveProgressManager;

// Every wait in these tests is a whole number of these steps, so timing checks can be no finer
// than about 0.033 s.
constexpr float kDt = 1.0f / 30;

// Gives each test a fresh world and an empty save but no map. A test first sets what the map opens
// from (save, screen size, unlock switch) and then calls Build.
class ZoneMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetFallbackSize(1280, 720);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the test's name, so no two tests of this fixture share a save. It is
        // emptied because Reset comes here again under the same name, and a case must not see the
        // save of the one before.
        const auto data = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "ZoneMapTest-data" / test->name();
        std::filesystem::remove_all(data);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(data.string());
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        // GameObject::Create is given no world, so the world has to stand before the first object
        // is made.
        world_ = std::make_unique<Engine::World>();
        GameObject::Create("SaveProgressManager")->AddComponent<SaveProgressManager>();
        objectives_ = LevelObjectivesController::AddTo(*GameObject::Create("Services"));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Engine::Camera>();
        cam->AddComponent<Engine::CameraBrain>();
        Game::DayCycleSetup::Create(Game::DayCycleSetup::kMainMenuClock);
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Engine::RectTransform>();
        canvas_->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        // 1280x720 is two thirds of this reference in both directions, so at the default size
        // matching by width or by height gives the same scale.
        canvas_->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
    }
    void TearDown() override {
        world_.reset();
        // The fallback size is static and outlives the world, so a test that changed it must not
        // leave it to the next.
        Engine::Screen::SetFallbackSize(1280, 720);
    }
    // Lets one test run a table of cases, each in a new world with an emptied save. Pointers and
    // references taken before the call are dead after it, and map_ stays stale until Build runs
    // again.
    void Reset() {
        TearDown();
        SetUp();
    }

    DisplayZonesController& Build() {
        map_ = ZoneMapBuilder::AddTo(canvas_->transform());
        EXPECT_NE(map_, nullptr);
        return *map_;
    }
    void Seconds(float s) {
        // Adding a half before the cast rounds to the nearest step, so a quotient a hair under 3
        // for 0.1 s still gives three steps, not two.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) world_->Step(kDt);
    }
    Project::SavingSystem::SaveData& Save() { return SaveProgressManager::Instance()->SaveData(); }
    // A level that does not load gives an empty guid, the same value the save holds when nothing
    // was played.
    static std::string GuidOf(const std::string& level) {
        auto meta = Engine::Assets::Load<DesignedLevelMetaData>(level);
        return meta ? meta->Guid() : std::string();
    }
    static GameObject* Named(const std::string& name) { return Engine::FindGameObject(name); }
    template <class T>
    static T* On(const std::string& name) {
        // A missing object and a missing component both come back as null, so one ASSERT in the
        // test covers either.
        GameObject* go = Named(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Inactive objects too.
    static GameObject* FindAny(const std::string& name) {
        // Depth first with an explicit stack: what was pushed last is looked at first. If two
        // objects share a name, the one returned need not be the first in the hierarchy, so look
        // up unique names only.
        std::vector<GameObject*> stack;
        for (Engine::Scene* scene : Engine::World::Current().scenes().LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects()) stack.push_back(root);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (go->GetName() == name) return go;
            for (const auto& child : go->children()) stack.push_back(child.get());
        }
        return nullptr;
    }
    static LevelButton* Marker(const std::string& level) {
        const std::string guid = GuidOf(level);
        // Compared by guid rather than by data pointer, so it does not matter whether the marker
        // holds the same loaded object. Markers without data are passed over.
        for (LevelButton* button : Engine::FindObjectsOfType<LevelButton>(true))
            if (button->Data() && button->Data()->Guid() == guid) return button;
        return nullptr;
    }
    // Needs Build first. An index outside the list throws from at() instead of reading past the
    // end.
    ZoneUI& Zone(int index) { return *map_->gameZones.at(static_cast<std::size_t>(index)); }
    // Depth is dropped, so the shop is compared with its point on the map plane only.
    Vec2 ShopPointOf(int index) { return Zone(index).ShopPoint()->transform().position().xy(); }

    // Owns everything the raw pointers below point to; they are borrowed and die when it is reset.
    std::unique_ptr<Engine::World> world_;
    LevelObjectivesController* objectives_ = nullptr;
    Engine::Camera* camera_ = nullptr;
    GameObject* canvas_ = nullptr;
    DisplayZonesController* map_ = nullptr;
};

// Each case saves a guid, builds the map and reads back both the zone and the save. With Farm_02
// saved, the map opens on zone 2 and the save then holds Farm_01's guid.
TEST_F(ZoneMapTest, OpensOnTheZoneOfTheLastPlayedLevelAndRemembersItsFirstLevel) {
    struct Case {
        const char* name;
        std::string lastPlayed;  // a level's asset name, or a guid no level has
        int zone;
        const char* remembered;  // the zone's first marker
    };
    const Case cases[] = {
        {"nothing played opens on the first zone", "", 0, "Forest_01"},
        {"the forest's second level", "Forest_02", 0, "Forest_01"},
        {"a farm level opens on the farm", "Farm_02", 2, "Farm_01"},
        {"the last zone", "City_01", 3, "City_01"},
        {"a guid no marker has", "0d1e6c3a-0000-4000-8000-000000000000", 0, "Forest_01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // A hyphen tells a guid from an asset name: "Farm_02" has none and is looked up, while the
        // made-up guid is used as it stands. An asset name with a hyphen would be taken for a guid
        // here.
        const std::string guid = c.lastPlayed.empty() || c.lastPlayed.find('-') != std::string::npos
                                     ? c.lastPlayed
                                     : GuidOf(c.lastPlayed);
        // Has to be written before Build, since the opening zone is checked right after it with no
        // step in between.
        Save().lastPlayedLevelGuid = guid;
        DisplayZonesController& map = Build();
        EXPECT_EQ(map.CurrentZoneIndex(), c.zone);
        EXPECT_EQ(Save().lastPlayedLevelGuid, GuidOf(c.remembered));
        // Only the shown zone's camera is on, and the main camera is cut straight to it.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Zone(i).vcam->activeSelf(), i == c.zone) << i;
        Seconds(0.1f);
        EXPECT_EQ(Engine::VirtualCamera::Live(), Zone(c.zone).vcam->GetComponent<Engine::VirtualCamera>());
        // Compared exactly after only three steps, so a camera still gliding towards the zone
        // would fail.
        EXPECT_EQ(camera_->transform().position().xy(), ZoneMapBuilder::ZoneCentre(c.zone));
        EXPECT_EQ(map.CurrentZoneTag(), Zone(c.zone).GetZoneTag());
    }
}

// Only the first refresh is waited for. After that no step is taken: each Next, Back and
// RefreshZones must have its effect by the time it returns.
TEST_F(ZoneMapTest, TheLockBadgeShowsWhatTheNextZoneAsksAndTheForwardArrowWaitsForIt) {
    DisplayZonesController& map = Build();
    auto* back = On<MainMenuZoneArrow>("Zone Back Arrow");
    auto* next = On<MainMenuZoneArrow>("Zone Next Arrow");
    // Looked up with FindAny because the badge is switched off whenever there is nothing to show.
    GameObject* lock = FindAny("Next Zone Lock");
    ASSERT_TRUE(back && next && lock);
    std::vector<std::string> changes;
    // Subscribed before the first step, so the first announcement is caught as well.
    auto sub = map.onCurrentZoneChanged.Subscribe([&](const Game::ZoneTag* zone) {
        changes.push_back(zone ? zone->NameKey() : "none");
    });

    // 42 steps here and 6 more below stop three steps short of 1.5 s (45 steps) and then three
    // past it.
    Seconds(1.4f);
    EXPECT_TRUE(changes.empty()) << "the first refresh waits 1.5 s";
    Seconds(0.2f);
    ASSERT_EQ(changes, (std::vector<std::string>{"ZONE_FOREST"}));
    // Nothing met yet: the beach's first level asks for 4 objectives.
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(lock->GetComponentInChildren<Engine::Text>(true)->text(), "4");
    EXPECT_FALSE(map.IsNextZoneUnlocked());
    // The arrows are off for different reasons: there is no zone before the first, and the zone
    // after it is still locked.
    for (MainMenuZoneArrow* arrow : {back, next}) {
        auto* group = arrow->GetComponent<Engine::CanvasGroup>();
        EXPECT_FALSE(arrow->IsUsable());
        EXPECT_FLOAT_EQ(group->alpha(), MainMenuZoneArrow::kDisabledAlpha);
        EXPECT_FALSE(group->interactable());
        EXPECT_FALSE(group->blocksRaycasts());
    }
    // Called on the map itself, past the disabled arrow, so the refusal has to come from the map.
    map.Next();
    EXPECT_EQ(map.CurrentZoneIndex(), 0);

    objectives_->ForceUnlockAll(true);
    // The badge and arrows are read only after a refresh; the switch alone is not expected to
    // change them.
    map.RefreshZones();
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(next->IsUsable());
    EXPECT_FLOAT_EQ(next->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
    EXPECT_TRUE(next->GetComponent<Engine::CanvasGroup>()->interactable());
    map.Next();
    EXPECT_EQ(map.CurrentZoneIndex(), 1);
    EXPECT_TRUE(back->IsUsable());

    // The farm asks for 9 once the switch is off again.
    objectives_->ForceUnlockAll(false);
    // The beach stays the shown zone; the badge speaks of the zone after it.
    map.RefreshZones();
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(lock->GetComponentInChildren<Engine::Text>(true)->text(), "9");
    EXPECT_FALSE(next->IsUsable());

    // In the last zone the forward arrow is off and no badge shows, unlocked or not.
    objectives_->ForceUnlockAll(true);
    map.RefreshZones();
    map.Next();
    map.Next();
    EXPECT_EQ(map.CurrentZoneIndex(), 3);
    EXPECT_TRUE(map.InLastZone());
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(next->IsUsable());
    map.Next();
    EXPECT_EQ(map.CurrentZoneIndex(), 3);
    // Back all the way: the clamp holds at the first zone.
    for (int i = 0; i < 5; ++i) map.Back();
    // Five steps back from zone 3 go 2, 1, 0 and then stay at 0 twice.
    EXPECT_EQ(map.CurrentZoneIndex(), 0);
    EXPECT_FALSE(back->IsUsable());
    EXPECT_EQ(changes.back(), "ZONE_FOREST");
}

// The ratios are 1.78, 1.6, 1.4, 1.33 and 0.56. The bound itself still keeps the authored size,
// and below it the size is the same 8 for 4:3 and for portrait, a step rather than a scale.
TEST_F(ZoneMapTest, NarrowScreensWidenTheZoneCameras) {
    struct Case {
        const char* name;
        int width, height;
        float size;
    };
    const Case cases[] = {
        {"16:9 keeps the authored size", 1280, 720, ZoneMapBuilder::kZoneCameraSize},
        {"16:10 keeps it", 1920, 1200, ZoneMapBuilder::kZoneCameraSize},
        {"exactly 1.4 keeps it", 1400, 1000, ZoneMapBuilder::kZoneCameraSize},
        {"4:3 sees more", 1024, 768, 8},
        {"portrait sees more", 720, 1280, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Must come after Reset, whose SetUp puts 1280x720 back, and before Build.
        Engine::Screen::SetFallbackSize(c.width, c.height);
        Build();
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(Zone(0).vcam->GetComponent<Engine::VirtualCamera>()->orthographicSize(), c.size);
        EXPECT_FLOAT_EQ(camera_->orthographicSize(), c.size);
    }
}

TEST_F(ZoneMapTest, TwoZoneChangesWithinHalfASecondMoveTheShopOnceToTheSecond) {
    objectives_->ForceUnlockAll(true);
    DisplayZonesController& map = Build();
    auto* shop = FindAny("MovingShop")->GetComponent<MovingShopController>();
    ASSERT_NE(shop, nullptr);
    // The three parts add up to 1.5 + 0.5 + 2 = 4 s, which leaves half a second to spare.
    Seconds(4.5f);  // the first refresh, its half second and the 2 s walk
    ASSERT_FALSE(shop->IsMoving());
    EXPECT_EQ(shop->transform().position().xy(), ShopPointOf(0));

    map.Next();
    // Nine steps, short of the half-second wait, so the second change arrives while the first is
    // still pending.
    Seconds(0.3f);
    map.Next();
    int moves = 0;
    bool wasMoving = false;
    float firstMoveAt = -1;
    float lastX = shop->transform().position().x;
    bool backwards = false;
    // 120 steps are 4 s, enough for the half-second wait and the 2 s walk, with time left in which
    // a second move would show.
    for (int frame = 0; frame < 120; ++frame) {
        world_->Step(kDt);
        const bool moving = shop->IsMoving();
        // Counts starts rather than moving frames, so a stop at the beach on the way would make
        // two.
        if (moving && !wasMoving) {
            ++moves;
            // The frame index starts at 0 and the step has already run: a start seen in frame 14
            // is 15 steps, or 0.5 s.
            if (firstMoveAt < 0) firstMoveAt = static_cast<float>(frame + 1) * kDt;
        }
        wasMoving = moving;
        const float x = shop->transform().position().x;
        // The way from the first zone to the third runs towards larger x; the small margin keeps
        // float rounding from counting as a step back.
        if (x < lastX - 1e-4f) backwards = true;
        lastX = x;
        // Frames 0 to 12 end at 13 steps, about 0.43 s, which leaves the same two steps of slack
        // as the check on the start time.
        if (frame < 13) {
            EXPECT_EQ(shop->transform().position().xy(), ShopPointOf(0)) << "still waiting, frame " << frame;
        }
    }
    EXPECT_EQ(moves, 1);
    // Measured from the second Next. Had the wait kept running from the first, the move would
    // start after about 0.2 s, far outside the two steps allowed.
    EXPECT_NEAR(firstMoveAt, shop->delayToChangeVisuals, 2 * kDt);
    EXPECT_FALSE(backwards);
    EXPECT_FALSE(shop->IsMoving());
    EXPECT_EQ(shop->transform().position().xy(), ShopPointOf(2));
    // The farm's awning is the only one up.
    for (const auto& look : shop->shopZoneVisuals)
        EXPECT_EQ(look.visuals->activeSelf(), look.zone == Zone(2).GetZoneTag()) << look.visuals->GetName();
}

TEST_F(ZoneMapTest, ParticlesAndTheFirstZonePanelFollowTheShownZone) {
    objectives_->ForceUnlockAll(true);
    DisplayZonesController& map = Build();
    Seconds(1.6f);
    // Looks at direct children only and returns null for a zone without particles, so the ASSERT
    // below can report it.
    auto particlesOf = [&](int zone) -> GameObject* {
        for (const auto& child : Zone(zone).gameObject().children())
            if (child->GetName() == "Particles") return child.get();
        return nullptr;
    };
    auto* panel = FindAny("First Zone Panel")->GetComponent<Engine::CanvasGroup>();
    ASSERT_TRUE(particlesOf(0) && particlesOf(1) && panel);
    EXPECT_TRUE(particlesOf(0)->activeSelf());
    EXPECT_FALSE(particlesOf(1)->activeSelf());
    EXPECT_FLOAT_EQ(panel->alpha(), 1);

    map.Next();
    // The two waits bracket the fade: it must still be under way after 0.1 s and be over by 0.3 s.
    Seconds(0.1f);
    EXPECT_GT(panel->alpha(), 0.0f);  // fading, not cut
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0);
    EXPECT_FALSE(particlesOf(0)->activeSelf());
    EXPECT_TRUE(particlesOf(1)->activeSelf());

    map.Back();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_TRUE(particlesOf(0)->activeSelf());
}

TEST_F(ZoneMapTest, LevelArtLightsUpUnderThePointerUnlessThePopupIsOpen) {
    Build();
    Seconds(0.1f);
    LevelButton* marker = Marker("Forest_01");
    ASSERT_NE(marker, nullptr);
    auto* clickable = marker->GetComponent<Game::WorldClickable>();
    auto* art = marker->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(clickable && art);
    // The pointer's calls are made directly on the marker, so neither the mouse position nor the
    // camera matters.
    clickable->Enter();
    EXPECT_FLOAT_EQ(art->replacementValue(), 0.15f);
    clickable->Exit();
    EXPECT_FLOAT_EQ(art->replacementValue(), 0);
    // Lit again first; otherwise the 0 after the click would already have been there from the
    // Exit.
    clickable->Enter();
    clickable->Click();  // opens the popup, and puts the art back
    EXPECT_FLOAT_EQ(art->replacementValue(), 0);
    ASSERT_TRUE(Game::UI::LevelSelector::LevelSelectedView::IsActive());
    clickable->Enter();
    EXPECT_FLOAT_EQ(art->replacementValue(), 0);
}

TEST_F(ZoneMapTest, TheObjectiveCounterShowsTheMetObjectives) {
    // Forest_01 with its snaps, hidden objects and fairies all done, and nothing else.
    auto forest = Engine::Assets::Load<DesignedLevelMetaData>("Forest_01");
    ASSERT_TRUE(forest && forest->GetLevelMetaData());
    // A level counts once it has a current record; its archive remembers the completion.
    auto record = std::make_shared<Project::SavingSystem::LevelProgressData>();
    record->levelGuid = forest->Guid();
    Save().levels.push_back(record);
    // Each call must return the same archive for the guid, or the three flags would not add up to
    // the 3 expected below.
    Save().GetLevelArchivedProgress(forest->Guid())->completedAllSnaps = true;
    Save().GetLevelArchivedProgress(forest->Guid())->foundAllHiddenObjects = true;
    Save().GetLevelArchivedProgress(forest->Guid())->foundAllFairies = true;
    const int met = objectives_->CalculateAmountOfCompletedObjectives();
    // Pins the number first, so a failure on the label below points at the display and not at the
    // counting.
    ASSERT_EQ(met, 3);
    Build();
    EXPECT_EQ(On<Engine::Text>("Count")->text(), "3");
}

}  // namespace

namespace {

// A zone's first level is the one asking for the fewest objectives; of equals, the earliest.
TEST_F(ZoneMapTest, AZoneIsOpenedByTheLevelAskingTheFewestObjectives) {
    GameObject* root = GameObject::Create("Zone");
    // Kept off while it is put together, so that the zone is switched on with all its markers
    // already beneath it.
    root->SetActive(false);
    std::vector<LevelButton*> markers;
    // The lowest number, 2, stands at positions 1 and 2; the earlier wins, hence markers[1] below.
    for (int required : {5, 2, 2, 3}) {
        auto level = std::make_shared<DesignedLevelMetaData>();
        level->number = static_cast<int>(markers.size()) + 1;
        level->requireAmountOfObjectivesToUnlock = required;
        markers.push_back(LevelButton::Create(root->transform(), level, {0, 0, 0}));
    }
    auto* zone = root->AddComponent<ZoneUI>();
    root->SetActive(true);
    EXPECT_EQ(zone->levelButtons.size(), 4u);
    EXPECT_EQ(zone->firstLevelButton.Get(), markers[1]);
    EXPECT_EQ(zone->RequiredAmountObjectivesToUnlock(), 2);
    EXPECT_FALSE(zone->IsUnlocked());  // nothing met yet
    // No refresh follows: the zone has to answer from the switch at the moment it is asked.
    objectives_->ForceUnlockAll(true);
    EXPECT_TRUE(zone->IsUnlocked());
}

}  // namespace
