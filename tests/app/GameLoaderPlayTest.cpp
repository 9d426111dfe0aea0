// The level scene played for real: the game starts (global services, the faded scene change)
// straight into "Game_Loader" with a story level chosen, on a hidden window, and scripted
// fingers, mouse and pad tap, carry and stack the built level's items through the input
// service. The level is the moonlit tea party: a table with two laden trays, three lamps (one
// with an empty tray), a shelf with a free lower board, a ring of mushrooms in the grass and a
// garden wall.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StoryLevelChoice.h"
#include "core/clickers/WorldClicker.h"
#include "core/input/CustomVirtualMouseInput.h"
#include "core/input/InputController.h"
#include "core/modals/BasicTutorialModalWindow.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/Resources.h"
#include "level/entitylistviews/HiddenObjectListAnimations.h"
#include "engine/object/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/GameSceneFixture.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraController.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/loading/LevelLoader.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/GrabbingEnableButton.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/locations/InvalidLocation.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"

namespace {

using Engine::Vec2;
using Game::Entity;

constexpr const char* kLevel = "Extra_01";

class GameLoaderPlayTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(StartGameInLevel(Level(), [] {
            const Game::Grabber* g = Game::Grabber::Instance();
            return g && g->IsGrabbingActive();
        })) << "the level scene did not open";
        grabber = Game::Grabber::Instance();
        grabber->onGrabbed.Add([this] { events.push_back("grabbed"); });
        grabber->onQuickPressed.Add([this](Entity& e) { events.push_back("quick " + Name(e)); });
        grabber->onMovedAndReleased.Add([this](Entity& e) { events.push_back("moved " + Name(e)); });
        grabber->onCanceled.Add([this](Entity& e) { events.push_back("canceled " + Name(e)); });
    }

    virtual const char* Level() const { return kLevel; }

    static std::string Name(const Entity& e) { return e.Definition() ? e.Definition()->AssetName() : "?"; }

    static Vec2 Screen(Vec2 world) { return Engine::Camera::Main()->WorldToScreenPoint({world, 0}).xy(); }

    // Every live item of a definition, in creation order.
    static std::vector<Entity*> Items(const std::string& definition) {
        std::vector<Entity*> out;
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (Entity* e = ref.Get(); e && Name(*e) == definition) out.push_back(e);
        return out;
    }
    static Entity* OnGround(const std::string& definition) {
        for (Entity* e : Items(definition))
            if (!e->Grabbable()->CurrentArea()) return e;
        return nullptr;
    }
    // The item of a definition standing on the area.
    static Entity* On(const std::string& definition, const Game::PlacementAreaCollider* area) {
        for (Entity* e : Items(definition))
            if (e->Grabbable()->CurrentLocation() == area) return e;
        return nullptr;
    }
    // The lamp whose tray holds nothing.
    static Entity* EmptyLamp() {
        for (Entity* lamp : Items("Forest_Lamppost")) {
            const Game::PlacementAreaCollider* tray = lamp->PlacementAreaColliders().front().Get();
            bool empty = true;
            for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
                if (const Entity* e = ref.Get(); e && e->Grabbable()->CurrentLocation() == tray) empty = false;
            if (empty) return lamp;
        }
        return nullptr;
    }
    static Vec2 At(const Entity& e) { return e.transform().position().xy(); }
    // A point on the item's grab collider (its middle).
    static Vec2 Handle(const Entity& e) {
        const Engine::Bounds b = e.Grabbable()->GrabCollider()->Collider()->WorldBounds();
        return b.center.xy();
    }

    // Where a world box is seen, in screen pixels.
    static Engine::Rect ScreenRect(const Engine::Bounds& b) {
        const Vec2 lo = Screen(b.Min().xy()), hi = Screen(b.Max().xy());
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    enum class Pointer { Finger, Mouse, Pad };

    // Presses on the item, holds until it is picked up, brings it so that its pivot ends at
    // `target` and lets go. The pointer moves in a few steps, as a hand does.
    void Carry(Pointer pointer, Entity& item, Vec2 target) { Carry(pointer, item, Handle(item), target); }
    // The same, pressing at `at` on the item.
    void Carry(Pointer pointer, Entity& item, Vec2 at, Vec2 target) {
        Press(pointer, at, true);
        Frames(20);  // past the hold time
        ASSERT_TRUE(grabber->IsGrabbing());
        ASSERT_EQ(grabber->CurrentGrabbedElement(), item.Grabbable());
        // The carried item keeps its offset to the pointer: move by what is left to go.
        for (int step = 0; step < 4; ++step) {
            const Vec2 left = target - At(item);
            at += left * (step == 3 ? 1.0f : 0.5f);
            Move(pointer, at);
            Frames(3);
        }
        Press(pointer, at, false);
        Frames(4);
    }
    void Tap(Pointer pointer, Vec2 at) {
        Press(pointer, at, true);
        Frames(3);
        Press(pointer, at, false);
        Frames(4);
    }
    void Press(Pointer pointer, Vec2 world, bool down) {
        const Vec2 p = Screen(world);
        switch (pointer) {
            case Pointer::Finger:
                script().Finger(Now() + 1, 0, down ? Engine::TouchPhase::Down : Engine::TouchPhase::Up, p);
                break;
            case Pointer::Mouse:
                script().MouseMove(Now() + 1, p);
                script().MouseButton(Now() + 1, p, down);
                break;
            case Pointer::Pad:
                PadTo(p);
                script().PadButton(Now() + 1, 0, Engine::GamepadButton::Confirm, down);
                break;
        }
        Frame();
    }
    void Move(Pointer pointer, Vec2 world) {
        const Vec2 p = Screen(world);
        switch (pointer) {
            case Pointer::Finger: script().Finger(Now() + 1, 0, Engine::TouchPhase::Move, p); break;
            case Pointer::Mouse: script().MouseMove(Now() + 1, p); break;
            case Pointer::Pad: PadTo(p); break;
        }
        Frame();
    }
    void PadTo(Vec2 screen) {
        if (!padConnected) {
            script().ConnectGamepad(Now() + 1, 0);
            Frames(2);
            padConnected = true;
        }
        auto* pad = Game::CustomVirtualMouseInput::Instance();
        ASSERT_NE(pad, nullptr);
        pad->SetMousePosition(screen);
        Frame();
    }

    Engine::LogCapture log_;
    Game::Grabber* grabber = nullptr;
    std::vector<std::string> events;
    bool padConnected = false;
};

