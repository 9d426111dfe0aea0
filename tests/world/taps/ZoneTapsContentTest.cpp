// The content pack's items of every zone carry their tap behaviours, wired to their own parts:
// the treasure chest swaps its lids (and so lets what lies inside be picked), the lamp's pane
// glows, the zone's animated item plays its clip, nature items and only them pay their coin gift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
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

// One zone's items with a tap behaviour of their own.
struct ZoneTaps {
    // Used in two ways: with an underscore added it is the prefix of the zone's asset names, and
    // by itself it is the suffix of the test names. It must match the pack's spelling and hold
    // only characters allowed in a test name.
    const char* zone;
    const char* chest;
    const char* smallItem;  // something that fits inside the chest
    const char* lamp;
    const char* animated;
    // Has to be a direct child of the item's visuals, since PartOf looks no deeper.
    const char* animatedPart;                // the part its clip moves
    // The list must be complete: a paying item that is not listed fails, and so does a listed one
    // that the pack lacks.
    std::vector<std::string> natureItems;  // every other item of the zone pays nothing
};

// One item may fill two roles: the conch and the carrot go into their zone's chest and are nature
// items as well. To cover a further zone, add a row; the tests take everything they need from it.
const ZoneTaps kZones[] = {
    {"Forest", "Forest_TreasureChest", "Forest_AcornJar", "Forest_Lamppost", "Forest_Pinwheel", "Wheel",
     {"Forest_Mushroom", "Forest_Fern", "Forest_TreeStump", "Forest_MossyRock", "Forest_GiantPumpkin"}},
    {"Beach", "Beach_TreasureChest", "Beach_Conch", "Beach_Lantern", "Beach_Flag", "Flag",
     {"Beach_Conch", "Beach_Driftwood", "Beach_PalmSprout", "Beach_SeaRock"}},
    {"Farm", "Farm_TreasureChest", "Farm_Carrot", "Farm_BarnLantern", "Farm_Windpump", "Wheel",
     {"Farm_Carrot", "Farm_HayBale", "Farm_Sunflower"}},
    {"City", "City_TreasureChest", "City_CoffeeCup", "City_StreetLamp", "City_BarberPole", "Stripes",
     {"City_Planter"}},
};

