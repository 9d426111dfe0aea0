// Draw order from locations, the tint, the mask state and the lit material of items.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ItemWorldFixture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/EntityData.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/EntityMaskState.h"
#include "world/entities/LevelBuildState.h"
#include "world/entities/SortingLayerController.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"

using namespace WorldTest;
using Game::Entity;

namespace {

// Walks items through being placed, nested, grabbed and released, and checks what each step leaves
// in their sorting group, sprites and material. Carriers and items are linked: a location gives an
// item its order, and a refresh on the carrier passes a changed order on to what stands in it. The
// time of day and the level-building state come from callbacks shared by the whole program, which
// the fixture clears after its tests. The last test covers the rounding of coordinates, which
// needs only a bare world.
int GroupOrder(const Entity& e) { return e.GetComponent<Engine::SortingGroup>()->sortingOrder(); }

TEST(SortingOrderTest, LayerOrderMapsToGroupOrder) {
    struct Case {
        std::int32_t layerOrder;
        int groupOrder;
    };
    // Positive orders move up by one while zero and negative ones pass through, so here 1 becomes
    // 2, 0 stays 0 and nothing lands on group order 1.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 3}, {9999, 10000}, {-1, -1}, {-3, -3}};
    Engine::World world;
    auto* go = Engine::GameObject::Create("item");
    auto* group = go->AddComponent<Engine::SortingGroup>();
    auto* sorting = go->AddComponent<Game::SortingLayerController>();
    std::vector<std::int32_t> raised;
    auto subscription = sorting->onSortingUpdated.Subscribe([&](std::int32_t v) { raised.push_back(v); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerOrder);
        EXPECT_EQ(Game::SortingLayerController::SortingOrderFor(c.layerOrder), c.groupOrder);
        sorting->SetSortingOrder(c.layerOrder);
        EXPECT_EQ(group->sortingOrder(), c.groupOrder);
        // Calling back() on an empty vector is undefined, so a missing event has to end the test
        // here.
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), c.layerOrder);  // the event carries the unchanged value
    }
}

class ItemLookTest : public ItemWorldFixture {
protected:
    // The tests install lambdas that capture their local variables by reference. Those locals are
    // gone once the test body returns, so the callbacks must be cleared before anything can call
    // them again.
    void TearDown() override {
        Game::CurrentDayTime::SetSource({});
        Game::LevelBuildState::SetQuery({});
        ItemWorldFixture::TearDown();
    }
};

TEST_F(ItemLookTest, LocationsGiveOrdersAndNestedItemsFollowTheirCarrier) {
    Entity* table = Place("Table", {0, 0});
    Entity* tray = Place("Tray", {0, 1.25f});
    Entity* cup = Place("Cup", {0, 1.5f});
    PutIn(*tray, *table, "table-top");
    PutIn(*cup, *tray, "tray-top");
    EXPECT_EQ(GroupOrder(*table), 0);
    EXPECT_EQ(GroupOrder(*tray), 2);
    EXPECT_EQ(GroupOrder(*cup), 2);
    // The parent is the object of the placement area, not the table itself.
    EXPECT_EQ(&tray->transform().parent()->gameObject(), &table->GetPlacementAreaWithId("table-top")->gameObject());

    // A change of the tray's area order reaches the cup through the tray's refresh.
    tray->GetPlacementAreaWithId("tray-top")->layerOrder = -2;
    tray->Grabbable()->SortingLayerController()->RefreshSortingOrderValue();
    EXPECT_EQ(GroupOrder(*cup), -2);

    // A grabbed item stops following; put down again it follows its new carrier.
    cup->Grabbable()->SetGrabbed();
    // With the cup in hand, the new order 4 must not arrive: following it would give 5, but the
    // group keeps the -2 from before the grab.
    tray->GetPlacementAreaWithId("tray-top")->layerOrder = 4;
    tray->Grabbable()->SortingLayerController()->RefreshSortingOrderValue();
    EXPECT_EQ(GroupOrder(*cup), -2);
    cup->Grabbable()->SetLocation(Game::InvalidLocation::Instance());
    // The invalid location puts the item at the very front: 10000 is what layer order 9999 maps
    // to. It also detaches the item from its former parent.
    EXPECT_EQ(GroupOrder(*cup), 10000);
    EXPECT_EQ(cup->transform().parent(), nullptr);
    cup->Grabbable()->SetLocation(*tray->GetPlacementAreaWithId("tray-top"));
    cup->Grabbable()->SetReleased();
    // The tray's area still has the order 4 set while the cup was in hand, and 4 maps to 5.
    EXPECT_EQ(GroupOrder(*cup), 5);
    // Releasing twice in the same area must not leave two subscriptions behind.
    cup->Grabbable()->SetReleased();
    EXPECT_EQ(tray->Grabbable()->SortingLayerController()->onSortingUpdated.Count(), 1);
}

