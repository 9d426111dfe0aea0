// The content pack's forest items carry their tap behaviours, wired to their own parts: the
// chest swaps its lids (and so lets what lies inside be picked), the lamppost's pane glows,
// the pinwheel spins, nature items pay their coin gift.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAutoUnlitAtDark.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/taps/EarnCoinInteraction.h"
#include "world/taps/EntityInteractAnimation.h"
#include "world/taps/SpecialChestInteraction.h"
#include "world/taps/StoppableShakeInteraction.h"

namespace {

// Runs against the real content pack: items come from its "Default" database and its registered
// templates, so a changed item in the pack can fail these tests without any code change. No scene
// is opened. Each test places its items, taps them with Interact and steps the world by hand.
class ForestTapsContent : public ::testing::Test {
protected:
    // The order counts: the root says where assets are looked up, and the asset kinds and
    // templates are registered before the database is loaded and items are made from it. The fatal
    // assertion at the end keeps a test body from running without a database.
    void SetUp() override {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(registry->entitiesDatabase);
    }
    // The root is static and outlives the fixture, so it is reset for whatever test comes next.
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // Looks the item up by exact asset name. An unknown name records a failure and gives null
    // rather than ending the test, so callers assert the result before they use it.
    Game::Entity* Place(const std::string& name, Engine::Vec2 at = {}) {
        for (const auto& d : registry->entitiesDatabase->SortedElements())
            if (d->AssetName() == name) return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // Searches the direct children of the item's visuals and returns the first match, or null; a
    // part nested deeper is not found.
    static Engine::GameObject* PartOf(Game::Entity& item, const std::string& name) {
        for (const auto& child : item.Visuals()->children())
            if (child->GetName() == name) return child.get();
        return nullptr;
    }

    Engine::World world;
    Game::InstancedEntities* registry = nullptr;
};

TEST_F(ForestTapsContent, TheChestSwapsItsOwnLidsAndOpensItsInsideToGrabbing) {
    Game::Entity* chest = Place("Forest_TreasureChest");
    Game::Entity* acorns = Place("Forest_AcornJar", {0, 0.5f});
    ASSERT_TRUE(chest && acorns);
    auto* taps = chest->GetComponent<Game::SpecialChestInteraction>();
    ASSERT_NE(taps, nullptr);
    // The order is fixed as well as the count: index 0 is the closed lid and index 1 the open one.
    ASSERT_EQ(taps->toggableObjects.size(), 2u);
    // Compares object addresses, so a reference left pointing at another copy's lid fails even
    // though the names agree.
    EXPECT_EQ(taps->toggableObjects[0].Get(), PartOf(*chest, "LidClosed")) << "the copy's own parts";
    EXPECT_EQ(taps->toggableObjects[1].Get(), PartOf(*chest, "LidOpen"));
    EXPECT_EQ(taps->Entity(), chest);
    auto* shake = chest->GetComponent<Game::StoppableShakeInteraction>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(taps->stoppableShakeInteraction.Get(), shake);
    EXPECT_EQ(shake->target.Get(), chest->Visuals());

    Game::PlacementAreaCollider* inside = chest->PlacementAreaColliders().front().Get();
    // Puts the jar into the chest's first placement area and lets it go there, which makes it an
    // item lying inside the chest.
    acorns->Grabbable()->SetLocation(*inside);
    acorns->Grabbable()->SetReleased();
    Engine::Collider2D* grab = acorns->Grabbable()->GrabCollider()->Collider();
    // The collider is read after a step, both here and after the tap, so its state has had a frame
    // to follow the lids.
    world.Step(1.0f / 60);
    EXPECT_FALSE(grab->enabled()) << "a closed chest keeps its inside";
    chest->Interact();
    world.Step(1.0f / 60);
    EXPECT_TRUE(PartOf(*chest, "LidOpen")->activeSelf());
    EXPECT_FALSE(PartOf(*chest, "LidClosed")->activeSelf());
    EXPECT_TRUE(grab->enabled()) << "a tapped chest opens to grabbing";
}

TEST_F(ForestTapsContent, TheLamppostsPaneIsItsGlowingPart) {
    Game::Entity* lamp = Place("Forest_Lamppost");
    ASSERT_NE(lamp, nullptr);
    auto* glow = lamp->GetComponent<Game::EntityAutoUnlitAtDark>();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->spriteRenderers.size(), 1u);
    EXPECT_EQ(&glow->spriteRenderers[0].Get()->gameObject(), PartOf(*lamp, "Pane"));
}

TEST_F(ForestTapsContent, ThePinwheelSpinsWhenTapped) {
    Game::Entity* pinwheel = Place("Forest_Pinwheel");
    ASSERT_NE(pinwheel, nullptr);
    auto* animation = pinwheel->GetComponent<Game::EntityInteractAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsEnabled());
    Engine::Transform& wheel = PartOf(*pinwheel, "Wheel")->transform();
    pinwheel->Interact();
    // 20 steps of 1/60 s are a third of a second. By then the angle must have passed a quarter
    // turn in the negative direction, which is read here as a signed value.
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
    EXPECT_LT(wheel.localEulerAngles().z, -90.0f) << "the wheel turns";
    // Together with the first 20 this makes 120 steps, or 2 s, by which time the clip has to be
    // over; a looping clip would still be playing.
    for (int i = 0; i < 100; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(animation->ClipPlayer()->IsPlaying()) << "and comes to rest";
}

TEST_F(ForestTapsContent, NatureItemsAndOnlyThemPayTheCoinGift) {
    struct Case {
        const char* item;
        bool pays;
    };
    for (const Case c : {Case{"Forest_Mushroom", true}, Case{"Forest_Fern", true}, Case{"Forest_TreeStump", true},
                         Case{"Forest_WoodenTable", false}, Case{"Forest_Teacup", false}}) {
        Game::Entity* item = Place(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        auto* gift = item->GetComponent<Game::EarnCoinInteraction>();
        // Not paying can take two forms, no component at all or one that cannot earn, and both
        // count as false here.
        EXPECT_EQ(gift && gift->CanEarn(), c.pays) << c.item;
        if (gift) {
            // The amount is checked on each item that has the component, even one that cannot
            // earn.
            EXPECT_EQ(gift->amount, 2) << c.item;
        }
    }
}

}  // namespace
