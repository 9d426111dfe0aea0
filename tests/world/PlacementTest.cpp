// Where a carried item lands, which item a press picks and whether an item is covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemWorldFixture.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/BlockCollider.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/grabbing/ChestObjectBlockInsideIfClosed.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/grabbing/GrabbingUtils.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"

using namespace WorldTest;
using Game::Entity;
using Game::GrabbingPlacement;
using Game::GrabbingUtils;

namespace {

// Checks placement, picking and covering against small scenes laid out in numbers. Most tests walk
// a table of cases: PlaceAll builds the scene, one query runs on it, and ClearAll empties the
// world, since every case of a test shares one world and a leftover collider would change the next
// answer. Scene entries refer to each other by index, so a parent has to come before the items
// standing in it.
class PlacementTest : public ItemWorldFixture {
protected:
    struct Placed {
        const char* definition;
        Vec2 position;
        int parent = -1;           // index of the item whose area it stands in
        const char* area = nullptr;
        bool flipped = false;
    };

    // Returns the items in list order, so a case can use its scene indexes on the result. An item
    // that fails to be created is left out and shifts the later indexes; the table loops that
    // compare sizes stop there.
    std::vector<Entity*> PlaceAll(const std::vector<Placed>& items) {
        std::vector<Entity*> placed;
        for (const Placed& p : items) {
            Entity* e = Place(p.definition, p.position);
            // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value
            // and this method returns a vector.
            EXPECT_NE(e, nullptr) << p.definition;
            if (!e) continue;
            e->SetFlip(p.flipped);
            if (p.parent >= 0) {
                PutIn(*e, *placed[static_cast<std::size_t>(p.parent)], p.area);
                // Set again after PutIn, so the item stands at the case's world position whatever
                // the change of location did to its transform. The positions of nested items are
                // therefore world positions, not offsets from the parent.
                e->transform().SetPosition({p.position, 0});
            }
            placed.push_back(e);
        }
        return placed;
    }

    // Destroys the blockers, then the items without a transform parent; items standing in an area
    // go with the item that holds them. Destruction is immediate because the next case builds its
    // scene right away.
    void ClearAll() {
        for (Engine::GameObject* root : rootsMade) Engine::DestroyImmediate(root);
        rootsMade.clear();
        const auto snapshot = registry->Elements();  // held: the loop destroys items
        for (const auto& ref : *snapshot)
            if (Entity* e = ref.Get(); e && !e->transform().parent()) Engine::DestroyImmediate(&e->gameObject());
    }

    Engine::GameObject* Blocker(Vec2 center, Vec2 size) {
        auto* go = Engine::GameObject::Create("Rock");
        go->SetLayer(Game::GrabLayerMask::WorldColliderLayer());
        go->transform().SetPosition({center, 0});
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        go->AddComponent<Game::BlockCollider>();
        // A blocker is no entity, so the registry loop in ClearAll would not find it; this list is
        // what gets it destroyed.
        rootsMade.push_back(go);
        return go;
    }