// Each test runs once per row of kZones with a fresh world, so zones cannot affect one another.
// Items come from the real content pack, which means that a renamed item or part shows up here as
// a failure of its zone.
class ZoneTapsContent : public ::testing::TestWithParam<ZoneTaps> {
protected:
    // Root, kinds and templates are in place before the database is loaded and items are made from
    // it. If loading fails, the fatal assertion skips the test body.
    void SetUp() override {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(registry->entitiesDatabase);
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // Gives null after recording a failure for an unknown name, so the tests assert the result
    // before using it.
    Game::Entity* Place(const std::string& name, Engine::Vec2 at = {}) {
        for (const auto& d : registry->entitiesDatabase->SortedElements())
            if (d->AssetName() == name) return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // Returns null when no direct child of the visuals has the name.
    static Engine::GameObject* PartOf(Game::Entity& item, const std::string& name) {
        for (const auto& child : item.Visuals()->children())
            if (child->GetName() == name) return child.get();
        return nullptr;
    }

    Engine::World world;
    Game::InstancedEntities* registry = nullptr;
};

TEST_P(ZoneTapsContent, TheChestSwapsItsOwnLidsAndOpensItsInsideToGrabbing) {
    const ZoneTaps& z = GetParam();
    Game::Entity* chest = Place(z.chest);
    Game::Entity* small = Place(z.smallItem, {0, 0.5f});
    ASSERT_TRUE(chest && small);
    auto* taps = chest->GetComponent<Game::SpecialChestInteraction>();
    ASSERT_NE(taps, nullptr);
    // Closed lid first, open lid second; the index checks below depend on this order as well as on
    // the count.
    ASSERT_EQ(taps->toggableObjects.size(), 2u);
    Engine::GameObject* closed = PartOf(*chest, "LidClosed");
    Engine::GameObject* open = PartOf(*chest, "LidOpen");
    ASSERT_TRUE(closed && open);
    // An address comparison: the references must lead to this copy's lids, not to equally named
    // parts of another object.
    EXPECT_EQ(taps->toggableObjects[0].Get(), closed) << "the copy's own parts";
    EXPECT_EQ(taps->toggableObjects[1].Get(), open);
    EXPECT_EQ(taps->Entity(), chest);
    auto* shake = chest->GetComponent<Game::StoppableShakeInteraction>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(taps->stoppableShakeInteraction.Get(), shake);
    EXPECT_EQ(shake->target.Get(), chest->Visuals());

    // The first placement area is taken as the chest's inside, so a chest needs at least one.
    // Setting the location and then releasing leaves the small item lying there.
    Game::PlacementAreaCollider* inside = chest->PlacementAreaColliders().front().Get();
    small->Grabbable()->SetLocation(*inside);
    small->Grabbable()->SetReleased();
    Engine::Collider2D* grab = small->Grabbable()->GrabCollider()->Collider();
    // The step lets the item's collider follow the lids before it is read; the one after the tap
    // does the same.
    world.Step(1.0f / 60);
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_FALSE(open->activeSelf());
    EXPECT_FALSE(grab->enabled()) << "a closed chest keeps its inside";
    chest->Interact();
    world.Step(1.0f / 60);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_TRUE(grab->enabled()) << "a tapped chest opens to grabbing";
}

TEST_P(ZoneTapsContent, TheLampsPaneIsItsGlowingPart) {
    const ZoneTaps& z = GetParam();
    Game::Entity* lamp = Place(z.lamp);
    ASSERT_NE(lamp, nullptr);
    auto* glow = lamp->GetComponent<Game::EntityAutoUnlitAtDark>();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->spriteRenderers.size(), 1u);
    // Checked for null before its object is compared, as the list can have an entry whose
    // reference leads nowhere.
    Engine::SpriteRenderer* pane = glow->spriteRenderers[0].Get();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(&pane->gameObject(), PartOf(*lamp, "Pane"));
}

TEST_P(ZoneTapsContent, TheAnimatedItemPlaysItsClipWhenTappedAndComesToRest) {
    const ZoneTaps& z = GetParam();
    Game::Entity* item = Place(z.animated);
    ASSERT_NE(item, nullptr);
    auto* animation = item->GetComponent<Game::EntityInteractAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsEnabled());
    ASSERT_TRUE(animation->interact) << "the clip is in the content pack";
    Engine::GameObject* part = PartOf(*item, z.animatedPart);
    ASSERT_NE(part, nullptr);
    Engine::Transform& moved = part->transform();
    // Zones animate different things, so the pose collects x and y of position and scale plus the
    // turn about z. The transform is captured by reference, so each call reads the current values.
    const auto pose = [&moved] {
        return std::vector<float>{moved.localPosition().x,    moved.localPosition().y,  moved.localScale().x,
                                  moved.localScale().y,       moved.localEulerAngles().z};
    };
    // Must be taken before the tap, as it serves both to detect movement and to check the return.
    const std::vector<float> rest = pose();
    item->Interact();
    // A third of a second; the clip has to be longer than that, as it is expected to be playing
    // still.
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(animation->ClipPlayer()->IsPlaying());
    const std::vector<float> playing = pose();
    float change = 0;
    // Keeps the largest change of any single value, so moving one of the five is enough. The limit
    // of 0.05 applies alike to degrees, positions and scales.
    for (std::size_t i = 0; i < rest.size(); ++i) change = std::max(change, std::abs(playing[i] - rest[i]));
    EXPECT_GT(change, 0.05f) << "the tap moves its " << z.animatedPart;
    // With the first 20 steps this makes 170, or about 2.8 s, the longest a zone's clip may take
    // to end.
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(animation->ClipPlayer()->IsPlaying()) << "and comes to rest";
    // The remainder drops whole turns: -720 becomes 0 and 359.8 becomes -0.2, both within half a
    // degree. The angle is compared with 0 rather than with the rest pose, so the part has to be
    // built upright.
    EXPECT_NEAR(std::remainder(moved.localEulerAngles().z, 360.0f), 0.0f, 0.5f) << "upright again";
    EXPECT_NEAR(moved.localPosition().x, rest[0], 1e-3f);
    EXPECT_NEAR(moved.localPosition().y, rest[1], 1e-3f);
    EXPECT_NEAR(moved.localScale().x, rest[2], 1e-3f);
    EXPECT_NEAR(moved.localScale().y, rest[3], 1e-3f);
}

TEST_P(ZoneTapsContent, NatureItemsAndOnlyThemPayTheCoinGift) {
    const ZoneTaps& z = GetParam();
    const std::string prefix = std::string(z.zone) + "_";
    int nature = 0;
    for (const auto& d : registry->entitiesDatabase->SortedElements()) {
        const std::string name = d->AssetName();
        // Searching backwards from position 0 can match only at the very start, so this skips
        // names that do not begin with the zone's prefix.
        if (name.rfind(prefix, 0) != 0) continue;
        const bool pays = std::find(z.natureItems.begin(), z.natureItems.end(), name) != z.natureItems.end();
        // Adds 1 for a listed item and 0 for another, counting how many of the listed names the
        // database really has.
        nature += pays;
        Game::Entity* item = Game::InstancedEntities::CreateNewEntity(d, {{}, 0});
        ASSERT_NE(item, nullptr) << name;
        auto* gift = item->GetComponent<Game::EarnCoinInteraction>();
        // An item without the component and one whose component cannot earn are both taken as not
        // paying.
        EXPECT_EQ(gift && gift->CanEarn(), pays) << name;
        if (gift) {
            EXPECT_EQ(gift->amount, 2) << name;
        }
    }
    // Guards against names the loop never met: if one of the forest's five were missing from the
    // pack, the checks above would all pass but the count would be 4.
    EXPECT_EQ(nature, static_cast<int>(z.natureItems.size())) << "every listed nature item is in the pack";
}

// Names each run after its zone instead of a number, so a failure tells at once which zone's
// content is wrong.
INSTANTIATE_TEST_SUITE_P(EveryZone, ZoneTapsContent, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<ZoneTaps>& info) { return std::string(info.param.zone); });

}  // namespace