// The chosen story level is built whole, every item where the placement rules would let it stand.
TEST_F(GameLoaderPlayTest, TheChosenLevelIsBuiltWithEveryItemWhereItMayStand) {
    const auto* loader = Game::LevelEditor::LevelLoader::Instance();
    ASSERT_NE(loader, nullptr);
    const auto designed = App::FindStoryLevel(kLevel);
    ASSERT_TRUE(designed);
    EXPECT_TRUE(loader->IsDesignedLevel());
    ASSERT_TRUE(loader->CurrentDesignedLevelMetaData());
    EXPECT_EQ(loader->CurrentDesignedLevelMetaData()->Guid(), designed->Guid());
    const auto data = designed->GetLevelData();
    ASSERT_TRUE(data);
    int records = 0;
    for (const auto& record : data->entities) records += Project::SavingSystem::EntityData::RecursiveCount(record);
    auto* registry = Game::InstancedEntities::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(static_cast<int>(registry->Count()), records);
    for (const auto& ref : *registry->Elements()) {
        Entity* e = ref.Get();
        ASSERT_NE(e, nullptr);
        // As when it is carried: the items standing on it move with it and do not count.
        const auto below = e->gameObject().GetComponentsInChildren<Game::Grabbable>(true);
        const auto footprints = [&](bool on) {
            for (Game::Grabbable* g : below)
                if (g != e->Grabbable()) g->WorldCollider()->Collider()->SetEnabled(on);
        };
        footprints(false);
        Game::ILocation& found = Game::GrabbingPlacement::FindLocation(*e->Grabbable());
        footprints(true);
        EXPECT_EQ(&found, e->Grabbable()->CurrentLocation()) << Name(*e) << " would land at " << found.Id();
    }
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << "no errors while the scene opened";
}