// No refresh is called by hand here. Stepping a frame is all that carries the area's order to the
// cup, first 2 as 3, then -1 unchanged.
TEST_F(ItemLookTest, AnAnimatedAreaReordersItsItemsWithinAFrame) {
    Entity* table = Place("Table", {0, 0});
    Entity* cup = Place("Cup", {0, 1.3f});
    Game::PlacementAreaCollider* area = table->GetPlacementAreaWithId("table-top");
    area->isAnimating = true;
    area->SetEnabled(true);
    area->layerOrder = 2;
    PutIn(*cup, *table, "table-top");
    Frame();
    EXPECT_EQ(GroupOrder(*cup), 3);
    area->layerOrder = -1;
    Frame();
    EXPECT_EQ(GroupOrder(*cup), -1);
}

TEST_F(ItemLookTest, ReleaseReturnsToTheDefaultLayerUnlessALevelIsBeingBuilt) {
    Entity* cup = Place("Cup", {0, 0});
    auto* group = cup->GetComponent<Engine::SortingGroup>();
    group->SetSortingLayerName("Topmost");
    bool loading = true;
    // The query reads the local flag by reference, so changing the flag later changes the answer
    // without installing a new query.
    Game::LevelBuildState::SetQuery([&] { return loading; });
    cup->Grabbable()->SetReleased();
    EXPECT_EQ(group->sortingLayerName(), "Topmost");
    loading = false;
    cup->Grabbable()->SetReleased();
    EXPECT_EQ(group->sortingLayerName(), "Default");
}

TEST_F(ItemLookTest, TintReachesEverySpriteAndResets) {
    Entity* table = Place("Table", {0, 0});
    auto* feedback = table->Grabbable()->VisualFeedback();
    ASSERT_NE(feedback, nullptr);
    auto renderers = table->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true);
    // The exact count also guards the access to the second renderer below.
    ASSERT_EQ(renderers.size(), 2u);
    renderers[1]->gameObject().SetActive(false);  // inactive parts are tinted too
    feedback->SetColor({1, 0, 0, 1}, 0.75f);
    for (auto* r : renderers) {
        EXPECT_EQ(r->replacementColor(), Engine::Color(1, 0, 0, 1));
        EXPECT_FLOAT_EQ(r->replacementValue(), 0.75f);
    }
    // Resetting has to restore both halves of the tint, the colour to white and its strength to 0.
    feedback->ResetToDefault();
    for (auto* r : renderers) {
        EXPECT_EQ(r->replacementColor(), Engine::Color::White());
        EXPECT_FLOAT_EQ(r->replacementValue(), 0.f);
    }
}

