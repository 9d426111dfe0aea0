// The forest items stacked on the table and the shelf, and one item carried by a scripted
// finger through the grabber: pressed (focus tint), lifted and brought over the table (the
// table offered as its parent), drawn headless into the test output for a look by eye.
#include <gtest/gtest.h>

#include <string>

#include "core/input/InputController.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/world/WorldShotFixture.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace {

using Engine::Vec2;
using Game::Entity;

// Stacks items on one another directly through Stack, then sends one more item the whole way
// through the grabber with a scripted finger. SetUp adds the camera, the input controller and a
// grabber that is already on. Finger and Frames step the clock, and the checks on the grabber sit
// beside the moments when pictures are saved.
class GrabberScreenshot : public WorldShotFixture {
protected:
    void SetUp() override {
        WorldShotFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        MakeCamera({0, 1.6f}, 3.2f, Engine::Color::FromBytes(142, 200, 104));
        input = Engine::GameObject::Create("InputController")->AddComponent<Game::InputController>();
        grabber = Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
        grabber->touchGrabRadius = 0.4f;
        grabber->SetActive(true);
    }

    // Puts an item on one of the parent's areas without the grabber. localSpot is in the area's
    // own space and is turned into a world point for Move, so the parent has to stand in its final
    // place first. areaIndex must be within the parent's collected areas.
    static void Stack(Entity* item, Entity* parent, std::size_t areaIndex, Vec2 localSpot) {
        ASSERT_TRUE(item && parent);
        Game::PlacementAreaCollider* area = parent->PlacementAreaColliders()[areaIndex].Get();
        item->Grabbable()->Move(area->transform().TransformPoint({localSpot, 0}));
        item->Grabbable()->SetLocation(*area);
        item->Grabbable()->SetReleased();
    }
    Vec2 Screen(Vec2 at) const { return camera->WorldToScreenPoint({at, 0}).xy(); }
    void Finger(Engine::TouchPhase phase, Vec2 at) {
        // The event is scheduled for the coming frame, and stepping one frame then plays it.
        Engine::InputSystem::Current().script().Finger(world.clock().frameCount + 1, 0, phase, Screen(at));
        Frames(1);
    }
    static void Shot(const std::string& file) { Picture(file); }

    Game::InputController* input = nullptr;
    Game::Grabber* grabber = nullptr;
};

TEST_F(GrabberScreenshot, StackedItemsAndOneCarried) {
    Place("Forest_Fern", {-1.2f, 3.2f});
    Place("Forest_GiantPumpkin", {2.2f, 3.1f});
    Entity* shelf = Place("Forest_Bookshelf", {-3.6f, 0.6f});
    Entity* table = Place("Forest_WoodenTable", {1.4f, 0.2f});
    Place("Forest_MossyRock", {4.6f, -0.9f});
    Entity* mushroom = Place("Forest_Mushroom", {-0.9f, -1.0f});
    ASSERT_TRUE(shelf && table && mushroom);
    Entity* tray = Place("Forest_Tray", {0, 0});
    Stack(tray, table, 0, {-0.5f, -0.09f});
    // The tray is already on the table here; stacked earlier, the cup's world point would have
    // been worked out from the tray's old place.
    Stack(Place("Forest_Teacup", {0, 0}), tray, 0, {-0.25f, -0.06f});
    Stack(Place("Forest_AcornJar", {0, 0}), tray, 0, {0.25f, -0.06f});
    Stack(Place("Forest_Teacup", {0, 0}), shelf, 0, {-0.45f, -0.09f});
    Stack(Place("Forest_AcornJar", {0, 0}), shelf, 0, {0.15f, -0.09f});
    Stack(Place("Forest_Flowerpot", {0, 0}), shelf, 1, {0.3f, -0.07f});
    Frames(1);

    // Pressed: the mushroom takes the focus tint.
    const Vec2 handle = mushroom->Grabbable()->GrabCollider()->Collider()->WorldBounds().center.xy();
    Finger(Engine::TouchPhase::Down, handle);
    Frames(2);
    EXPECT_EQ(grabber->CurrentFocusGrabbable(), mushroom->Grabbable());
    Shot("grabber_press.png");
    // With the three frames above, this is 19 frames since the press, which has to be long enough
    // to count as a hold.
    Frames(16);
    ASSERT_TRUE(grabber->IsGrabbing());

    // Carried over the table's top, right of the tray.
    Game::PlacementAreaCollider* top = table->PlacementAreaColliders()[0].Get();
    const Vec2 target = top->transform().position().xy() + Vec2{0.75f, -0.1f};
    Vec2 at = handle;
    for (int i = 0; i < 4; ++i) {
        // A carried item does not sit at the finger, so the finger moves by the item's remaining
        // distance instead of going to the target. With a steady offset a distance of 1 shrinks to
        // 0.4, 0.16 and 0.064, and the last step closes the rest.
        at += (target - mushroom->transform().position().xy()) * (i == 3 ? 1.0f : 0.6f);
        Finger(Engine::TouchPhase::Move, at);
        Frames(2);
    }
    EXPECT_EQ(&grabber->CurrentPossibleLocation(), static_cast<Game::ILocation*>(top));
    EXPECT_EQ(grabber->CurrentFocusParentEntity(), table);

    // Taken before the finger lifts, while the table is still offered as the parent.
    Shot("grabber_carry.png");

    // Let go: it stands on the table.
    Finger(Engine::TouchPhase::Up, at);
    // The release reaches the grabber some frames after the finger lifts.
    Frames(3);
    EXPECT_EQ(mushroom->Grabbable()->CurrentLocation(), static_cast<Game::ILocation*>(top));
}

}  // namespace