// The level stands in the forest zone: its backdrop with the scattered pieces, the characters on
// the screen's edges, the world cursor and the world clicker of the scene.
TEST_F(GameLoaderPlayTest, TheLevelStandsInTheForestZone) {
    const Game::ZoneController* zones = Game::ZoneController::Intance();
    ASSERT_NE(zones, nullptr);
    ASSERT_NE(zones->CurrentZone(), nullptr);
    const auto forest = Engine::Assets::Load<Game::ZoneTag>("Forest");
    ASSERT_TRUE(forest);
    EXPECT_EQ(zones->CurrentZone()->Guid(), forest->Guid());
    const Engine::GameObject* backdrop = zones->currentBackground.Get();
    ASSERT_NE(backdrop, nullptr);
    const Engine::GameObject* details = nullptr;
    for (const auto& child : backdrop->children())
        if (child->GetName() == "Details") details = child.get();
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->children().empty()) << "the small pieces are scattered";

    for (const Engine::Transform* character :
         {&Game::MainCharacterController::Instance()->transform(), &Game::TazmiraController::Instance()->transform()}) {
        const Vec2 at = Screen(character->position().xy());
        EXPECT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight) << character->gameObject().GetName();
    }
    EXPECT_NE(Game::MentorController::Instance(), nullptr);
    EXPECT_NE(Engine::FindObjectOfType<Game::WorldClicker>(), nullptr);
    EXPECT_NE(Game::Global::Get<Game::InputController>()->cursorController.Get(), nullptr);
}

TEST_F(GameLoaderPlayTest, FingerMouseAndPadCarryAndStackTheItems) {
    // The hidden-objects strip opens over the bottom of the screen; closed, it leaves the
    // items there to the fingers.
    auto* list = Engine::FindObjectOfType<Game::UI::EntityListViews::HiddenObjectListAnimations>();
    ASSERT_NE(list, nullptr);
    list->Close();
    Frames(60);
    Entity* lamp = EmptyLamp();
    ASSERT_NE(lamp, nullptr);
    Game::PlacementAreaCollider* lampTray = lamp->PlacementAreaColliders().front().Get();
    Entity* shelf = Items("Forest_Bookshelf").front();
    ASSERT_GE(shelf->PlacementAreaColliders().size(), 2u);
    Game::PlacementAreaCollider* lowerBoard = shelf->PlacementAreaColliders()[1].Get();

    // A finger puts a mushroom from the grass onto the empty lamp's little tray.
    Entity* mushroom = OnGround("Forest_Mushroom");
    ASSERT_NE(mushroom, nullptr);
    const Vec2 trayCentre = lampTray->transform().position().xy();
    Carry(Pointer::Finger, *mushroom, trayCentre - Vec2{0, 0.07f});
    EXPECT_EQ(mushroom->Grabbable()->CurrentLocation(), lampTray);
    EXPECT_EQ(mushroom->transform().parent(), &lampTray->transform());

    // The mouse takes another onto the shelf's free lower board.
    Entity* second = OnGround("Forest_Mushroom");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, mushroom);
    Carry(Pointer::Mouse, *second, lowerBoard->transform().position().xy() + Vec2{0.2f, -0.04f});
    EXPECT_EQ(second->Grabbable()->CurrentLocation(), lowerBoard);

    // The pad's pointer lifts a lamp, the cup on its tray and all, to an empty patch of grass.
    Entity* laden = nullptr;
    Entity* cup = nullptr;
    for (Entity* candidate : Items("Forest_Lamppost"))
        if (Entity* on = On("Forest_Teacup", candidate->PlacementAreaColliders().front().Get())) {
            laden = candidate;
            cup = on;
        }
    ASSERT_TRUE(laden && cup);
    const Vec2 cupOffset = At(*cup) - At(*laden);
    const Vec2 patch{-3.5f, 0.8f};
    // On its post: its tray, and the cup on it, are above.
    const Engine::Bounds post = laden->Grabbable()->GrabCollider()->Collider()->WorldBounds();
    Carry(Pointer::Pad, *laden, {post.center.x, post.Min().y + 0.15f * post.Size().y}, patch);
    EXPECT_NEAR(At(*laden).x, patch.x, 0.05f);
    EXPECT_NEAR(At(*laden).y, patch.y, 0.05f);
    EXPECT_NEAR(At(*cup).x - At(*laden).x, cupOffset.x, 1e-3f) << "the cup went with its lamp";
    EXPECT_NEAR(At(*cup).y - At(*laden).y, cupOffset.y, 1e-3f);
    EXPECT_EQ(cup->Grabbable()->CurrentLocation(), laden->PlacementAreaColliders().front().Get());
    EXPECT_EQ(events, (std::vector<std::string>{"grabbed", "moved Forest_Mushroom", "grabbed", "moved Forest_Mushroom",
                                                "grabbed", "moved Forest_Lamppost"}));

    // A drop on the wall's footprint puts the jar back on the shelf's top board.
    events.clear();
    Game::PlacementAreaCollider* topBoard = shelf->PlacementAreaColliders()[0].Get();
    Entity* jar = On("Forest_AcornJar", topBoard);
    ASSERT_NE(jar, nullptr);
    const Vec2 home = At(*jar);
    Entity* wall = Items("Forest_GardenWall").front();
    Carry(Pointer::Finger, *jar, At(*wall) + Vec2{0, 0.1f});
    EXPECT_EQ(events, (std::vector<std::string>{"grabbed", "canceled Forest_AcornJar"}));
    EXPECT_NEAR(At(*jar).x, home.x, 1e-3f);
    EXPECT_NEAR(At(*jar).y, home.y, 1e-3f);
    EXPECT_EQ(jar->Grabbable()->CurrentLocation(), topBoard);

    // A quick tap makes the fern react, and moves nothing.
    events.clear();
    Entity* fern = OnGround("Forest_Fern");
    ASSERT_NE(fern, nullptr);
    const Vec2 fernAt = At(*fern);
    Tap(Pointer::Finger, Handle(*fern));
    EXPECT_EQ(events, (std::vector<std::string>{"quick Forest_Fern"}));
    EXPECT_EQ(At(*fern), fernAt);
}