TEST_F(ItemLookTest, ACarriedItemIgnoresMasksAndGetsItsOwnBack) {
    auto* go = Engine::GameObject::Create("masked");
    go->AddComponent<Game::Grabbable>();
    auto* a = Engine::GameObject::Create("a", &go->transform())->AddComponent<Engine::SpriteRenderer>();
    auto* b = Engine::GameObject::Create("b", &go->transform())->AddComponent<Engine::SpriteRenderer>();
    // The two sprites get different settings so that a release writing one common value to both
    // would fail.
    a->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    b->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
    go->AddComponent<Game::EntityMaskState>();
    auto* grabbable = go->GetComponent<Game::Grabbable>();
    grabbable->SetGrabbed();
    EXPECT_EQ(a->maskInteraction(), Engine::SpriteMaskInteraction::None);
    EXPECT_EQ(b->maskInteraction(), Engine::SpriteMaskInteraction::None);
    grabbable->SetReleased();
    EXPECT_EQ(a->maskInteraction(), Engine::SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(b->maskInteraction(), Engine::SpriteMaskInteraction::VisibleOutsideMask);
}

// An item without sprites counts as not unlit, so a check for true cannot pass on an empty list. A
// false result means that at least one sprite has another material, or that there are none.
bool AllUnlit(const Entity& e) {
    for (const auto& r : e.SpriteRenderers())
        if (r->material() != Engine::SpriteMaterial::Unlit) return false;
    return !e.SpriteRenderers().empty();
}

TEST_F(ItemLookTest, LampAreasShowTheirItemsUnlitAfterDarkOnly) {
    Game::DayTimeType time = Game::DayTimeType::Day;
    // The source returns the local variable, so each assignment to it below moves the clock; the
    // toggle takes the new time up at its next refresh.
    Game::CurrentDayTime::SetSource([&] { return time; });
    Entity* lamp = Place("Lamp", {0, 0});
    Entity* tray = Place("Tray", {0, 0.85f});
    Entity* cup = Place("Cup", {0, 1.1f});
    Entity* table = Place("Table", {4, 0});
    Entity* plate = Place("Tray", {4, 1.25f});
    PutIn(*tray, *lamp, "lamp-tray");
    PutIn(*cup, *tray, "tray-top");
    PutIn(*plate, *table, "table-top");
    auto* toggle = lamp->GetComponent<Game::EntityLightToggle>();

    toggle->Refresh();  // day, lamp on
    EXPECT_FALSE(AllUnlit(*tray));
    time = Game::DayTimeType::Evening;
    toggle->Refresh();
    EXPECT_TRUE(AllUnlit(*tray));
    // The cup stands on the tray, not in the lamp's own area, so the state has to travel down
    // through two areas.
    EXPECT_TRUE(AllUnlit(*cup)) << "an area inside a lit area is lit";
    // Interacting updates the items at once, without a separate refresh, although it is still
    // evening.
    toggle->Interact();  // switched off
    EXPECT_FALSE(AllUnlit(*tray));
    EXPECT_FALSE(AllUnlit(*cup));

    // The table's area has no lamp: never unlit, whatever the time.
    time = Game::DayTimeType::Night;
    // The table has a toggle of its own, so refreshing it at night shows that a toggle alone does
    // not make an area lit.
    table->GetComponent<Game::EntityLightToggle>()->Refresh();
    table->Grabbable()->SortingLayerController()->RefreshSortingOrderValue();
    EXPECT_FALSE(AllUnlit(*plate));
}

// Scaled by 10000, 0.03125 is 312.5 and goes to the even 312, while 0.09375 is 937.5 and goes to
// the even 938. Rounding halves upwards would give 0.0313 for the first.
TEST(RoundingTest, PositionsRoundToFourDecimalsTiesToEven) {
    struct Case {
        float in;
        float out;
    };
    // Exact ties (0.03125, 0.09375 in binary) go to the even neighbour; 0.00005 is not a tie
    // once it is a float (a shade below), so it rounds down; 0.00015 is a shade above, so up.
    const Case cases[] = {{0.03125f, 0.0312f},  {0.09375f, 0.0938f},  {-0.03125f, -0.0312f}, {1.23456f, 1.2346f},
                          {0.00005f, 0.0f},     {0.00015f, 0.0002f},  {2.5f, 2.5f},          {-1.00004f, -1.0f},
                          {0.15625f, 0.1562f},  {0.46875f, 0.4688f},  {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Game::EntityData::RoundCoordinate(c.in), c.out);
    }
    Engine::World world;
    auto* go = Engine::GameObject::Create("item");
    auto* grabbable = go->AddComponent<Game::Grabbable>();
    // Moving an item rounds x and y in the same way and drops the depth, so the 7 ends as 0.
    grabbable->Move({0.03125f, 0.09375f, 7});
    EXPECT_EQ(go->transform().position(), Engine::Vec3(0.0312f, 0.0938f, 0));
}

}  // namespace
