// The first two story levels played from a fresh save as a player plays them: every press is a
// scripted mouse event on the path the window's own events take, aimed at where the game really
// draws the thing pressed. A picture of the screen is written at every step, and the events are
// written out as an input script that the game replays with --input-script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/modals/BasicTutorialModalWindow.h"
#include "core/modals/SimpleModalWindow.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/completion/LevelCompletedMessage.h"
#include "app/StoryLevelChoice.h"
#include "core/saving/SaveProgressManager.h"
#include "level/loading/LevelLoader.h"
#include "level/objectives/CompletedLevelImage.h"
#include "level/objectives/LevelButton.h"
#include "level/snapcamera/CompleteSnapController.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/objectives/LevelSelectedView.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "tests/app/GameSceneFixture.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/colliders/GrabCollider.h"

namespace {

namespace fs = std::filesystem;
using Engine::Vec2;
using Game::UI::LevelSelector::LevelButton;
using Game::UI::LevelSelector::LevelSelectedView;
using Game::UI::MainMenu::DisplayZonesController;

class PlaythroughTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        out_ = fs::path(FF_TEST_OUTPUT_DIR) / "playthrough";
        fs::create_directories(out_);
    }

    // ---- the player's hand ----
    // Points are kept to whole pixels in the script (where they are sent too), so that it reads well.
    void Record(nlohmann::json event) { events_.push_back(std::move(event)); }
    static Vec2 Px(Vec2 at) { return {std::round(at.x), std::round(at.y)}; }
    // The mouse moved onto a point (screen pixels, y up), pressed and let go there.
    void Tap(Vec2 at) {
        at = Px(at);
        const std::int64_t f = Now();
        script().MouseMove(f + 1, at).MouseButton(f + 2, at, true).MouseButton(f + 3, at, false);
        Record({{"frame", f + 1}, {"type", "mouse_move"}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}});
        Record({{"frame", f + 2}, {"type", "mouse_button"}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}, {"down", true}, {"button", "left"}});
        Record({{"frame", f + 3}, {"type", "mouse_button"}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}, {"down", false}, {"button", "left"}});
        Frames(4);
    }
    // Pressed at from, carried to to over a number of frames, let go there.
    void Drag(Vec2 from, Vec2 to, int frames = 20) {
        from = Px(from);
        to = Px(to);
        const std::int64_t f = Now();
        constexpr int kHold = 30;  // past the hold that picks an item up
        script().MouseMove(f + 1, from).MouseButton(f + 2, from, true);
        Record({{"frame", f + 1}, {"type", "mouse_move"}, {"x", static_cast<int>(from.x)}, {"y", static_cast<int>(from.y)}});
        Record({{"frame", f + 2}, {"type", "mouse_button"}, {"x", static_cast<int>(from.x)}, {"y", static_cast<int>(from.y)}, {"down", true}, {"button", "left"}});
        for (int i = 1; i <= frames; ++i) {
            const Vec2 p = Px(from + (to - from) * (static_cast<float>(i) / frames));
            script().MouseMove(f + 2 + kHold + i, p);
            Record({{"frame", f + 2 + kHold + i}, {"type", "mouse_move"}, {"x", static_cast<int>(p.x)}, {"y", static_cast<int>(p.y)}});
        }
        script().MouseButton(f + 3 + kHold + frames, to, false);
        Record({{"frame", f + 3 + kHold + frames}, {"type", "mouse_button"}, {"x", static_cast<int>(to.x)}, {"y", static_cast<int>(to.y)}, {"down", false}, {"button", "left"}});
        Frames(kHold + frames + 6);
    }

    // One finger swept across the screen in steps, then lifted: the view pans with it.
    void Sweep(Vec2 from, Vec2 to, int frames = 20) {
        const std::int64_t f = Now();
        const auto finger = [&](std::int64_t frame, Engine::TouchPhase phase, Vec2 at, const char* name) {
            at = Px(at);
            script().Finger(frame, 0, phase, at);
            Record({{"frame", frame}, {"type", "finger"}, {"phase", name}, {"finger", 0}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}});
        };
        finger(f + 1, Engine::TouchPhase::Down, from, "down");
        for (int i = 1; i <= frames; ++i)
            finger(f + 2 + i, Engine::TouchPhase::Move, from + (to - from) * (static_cast<float>(i) / frames), "move");
        finger(f + 3 + frames, Engine::TouchPhase::Up, to, "up");
        Frames(frames + 10);
    }

    // The mouse wheel turned by notches (up zooms in) over the screen's middle.
    void Wheel(float notchesUp, int times) {
        for (int i = 0; i < times; ++i) {
            const std::int64_t f = Now();
            script().MouseMove(f + 1, {640, 360}).Wheel(f + 1, notchesUp);
            Record({{"frame", f + 1}, {"type", "mouse_move"}, {"x", 640}, {"y", 360}});
            Record({{"frame", f + 1}, {"type", "wheel"}, {"y", notchesUp}});
            Frames(6);
        }
        Frames(60);
    }

    // ---- where things are drawn ----
    static Engine::GameObject* Find(const std::string& name) {
        Engine::GameObject* go = Engine::FindGameObject(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    static Vec2 Middle(const Engine::GameObject& go) {
        const Engine::Rect r = go.GetComponent<Engine::RectTransform>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static Vec2 OnScreen(Engine::Vec3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world).xy(); }
    void TapControl(const std::string& name) {
        if (Engine::GameObject* go = Find(name)) Tap(Middle(*go));
    }

    // A point on the item's grab collider (its middle), on the screen.
    static Vec2 Handle(const Game::Entity& e) {
        return OnScreen(e.Grabbable()->GrabCollider()->Collider()->WorldBounds().center);
    }
    static std::vector<Game::Entity*> Items() {
        std::vector<Game::Entity*> out;
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (Game::Entity* e = ref.Get()) out.push_back(e);
        return out;
    }
    // A point of the screen's middle band with no item under it: pressed there, the view pans.
    static Vec2 Ground() {
        for (float y = 360; y >= 160; y -= 40)
            for (float x = 640; x >= 160; x -= 40)
                for (const float side : {x, 1280 - x}) {
                    const Engine::Vec3 w = Engine::Camera::Main()->ScreenToWorldPoint({side, y, 0});
                    bool free = true;
                    for (Game::Entity* e : Items()) {
                        const Engine::Bounds drawn =
                            Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(e->gameObject());
                        if (drawn.Contains({w.x, w.y, drawn.center.z}) && e->Definition()->AssetName() != "Forest_LeafRug")
                            free = false;
                    }
                    if (free) return {side, y};
                }
        ADD_FAILURE() << "no bare ground in view";
        return {640, 360};
    }
    // The view panned by the player until the item is well inside the screen.
    void Bring(const Game::Entity& item, Vec2 reach = {440, 200}) {
        for (int i = 0; i < 8; ++i) {
            const Vec2 at = Handle(item);
            if (std::abs(at.x - 640) < reach.x && std::abs(at.y - 360) < reach.y) return;
            const Vec2 from = Ground();
            Vec2 move = Vec2{640, 360} - at;
            const float cap = 400;
            move.x = std::clamp(move.x, -cap, cap);
            move.y = std::clamp(move.y, -cap / 2, cap / 2);
            Sweep(from, from + move);
            Seconds(1);
        }
    }
    // The last button of the popup that is up, pressed; false when no popup with buttons is up.
    bool AnswerPopup() { return Answer<Game::SimpleModalWindow>() || Answer<Game::BasicTutorialModalWindow>(); }
    template <class Window>
    bool Answer() {
        for (Window* window : Engine::FindObjectsOfType<Window>())
            if (!window->buttons.empty())
                if (auto* button = window->buttons.back().Get(); button && button->gameObject().activeInHierarchy()) {
                    Tap(Middle(button->gameObject()));
                    return true;
                }
        return false;
    }

    void Seconds(float s) {
        const double until = Engine::Time::time() + s;
        while (Engine::Time::time() < until - 1e-9) Frame();
    }
    bool WaitFor(const std::function<bool()>& done, float seconds = 10) {
        const double until = Engine::Time::time() + seconds;
        while (!done() && Engine::Time::time() < until) Frame();
        return done();
    }
    void Step(const std::string& name) {
        ++step_;
        char file[96];
        std::snprintf(file, sizeof file, "playthrough/%02d-%s.png", step_, name.c_str());
        Shot(file);
    }

    // The events sent so far as an input script, in the tests' output.
    void WriteScript() const {
        std::ofstream(out_ / "playthrough-input.json") << nlohmann::json{{"events", events_}}.dump(1) << "\n";
    }

    fs::path out_;
    nlohmann::json events_ = nlohmann::json::array();
    int step_ = 0;
};

TEST_F(PlaythroughTest, TheFirstTwoLevelsFromAFreshSave) {
    ASSERT_TRUE(StartGameIn("MainMenu_Landscape",
                            [] { return Engine::FindObjectOfType<DisplayZonesController>() != nullptr; }));
    DisplayZonesController* map = Engine::FindObjectOfType<DisplayZonesController>();
    Seconds(3);
    Step("zone-map");

    // On a fresh save the next zone still asks for objectives: the forward arrow keeps the map
    // on the forest.
    TapControl("Zone Next Arrow");
    Seconds(3);
    EXPECT_EQ(map->CurrentZoneIndex(), 0);
    Step("zone-map-next-locked");
    TapControl("Zone Back Arrow");
    Seconds(3);
    EXPECT_EQ(map->CurrentZoneIndex(), 0);
    Step("zone-map-back");

    LevelButton* first = map->CurrentZone()->firstLevelButton.Get();
    ASSERT_NE(first, nullptr);
    Tap(OnScreen(first->transform().position()));
    Seconds(1.5f);
    ASSERT_TRUE(LevelSelectedView::IsActive());
    Step("level-popup");
    TapControl("Play");
    Seconds(8);
    Step("level");
    ASSERT_TRUE(AnswerPopup()) << "the welcome";
    Seconds(2);
    Step("welcomed");
    ASSERT_TRUE(AnswerPopup()) << "the first lesson";
    Seconds(2);
    Seconds(2);
    Step("lesson");

    auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance();
    auto* fairies = Game::Fairies::FairiesController::Instance();
    auto* completed = Engine::FindObjectOfType<Game::Tutorials::LevelCompletedMessage>();
    ASSERT_TRUE(hidden && fairies && completed);
    // Each hidden object tapped where it is seen; one that lies under other items is
    // uncovered first by carrying those away, as the lesson says.
    const auto covering = [](const Game::Entity& item) {
        std::vector<Game::Entity*> over;
        const Engine::Bounds b = item.Grabbable()->GrabCollider()->Collider()->WorldBounds();
        for (Game::Entity* e : Items())
            if (e != &item && !e->Grabbable()->CurrentArea() &&
                e->Grabbable()->GrabCollider()->Collider()->WorldBounds().Contains(b.center))
                over.push_back(e);
        return over;
    };
    for (Game::Entity* e : Items()) {
        if (!hidden->IsHiddenObject(e->Definition())) continue;
        const int before = hidden->GetAmountOfHiddenInstancesFound();
        Bring(*e);
        Tap(Handle(*e));
        Seconds(1);
        if (hidden->GetAmountOfHiddenInstancesFound() == before) {
            for (Game::Entity* over : covering(*e)) {
                Drag(Handle(*over), Handle(*over) + Vec2{250, 0});
                Seconds(1);
            }
            Step("uncovered");
            Tap(Handle(*e));
            Seconds(1);
        }
        Step("found-" + e->Definition()->AssetName());
        if (AnswerPopup()) { Seconds(1.5f); Step("answered"); }
    }
    ASSERT_TRUE(hidden->AreAllObjectsFound());

    // The snap: its items already stand as it asks; the view brought onto them, the camera
    // opened from its button and the shot taken.
    auto* snaps = Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
    auto* camera = Engine::FindObjectOfType<Game::PhotoSets::CompleteSnapController>(true);
    ASSERT_TRUE(snaps && camera);
    Game::Entity* tray = nullptr;
    for (Game::Entity* e : Items())
        if (!tray && e->Definition()->AssetName() == "Forest_Tray") tray = e;
    ASSERT_NE(tray, nullptr);
    Seconds(2);
    while (AnswerPopup()) {
        Seconds(1.5f);
        Step("lesson");
    }
    Wheel(-1, 6);  // out, so that the table at the edge of the ground fits the frame
    Step("zoomed-out");
    Bring(*tray, {150, 110});
    while (AnswerPopup()) Seconds(1.5f);
    TapControl("Snap Camera Button");
    Seconds(1);
    ASSERT_TRUE(camera->IsOpen());
    Step("snap-camera");
    Tap(Middle(camera->takeSnapButton.Get()->gameObject()));
    Seconds(3.5f);
    Step("snap-taken");
    Seconds(6);
    EXPECT_TRUE(snaps->AreAllSnapsCompleted());
    while (AnswerPopup()) {
        Seconds(1.5f);
        Step("answered");
    }
    // The fairy hides under an item: carried aside, it shows her.
    for (int i = 0; i < 3 && !fairies->AreAllFairiesFound(); ++i) {
        Game::Entity* cover = fairies->GetNextEntityWithNotFoundFairy();
        ASSERT_NE(cover, nullptr);
        Bring(*cover);
        Step("fairy-cover-" + cover->Definition()->AssetName());
        const Vec2 at = Handle(*cover);
        Drag(at, at + Vec2{at.x < 640 ? 220.0f : -220.0f, 0});
        Seconds(2.5f);
        Step("fairy-found");
        while (AnswerPopup()) {
            Seconds(1.5f);
            Step("answered");
        }
    }
    ASSERT_TRUE(fairies->AreAllFairiesFound()) << "held back by the lessons: " << fairies->IsDisabledBecauseTutorial();

    while (AnswerPopup() && !completed->Window()) Seconds(1.5f);
    ASSERT_TRUE(WaitFor([&] { return completed->Window() != nullptr; }, 10));
    Seconds(1.5f);
    Step("level-completed");
    const int coins = Project::SavingSystem::SaveProgressManager::Instance()->SaveData().coins;
    EXPECT_GT(coins, 0) << "the finds are paid";

    // On to the second level from the popup.
    ASSERT_EQ(completed->Window()->buttons.back()->text->text(), "Next level");
    Tap(Middle(completed->Window()->buttons.back()->gameObject()));
    const std::string second = App::FindStoryLevel("Forest_02")->Guid();
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto* loader = Game::LevelEditor::LevelLoader::Instance();
            const auto* scenes = Game::Global::Get<Game::SceneController>();
            return loader && loader->CurrentLevelData() && !loader->IsLoading() && scenes && !scenes->IsChangingScene() &&
                   loader->CurrentDesignedLevelMetaData() &&
                   loader->CurrentDesignedLevelMetaData()->Guid() == second;
        },
        20));
    Seconds(2);
    Step("second-level");
    while (AnswerPopup()) {
        Seconds(1.5f);
        Step("second-level-welcome");
    }

    // The game closed and started again on the same save: what it kept is what the save holds.
    // The script of the run so far goes to the tests' output; the checked-in one is a copy of
    // it, replayed by the real game below.
    WriteScript();
    world_.reset();
    world_ = std::make_unique<Engine::World>();
    ASSERT_TRUE(StartGameIn("MainMenu_Landscape",
                            [] { return Engine::FindObjectOfType<DisplayZonesController>() != nullptr; }));
    Seconds(3);
    Step("restarted");
    map = Engine::FindObjectOfType<DisplayZonesController>();
    ASSERT_NE(map, nullptr);
    first = map->CurrentZone()->firstLevelButton.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->completedLevelImage.Get(), nullptr);
    EXPECT_TRUE(first->completedLevelImage.Get()->gameObject().activeSelf()) << "the first level is marked completed";
    EXPECT_EQ(Project::SavingSystem::SaveProgressManager::Instance()->SaveData().coins, coins) << "the coins are kept";
}