    std::vector<Engine::GameObject*> rootsMade;
};

// Expected outcome: the ground, the invalid location, or the area guid of placed item owner.
struct Expect {
    const char* id;
    // At -1 only the id is compared; from 0 up the location must also be that very item's area.
    int owner = -1;
};
const Expect kGround{"DefaultGroundLocation"};
const Expect kInvalid{"InvalidLocation"};

// The carried item is placed like the others, never picked up, so its starting location counts
// too: the two cases with a cup at (0.9, 1.3) differ only in whether it starts in the table's area
// or on the ground.
TEST_F(PlacementTest, FindLocationFollowsTheDropRules) {
    struct Case {
        const char* name;
        std::vector<Placed> scene;  // the last entry is the carried item
        Expect expected;
        bool block = false;  // a block collider over the table top
    };
    // A cup's footprint reaches 0.2 to each side and 0.15 up. At (1.3, 1.3) it spans x 1.1..1.5
    // and leaves the table's area at 1.4. At (0.85, 0.05) it spans x 0.65..1.05, past the shelf
    // area's 0.9 but still over the shelf's footprint. The tray at y 1.25 has its footprint at y
    // 1.25..1.45 and its area at 1.45..1.75, so a cup at 1.3 hits the footprint and one at 1.5 is
    // inside the area.
    const Case cases[] = {
        {"fully inside the table's area", {{"Table", {0, 0}}, {"Cup", {0, 1.3f}}}, {"table-top", 0}},
        {"one point out of the area, nothing else touched: ground",
         {{"Table", {0, 0}}, {"Cup", {1.3f, 1.3f}}}, kGround},
        {"inside the shelf's area and over the shelf's own footprint",
         {{"Shelf", {0, 0}}, {"Cup", {0, 0.05f}}}, {"shelf-board", 0}},
        {"out of the shelf's area and over its footprint: invalid",
         {{"Shelf", {0, 0}}, {"Cup", {0.85f, 0.05f}}}, kInvalid},
        {"ground-only item over the shelf's area and footprint: invalid",
         {{"Shelf", {0, 0}}, {"GroundCup", {0, 0.05f}}}, kInvalid},
        {"ground-only item held inside the table's area, touching nothing: ground",
         {{"Table", {0, 0}}, {"GroundCup", {0, 1.3f}}}, kGround},
        {"inside a tray standing on the table: the deeper area",
         {{"Table", {0, 0}}, {"Tray", {0, 1.25f}, 0, "table-top"}, {"Cup", {0, 1.5f}}}, {"tray-top", 1}},
        {"inside the table's area over the tray's footprint: invalid",
         {{"Table", {0, 0}}, {"Tray", {0, 1.25f}, 0, "table-top"}, {"Cup", {0, 1.3f}}}, kInvalid},
        {"same area rule: a ground item behind the table does not count for an item in its area",
         {{"Table", {0, 0}}, {"Cup", {1.0f, 1.25f}}, {"Cup", {0.9f, 1.3f}, 0, "table-top"}}, {"table-top", 0}},
        {"the same carried from the ground: the ground item counts",
         {{"Table", {0, 0}}, {"Cup", {1.0f, 1.25f}}, {"Cup", {0.9f, 1.3f}}}, kInvalid},
        {"a block collider touching the footprint beats the area",
         {{"Table", {0, 0}}, {"Cup", {0, 1.3f}}}, kInvalid, true},
        {"a rug ignores every other collider", {{"Table", {0, 0}}, {"Rug", {0, 0.1f}}}, kGround},
        {"a flipped wall's sill is mirrored",
         {{"Wall", {0, 0}, -1, nullptr, true}, {"Cup", {-1.4f, 0.85f}}}, {"wall-sill", 0}},
        {"the unflipped wall has no sill there", {{"Wall", {0, 0}}, {"Cup", {-1.4f, 0.85f}}}, kGround},
        {"two areas of equal depth: the earlier candidate",
         {{"Table", {0, 0}}, {"Table", {2.0f, 0}}, {"Cup", {1.0f, 1.3f}}}, {"table-top", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entity*> items = PlaceAll(c.scene);
        ASSERT_EQ(items.size(), c.scene.size());
        // Spans y 1.25..1.45 and so overlaps the footprint of the cup at y 1.3, which would
        // otherwise land in the table's area.
        if (c.block) Blocker({0, 1.35f}, {0.2f, 0.2f});
        Game::ILocation& location = GrabbingPlacement::FindLocation(*items.back()->Grabbable());
        EXPECT_EQ(location.Id(), c.expected.id);
        // The id alone cannot tell two tables apart, as both areas are "table-top"; comparing
        // addresses proves which one was chosen.
        if (c.expected.owner >= 0) {
            EXPECT_EQ(&location, items[static_cast<std::size_t>(c.expected.owner)]->GetPlacementAreaWithId(c.expected.id));
        }
        ClearAll();
    }
}

// Containment takes the footprint as the item really stands: a flipped or scaled item whose
// drawn footprint hangs over the edge is not inside, and one that fits is.
TEST_F(PlacementTest, ContainmentUsesTheFootprintAsFlippedAndScaled) {
    // Traced along x: flipped at -1.1 the footprint spans -1.7..-1.1 and passes -1.4, while
    // flipped at 1.35 it spans 0.75..1.35 and fits. Doubled at 0.5 it ends at 1.7; halved at 1.0
    // it ends at 1.3, where full size would end at 1.6.
    struct Case {
        const char* name;
        Vec2 position;
        bool flipped;
        float scale;
        Expect expected;
    };
    // The table's area spans x -1.4..1.4; the footprint spans 0..0.6 right of the pivot.
    const Case cases[] = {
        {"unflipped, inside", {0.7f, 1.3f}, false, 1, {"table-top", 0}},
        {"flipped near the left edge hangs over it", {-1.1f, 1.3f}, true, 1, kGround},
        {"flipped near the right edge fits", {1.35f, 1.3f}, true, 1, {"table-top", 0}},
        {"doubled, its footprint reaches past the edge", {0.5f, 1.3f}, false, 2, kGround},
        {"halved, it fits where the full size would not", {1.0f, 1.3f}, false, 0.5f, {"table-top", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entity*> items = PlaceAll({{"Table", {0, 0}}, {"Offset", c.position, -1, nullptr, c.flipped}});
        Entity* carried = items.back();
        Engine::Vec3 scale = carried->transform().localScale();
        // Multiplies the scale already there instead of replacing it, so a sign or size set before
        // this step is kept.
        carried->transform().SetLocalScale({scale.x * c.scale, scale.y * c.scale, 1});
        Game::ILocation& location = GrabbingPlacement::FindLocation(*carried->Grabbable());
        EXPECT_EQ(location.Id(), c.expected.id);
        ClearAll();
    }
}

// Depth is compared before distance. In the first case the press is 0.1 from the table's root and
// 0.2 from the tray's, yet the tray wins by standing one level deeper.
TEST_F(PlacementTest, TryFindGrabbablePrefersDeeperThenNearer) {
    struct Case {
        const char* name;
        std::vector<Placed> scene;
        Vec2 press;
        float range;
        int expected;  // index into the scene, -1 for none
        // Index of the item whose grab collider is switched off before the search, -1 for none.
        int disabledGrab = -1;
    };
    const Case cases[] = {
        {"a tray on a table beats the nearer table", {{"Table", {0, 0}}, {"Tray", {0, 0.3f}, 0, "table-top"}},
         {0, 0.1f}, 0.25f, 1},
        {"the nearer root among items of equal depth", {{"Cup", {0, 0}}, {"Cup", {0.5f, 0}}}, {0.3f, 0.1f}, 0.5f, 1},
        {"an exact tie goes to the earlier hit", {{"Cup", {-0.3f, 0}}, {"Cup", {0.3f, 0}}}, {0, 0.1f}, 0.5f, 0},
        {"nothing within range", {{"Cup", {0, 0}}}, {5, 5}, 0.25f, -1},
        {"a switched-off grab collider is never found", {{"Cup", {0, 0}}}, {0, 0.2f}, 0.25f, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entity*> items = PlaceAll(c.scene);
        if (c.disabledGrab >= 0)
            items[static_cast<std::size_t>(c.disabledGrab)]->Grabbable()->GrabCollider()->Collider()->SetEnabled(false);
        Game::Grabbable* found = items.front()->Grabbable();  // stale on purpose: a miss must clear it
        const bool ok = GrabbingUtils::TryFindGrabbable({c.press, 0}, found, c.range);
        if (c.expected < 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(found, items[static_cast<std::size_t>(c.expected)]->Grabbable());
        }
        ClearAll();
    }
}

// Builds a chain of table, tray and cup, giving depths 0, 1 and 2. IsParent takes the descendant
// first, looks through more than one level and does not count an item as its own parent.
TEST_F(PlacementTest, DepthCountsTheAreasAnItemStandsIn) {
    auto items = PlaceAll({{"Table", {0, 0}}, {"Tray", {0, 1.25f}, 0, "table-top"}, {"Cup", {0, 1.5f}, 1, "tray-top"}});
    EXPECT_EQ(GrabbingUtils::GetChildrenDepthLevel(*items[0]->Grabbable()), 0);
    EXPECT_EQ(GrabbingUtils::GetChildrenDepthLevel(*items[1]->Grabbable()), 1);
    EXPECT_EQ(GrabbingUtils::GetChildrenDepthLevel(*items[2]->Grabbable()), 2);
    EXPECT_TRUE(GrabbingUtils::IsParent(items[2]->transform(), items[0]->transform()));
    EXPECT_FALSE(GrabbingUtils::IsParent(items[0]->transform(), items[0]->transform()));
    EXPECT_FALSE(GrabbingUtils::IsParent(items[0]->transform(), items[2]->transform()));
    // Depth follows the current location: once the cup is in the invalid location, its former two
    // levels no longer count.
    items[2]->Grabbable()->SetLocation(Game::InvalidLocation::Instance());
    EXPECT_EQ(GrabbingUtils::GetChildrenDepthLevel(*items[2]->Grabbable()), 0);
}

TEST_F(PlacementTest, AnItemIsCoveredByANonAncestorUnlessAHoleShowsIt) {
    struct Case {
        const char* name;
        std::vector<Placed> scene;  // the last entry is the item tested
        bool occluded;
    };
    // The wall's outline spans x -2..2, y 0..3 and its window x -0.5..0.5, y 1.3..2.3. The cup's
    // grab box at (0, 1.4) spans x -0.25..0.25, y 1.4..1.9 and lies wholly in the window; at x 2.0
    // it reaches 2.25, past the outline.
    const Case cases[] = {
        {"in front of the wall, inside its outline", {{"Wall", {0, 0}}, {"Cup", {1.3f, 0.5f}}}, true},
        {"behind the wall's window", {{"Wall", {0, 0}}, {"Cup", {0, 1.4f}}}, false},
        {"standing on the wall's sill", {{"Wall", {0, 0}}, {"Cup", {1.4f, 0.85f}, 0, "wall-sill"}}, false},
        {"partly outside the wall", {{"Wall", {0, 0}}, {"Cup", {2.0f, 0.5f}}}, false},
        {"the wall itself is not covered by the cup", {{"Cup", {1.3f, 0.5f}}, {"Wall", {0, 0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entity*> items = PlaceAll(c.scene);
        EXPECT_EQ(GrabbingUtils::IsEntityOccluded(*items.back()), c.occluded);
        ClearAll();
    }
}

// The table plays the chest: its area holds the first cup, and an active lid object means closed.
// The press at (0, 1.4) lies in the grab boxes of both table and cup, so the deeper cup would win
// if it could be picked.
TEST_F(PlacementTest, ItemsInsideAClosedChestCannotBePicked) {
    auto items = PlaceAll({{"Table", {0, 0}}, {"Cup", {0, 1.3f}, 0, "table-top"}, {"Cup", {2.5f, 0}}});
    Game::PlacementAreaCollider* inside = items[0]->GetPlacementAreaWithId("table-top");
    auto* lid = Engine::GameObject::Create("LidClosed", &items[0]->transform());
    auto* blocker = inside->gameObject().AddComponent<Game::ChestObjectBlockInsideIfClosed>();
    blocker->closeObjectReference = lid;
    Game::Grabbable* found = nullptr;
    // One step after each change of the lid, so the blocking component has an update in which to
    // act on it before the search.
    Frame();
    ASSERT_TRUE(GrabbingUtils::TryFindGrabbable({0, 1.4f, 0}, found, 0.1f));
    EXPECT_EQ(found, items[0]->Grabbable()) << "closed: the cup inside is out of reach, the chest itself is not";
    EXPECT_TRUE(GrabbingUtils::TryFindGrabbable({2.5f, 0.2f, 0}, found, 0.1f)) << "items outside are not touched";
    lid->SetActive(false);
    Frame();
    EXPECT_TRUE(GrabbingUtils::TryFindGrabbable({0, 1.4f, 0}, found, 0.1f));
    EXPECT_EQ(found, items[1]->Grabbable());
}

}  // namespace