TEST_F(GameLoaderPlayTest, TheToggleSwitchesGrabbingAndItsTapDoesNotReachTheWorld) {
    auto* toggle = Engine::FindObjectOfType<Game::GrabbingEnableButton>();
    ASSERT_NE(toggle, nullptr);
    const Engine::Rect r = toggle->GetComponent<Engine::RectTransform>()->WorldRect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, centre);
    script().Finger(Now() + 3, 0, Engine::TouchPhase::Up, centre);
    Frames(8);
    EXPECT_FALSE(grabber->IsGrabbingActive());
    EXPECT_EQ(toggle->icon->sprite(), toggle->disabledIcon);
    EXPECT_TRUE(events.empty());

    // Grabbing off: a long press on an item is a tap.
    Entity* rock = Items("Forest_MossyRock").front();
    const Vec2 rockAt = At(*rock);
    Press(Pointer::Finger, Handle(*rock), true);
    Frames(30);
    EXPECT_FALSE(grabber->IsGrabbing());
    Press(Pointer::Finger, Handle(*rock), false);
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"quick Forest_MossyRock"}));
    EXPECT_EQ(At(*rock), rockAt);

    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, centre);
    script().Finger(Now() + 3, 0, Engine::TouchPhase::Up, centre);
    Frames(8);
    EXPECT_TRUE(grabber->IsGrabbingActive());
    EXPECT_EQ(toggle->icon->sprite(), toggle->enabledIcon);
}

// The picnic: few items, none of them under a character.
class GameLoaderPicnicTest : public GameLoaderPlayTest {
protected:
    const char* Level() const override { return "Forest_01"; }
};

// A finger on a character reaches it through the world cursor and the world clicker: the guide
// says her line in a window; a long press on her grabs nothing.
TEST_F(GameLoaderPicnicTest, ATapOnTheGuideOpensHerLineAndTouchesNoItem) {
    auto* guide = Game::TazmiraController::Instance();
    ASSERT_NE(guide, nullptr);
    // She stands on the screen, over whatever part of the level lies there; a finger over an
    // item reaches the item. Clear the ground under her so the tap has only her to reach.
    const Engine::Bounds box = guide->GetComponent<Engine::BoxCollider2D>()->WorldBounds();
    const float fingertip = grabber->touchGrabRadius + 0.05f;
    for (const auto& ref : *Game::InstancedEntities::Instance()->Elements()) {
        Entity* e = ref.Get();
        if (!e) continue;
        const Engine::Bounds b = e->Grabbable()->GrabCollider()->Collider()->WorldBounds();
        if (b.Max().x > box.Min().x - fingertip && b.Min().x < box.Max().x + fingertip &&
            b.Max().y > box.Min().y - fingertip && b.Min().y < box.Max().y + fingertip)
            Engine::Destroy(&e->gameObject());
    }
    Frames(2);
    const Vec2 on = box.center.xy();
    Press(Pointer::Finger, on, true);
    Frames(30);
    EXPECT_FALSE(grabber->IsGrabbing());
    Press(Pointer::Finger, on, false);
    Frames(30);
    EXPECT_TRUE(events.empty());
    auto* window = Engine::FindObjectOfType<Game::BasicTutorialModalWindow>();
    ASSERT_NE(window, nullptr) << "the tap reached the guide";
    EXPECT_TRUE(window->Visible());
    ASSERT_TRUE(window->bodyText);
    EXPECT_EQ(window->bodyText->text(), "Hello! I am Tazmira. Tap the items, lift them, and find my friends!");
}