// The checked-in script replayed by the game itself, as ./play.sh --input-script does: the
// first level ends completed in the save, paid for, and a second start keeps it so.
int RunGame(const std::string& arguments) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + FF_GAME_EXECUTABLE +
                                "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadSave(const fs::path& data) {
    std::ifstream in(data / "saves" / "savedata.save");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(PlaythroughReplayTest, TheGameReplaysTheScriptToTheFirstLevelCompleted) {
    const fs::path script = fs::path(FF_PLAYTHROUGH_DIR) / "playthrough-input.json";
    std::ifstream in(script);
    const nlohmann::json events = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(events.contains("events") && !events["events"].empty()) << script;
    const std::int64_t last = events["events"].back()["frame"].get<std::int64_t>();

    const fs::path out = fs::path(FF_TEST_OUTPUT_DIR) / "playthrough-replay";
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string common = " --headless --fixed-dt 0.016666667 --data-dir '" + (out / "data").string() + "'";
    ASSERT_EQ(RunGame("--frames " + std::to_string(last + 600) + common + " --input-script '" + script.string() +
                      "' --screenshot '" + (out / "second-level.png").string() + "'"),
              0);
    const nlohmann::json save = ReadSave(out / "data");
    ASSERT_TRUE(save.is_object());
    const std::string first = App::FindStoryLevel("Forest_01")->Guid();
    const nlohmann::json* level = nullptr;
    for (const auto& l : save["levels"])
        if (l.value("levelGuid", "") == first) level = &l;
    ASSERT_NE(level, nullptr) << "the first level has progress";
    for (const auto& found : (*level)["hiddenObjectsFoundData"]) EXPECT_TRUE(found.value("allFound", false));
    EXPECT_EQ((*level)["completedSnapsGuids"].size(), 1u);
    EXPECT_EQ((*level)["foundFairiesInstanceGuids"].size(), 1u);
    const int coins = save.value("coins", 0);
    EXPECT_GT(coins, 0);

    // Started again: the map, the coins as they were.
    ASSERT_EQ(RunGame("--frames 400" + common + " --screenshot '" + (out / "restarted.png").string() + "'"), 0);
    EXPECT_EQ(ReadSave(out / "data").value("coins", -1), coins);
}

}  // namespace