// A picture of the level for a look by eye: the forest zone at night with its items, the main
// character and the guide beside them, and a finger carrying a mushroom to the empty lamp
// (with touch the pointer has no picture: the world cursor under the finger carries it).
TEST_F(GameLoaderPlayTest, Screenshot) {
    Entity* mushroom = OnGround("Forest_Mushroom");
    ASSERT_NE(mushroom, nullptr);
    Vec2 at = Handle(*mushroom);
    Press(Pointer::Finger, at, true);
    Frames(20);
    ASSERT_TRUE(grabber->IsGrabbing());
    Entity* lamp = EmptyLamp();
    ASSERT_NE(lamp, nullptr);
    const Vec2 target = lamp->PlacementAreaColliders().front()->transform().position().xy() - Vec2{0, 0.07f};
    for (int step = 0; step < 4; ++step) {
        at += (target - At(*mushroom)) * (step == 3 ? 1.0f : 0.6f);
        Move(Pointer::Finger, at);
        Frames(2);
    }
    EXPECT_EQ(grabber->CurrentFocusParentEntity(), lamp) << "the lamp is offered as the parent";
    auto* input = Game::Global::Get<Game::InputController>();
    ASSERT_NE(input, nullptr);
    EXPECT_NEAR(input->CursorWorldPosition().x, at.x, 1e-3f) << "the world cursor is under the finger";
    EXPECT_NEAR(input->CursorWorldPosition().y, at.y, 1e-3f);

    const Engine::Gfx::ImageRGBA shot = Shot("game_loader_carry.png");
    // The characters stand whole on the screen and leave the carry in sight: neither is drawn
    // over the carried item or the lamp it is carried to.
    const auto* guide = Game::TazmiraController::Instance();
    const auto* main = Game::MainCharacterController::Instance();
    ASSERT_TRUE(guide && main);
    for (const Engine::GameObject* character : {&guide->gameObject(), &main->gameObject()}) {
        Engine::Bounds drawn;
        ASSERT_TRUE(Engine::RendererBoundsInChildren(*character, drawn));
        const Engine::Rect onScreen = ScreenRect(drawn);
        EXPECT_GT(onScreen.x, 0) << character->GetName() << " whole on the screen";
        EXPECT_LT(onScreen.x + onScreen.width, kWidth) << character->GetName();
        for (const Entity* e : {static_cast<const Entity*>(mushroom), static_cast<const Entity*>(lamp)})
            EXPECT_FALSE(onScreen.Contains(Screen(Handle(*e)))) << Name(*e) << " under " << character->GetName();
    }
    (void)shot;
}

}  // namespace

namespace {

class GameLoaderEmptyTest : public GameSceneFixture {
protected:
    Engine::LogCapture log_;
};

// With nothing chosen the level scene opens without a zone or an item and says why; a finger
// that pans and presses over it finds nothing to act on, and nothing breaks.
TEST_F(GameLoaderEmptyTest, WithNoLevelChosenTheSceneStaysEmptyAndSaysSo) {
    ASSERT_TRUE(StartGameIn("Game_Loader", [] { return Game::LevelEditor::LevelLoader::Instance() != nullptr; }))
        << "the level scene did not open";
    Frames(30);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "No level was chosen; the level scene stays empty"));
    const auto* loader = Game::LevelEditor::LevelLoader::Instance();
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FALSE(loader->CurrentLevelData());
    const Game::ZoneController* zones = Game::ZoneController::Intance();
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->CurrentZone(), nullptr);
    EXPECT_EQ(zones->currentBackground.Get(), nullptr);
    EXPECT_EQ(Game::InstancedEntities::Instance()->Count(), 0u);

    script().Finger(Now() + 1, 0, Engine::TouchPhase::Down, {400, 300});
    for (int i = 1; i <= 10; ++i) script().Finger(Now() + 1 + i, 0, Engine::TouchPhase::Move, {400.0f + 40 * i, 300});
    script().Finger(Now() + 12, 0, Engine::TouchPhase::Up, {800, 300});
    Frames(60);
    EXPECT_FALSE(Game::Grabber::Instance()->IsGrabbing());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "")) << "no errors in the empty scene";
}

}  // namespace
