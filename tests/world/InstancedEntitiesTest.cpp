// The live registry of items, the two ways items are made, and rebuilding from records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemWorldFixture.h"
#include "core/startup/Global.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Localization.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Image.h"
#include "world/entities/EntityData.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/IInteractable.h"
#include "world/entities/ItemBorderPerRarity.h"
#include "world/entities/SortingLayerController.h"
#include "world/locations/DefaultGroundLocation.h"

using namespace WorldTest;
using Game::Entity;
using Game::EntityData;
using Game::InstancedEntities;

namespace {

// Follows items into and out of the live registry by three routes: Place for a new item,
// CreateEntityFromData for a stored record, and a bare template copy that has had no Setup.
// Removal is checked a frame after Engine::Destroy. Record makes the stored form and Save reads it
// back from live items, so the two together check a full round trip. The last two tests use no
// item world and restore the shared localization and asset root themselves.
class InstancedEntitiesTest : public ItemWorldFixture {};

TEST_F(InstancedEntitiesTest, ANewItemIsLiveOnTheGroundWithAFreshId) {
    Entity* cup = Place("Cup", {1.5f, -2});
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->IsReady());
    EXPECT_TRUE(Engine::Guid::IsValidText(cup->InstanceId()));
    // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(cup->InstanceId().size(), 36u);
    EXPECT_EQ(cup->Definition(), Def("Cup").get());
    EXPECT_EQ(cup->transform().position(), Engine::Vec3(1.5f, -2, 0));
    EXPECT_EQ(cup->transform().parent(), nullptr);
    EXPECT_EQ(cup->Grabbable()->CurrentLocation(), &Game::DefaultGroundLocation::Instance());
    EXPECT_FALSE(cup->IsAbsoluteFlipped());
    EXPECT_EQ(cup->CoinsValue(), 0);
    EXPECT_EQ(InstancedEntities::Get(cup->InstanceId()), cup);
    // An unknown id gives null, so callers have to check the result.
    EXPECT_EQ(InstancedEntities::Get("no such id"), nullptr);
    EXPECT_NE(cup->Visuals(), nullptr);
    EXPECT_EQ(cup->Visuals()->GetName(), "Visuals");
    // A second item of the same definition must get an id of its own, since the registry finds
    // items by it.
    EXPECT_NE(Place("Cup", {0, 0})->InstanceId(), cup->InstanceId());
}

TEST_F(InstancedEntitiesTest, CountsFollowAddsAndRemoves) {
    Entity* a = Place("Cup", {0, 0});
    Entity* b = Place("Cup", {1, 0});
    Entity* table = Place("Table", {3, 0});
    // Unique entities are counted by definition: two cups and a table make 2, not 3.
    EXPECT_EQ(InstancedEntities::AmountOfUniqueEntities(), 2u);
    EXPECT_EQ(InstancedEntities::CountEntitiesWithDefinition(Def("Cup").get()), 2);
    EXPECT_TRUE(InstancedEntities::Contains(a));

    Engine::Destroy(&a->gameObject());
    Frame();
    // From here on the pointer serves as a key to look up and must not be dereferenced.
    EXPECT_FALSE(InstancedEntities::Contains(a));
    EXPECT_EQ(InstancedEntities::CountEntitiesWithDefinition(Def("Cup").get()), 1);
    EXPECT_EQ(InstancedEntities::AmountOfUniqueEntities(), 2u) << "one of two removed keeps the definition";

    Engine::Destroy(&b->gameObject());
    Frame();
    EXPECT_EQ(InstancedEntities::AmountOfUniqueEntities(), 1u) << "the last one removed drops it";
    EXPECT_EQ(InstancedEntities::CountEntitiesWithDefinition(Def("Cup").get()), 0);
    EXPECT_TRUE(InstancedEntities::Contains(table));
}

TEST_F(InstancedEntitiesTest, TheItemLimitIsReachedAtExactlyTheLimit) {
    const int limit = Game::Global::Parameters().MaxAmountOfEntities();
    // Pins the configured limit, because the count of 649 below depends on it.
    ASSERT_EQ(limit, 650);
    // Places 649 cups in rows of 40; the last one, i = 648, lands at x 8, y 16.
    for (int i = 0; i < limit - 1; ++i) Place("Cup", {static_cast<float>(i % 40), static_cast<float>(i / 40)});
    EXPECT_EQ(registry->Count(), 649u);
    EXPECT_TRUE(InstancedEntities::CanSpawnMoreEntities());
    // This is item 650. Reaching the limit already closes the registry to more, so the limit
    // itself is the largest count allowed.
    Entity* last = Place("Cup", {0, -5});
    EXPECT_FALSE(InstancedEntities::CanSpawnMoreEntities());
    Engine::Destroy(&last->gameObject());
    Frame();
    EXPECT_TRUE(InstancedEntities::CanSpawnMoreEntities());
}

// An item that never went through its set-up (a copy the registry picked up from the scene
// when it started) must still leave the registry when it is destroyed.
TEST_F(InstancedEntitiesTest, ADestroyedItemLeavesTheRegistryEvenWithoutItsSetUp) {
    // Instantiate copies the template without calling Setup, which is what leaves the item unready
    // below.
    Engine::GameObject* stray = Engine::Instantiate(*Engine::Resources::Current().Load("Test/Cup"));
    Frame();  // the registry's start step adds every item of the scene it lacks
    auto* entity = stray->GetComponent<Entity>();
    ASSERT_TRUE(InstancedEntities::Contains(entity));
    EXPECT_FALSE(entity->IsReady());
    Engine::Destroy(stray);
    Frame();
    EXPECT_FALSE(InstancedEntities::Contains(entity));
    // The total and the count per definition are checked as well, since an item without a Setup
    // could leave one of them behind.
    EXPECT_EQ(registry->Count(), 0u);
    EXPECT_EQ(InstancedEntities::AmountOfUniqueEntities(), 0u);
}

// Adds to a counter owned by the test, so several of these on one object sum into the same number.
// The pointer has to be set before Interact, which uses it unchecked.
class CountingTap : public Engine::Component, public Game::IInteractable {
public:
    int* calls = nullptr;
    void Interact() override { ++*calls; }
};

TEST_F(InstancedEntitiesTest, SetUpCollectsTapBehavioursAndAreasAndLogsDuplicatedAreas) {
    // Fresh copies, changed before their set-up as a template would differ.
    Engine::GameObject* cupObject = Engine::Instantiate(*Engine::Resources::Current().Load("Test/Cup"));
    int calls = 0;
    cupObject->AddComponent<CountingTap>()->calls = &calls;
    cupObject->AddComponent<CountingTap>()->calls = &calls;
    auto* cup = cupObject->GetComponent<Entity>();
    cup->Interact();
    EXPECT_EQ(calls, 0) << "no behaviours before the set-up";
    cup->Setup("cup", false, Def("Cup"), 0, 0);
    cup->Interact();
    // One tap runs both behaviours; a set-up that kept just the first would give 1.
    EXPECT_EQ(calls, 2);

    Engine::GameObject* tableObject = Engine::Instantiate(*Engine::Resources::Current().Load("Test/Table"));
    auto* extra = Engine::GameObject::Create("PlacementAreaCollider", &tableObject->transform());
    extra->AddComponent<Engine::BoxCollider2D>();
    // Takes the id that the template's own area already has, and comes after it among the
    // children.
    extra->AddComponent<Game::PlacementAreaCollider>()->guid = "table-top";
    auto* second = Engine::GameObject::Create("PlacementAreaCollider", &tableObject->transform());
    second->AddComponent<Engine::BoxCollider2D>();
    second->AddComponent<Game::PlacementAreaCollider>()->guid = "table-side";
    auto* table = tableObject->GetComponent<Entity>();
    // Capturing starts right before Setup, so the single error counted below belongs to it.
    Engine::LogCapture log;
    table->Setup("table", false, Def("Table"), 0, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Entity: " + tableObject->GetName() +
                                                          " has duplicated placement area id"));
    ASSERT_EQ(table->PlacementAreaColliders().size(), 2u) << "the later area with a taken id is left out";
    EXPECT_EQ(table->PlacementAreaColliders()[1]->guid, "table-side");
    // The first area with the id keeps it, so stored items that refer to "table-top" still find
    // the template's own area.
    EXPECT_NE(table->GetPlacementAreaWithId("table-top"), extra->GetComponent<Game::PlacementAreaCollider>());
    EXPECT_EQ(table->GetPlacementAreaWithId("nope"), nullptr);
    EXPECT_EQ(table->SpriteRenderers().size(), 2u);
    EXPECT_EQ(table->LitMaterialController()->Entity(), table);
}

TEST_F(InstancedEntitiesTest, FlipSetsOnlyTheSignAndTheAbsoluteFlipMultipliesUp) {
    Entity* table = Place("Table", {0, 0});
    // Sizes other than 1 show that a flip changes the sign of x and keeps its size: 2 becomes -2
    // and then 2 again.
    table->transform().SetLocalScale({2, 3, 1});
    table->SetFlip(true);
    EXPECT_EQ(table->transform().localScale(), Engine::Vec3(-2, 3, 1));
    table->ToggleFlip();
    EXPECT_EQ(table->transform().localScale(), Engine::Vec3(2, 3, 1));
    table->SetFlip(true);
    Entity* cup = Place("Cup", {0, 1.3f});
    // The table's sign is -1. To look the same in the world, the cup gets a local sign of -1 as
    // well, and -1 times -1 is +1: flipped locally, but not in absolute terms.
    PutIn(*cup, *table, "table-top");
    EXPECT_FALSE(cup->IsAbsoluteFlipped()) << "the re-parenting keeps the look in the world";
    EXPECT_TRUE(cup->IsLocalFLipped());
    // SetFlip works on the local sign. It is now +1 under the table's -1, so the product is -1 and
    // the cup looks flipped.
    cup->SetFlip(false);
    EXPECT_TRUE(cup->IsAbsoluteFlipped());
    // With no transform there is nothing to multiply, and the neutral value 1 means not flipped.
    EXPECT_EQ(Entity::CalculateAbsoluteFlipValue(nullptr), 1.f);
    auto* zero = Engine::GameObject::Create("zero");
    zero->transform().SetLocalScale({0, 1, 1});
    // A zero scale has no sign and counts as unflipped; a 0 here would wipe out the whole product.
    EXPECT_EQ(Entity::CalculateLocalFlipValue(zero->transform()), 1.f);
}

// Makes a record by hand. The definition has to load by name because the record stores its id. For
// a stacked item, location is the id of the parent's area and position is local to that area.
EntityData Record(const char* definition, const char* instance, Vec2 position, bool flipped = false,
                  const char* location = "DefaultGroundLocation") {
    EntityData r;
    r.definitionGuid = Engine::Assets::Load<Game::EntityDefinition>(definition)->Id();
    r.instanceGuid = instance;
    r.locationInstanceGuid = location;
    r.position = position;
    r.isFlipped = flipped;
    return r;
}

// What a level save would store for a placed item: its absolute flip and local position.
EntityData Save(Entity& e) {
    EntityData r;
    r.definitionGuid = e.Definition()->Id();
    r.instanceGuid = e.InstanceId();
    r.locationInstanceGuid = e.Grabbable()->CurrentLocation()->Id();
    const Engine::Vec3 p = e.transform().localPosition();
    // Positions go through the same rounding helper as the stored form; 0.25 and 1.3 come through
    // it unchanged, as the round trip below checks.
    r.position = EntityData::GetRoundedPosition(p.x, p.y);
    // The flip is stored in absolute terms, so a rebuild has to work out the local sign from the
    // parent again.
    r.isFlipped = e.IsAbsoluteFlipped();
    r.coinsValue = e.CoinsValue();
    r.ticketsValue = e.TicketsValue();
    // Goes down through the areas and their direct children. Children without an Entity are passed
    // over, and the recursion covers stacks of any depth.
    for (const auto& area : e.PlacementAreaColliders())
        for (const auto& child : area->gameObject().children())
            if (auto* item = child->GetComponent<Entity>()) {
                r.children.push_back(Save(*item));
                // The parent's id is filled in here because the nested call sees just the child.
                r.children.back().parentEntityInstanceGuid = e.InstanceId();
            }
    return r;
}

TEST_F(InstancedEntitiesTest, ARebuildFromRecordsKeepsEveryAbsoluteFlip) {
    struct Case {
        const char* name;
        bool tableFlipped, trayFlipped, cupFlipped;
    };
    // The flags are absolute, so local signs differ from them. In the third case the table is -1,
    // the tray needs -1 to look unflipped, and the cup needs -1 to look flipped again.
    const Case cases[] = {
        {"nothing flipped", false, false, false},
        {"flipped child under a flipped parent", true, true, false},
        {"unflipped child under a flipped parent", true, false, true},
        {"all flipped", true, true, true},
        {"only the innermost flipped", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityData table = Record("Table", "t-1", {2.5f, -1}, c.tableFlipped);
        table.coinsValue = 7;
        table.ticketsValue = 2;
        EntityData tray = Record("Tray", "t-2", {0.25f, 1.3f}, c.trayFlipped, "table-top");
        EntityData cup = Record("Cup", "t-3", {-0.1f, 0.3f}, c.cupFlipped, "tray-top");
        // Records are copied when pushed, so the cup has to be in the tray before the tray goes
        // into the table.
        tray.children.push_back(cup);
        table.children.push_back(tray);

        // Through the level file's text form and back.
        EntityData read;
        ASSERT_TRUE(Engine::Json::Read(Engine::Json::Write(table, true), read));
        Entity* built = InstancedEntities::CreateEntityFromData(read);
        ASSERT_NE(built, nullptr);
        // The call returns the outermost item alone, so the nested ones are found by the ids in
        // their records, which the rebuild must keep.
        Entity* builtTray = InstancedEntities::Get("t-2");
        Entity* builtCup = InstancedEntities::Get("t-3");
        ASSERT_TRUE(builtTray && builtCup);
        EXPECT_EQ(built->IsAbsoluteFlipped(), c.tableFlipped);
        EXPECT_EQ(builtTray->IsAbsoluteFlipped(), c.trayFlipped);
        EXPECT_EQ(builtCup->IsAbsoluteFlipped(), c.cupFlipped);
        if (c.tableFlipped && c.trayFlipped) {
            EXPECT_GT(builtTray->transform().localScale().x, 0) << "flipped under flipped: positive locally";
        }
        EXPECT_EQ(built->CoinsValue(), 7);
        EXPECT_EQ(built->TicketsValue(), 2);
        EXPECT_EQ(builtTray->Grabbable()->CurrentArea(), built->GetPlacementAreaWithId("table-top"));
        EXPECT_EQ(builtCup->Grabbable()->CurrentArea(), builtTray->GetPlacementAreaWithId("tray-top"));
        // The stored position is used as a local one and is not mirrored, even under a flipped
        // table.
        EXPECT_EQ(builtTray->transform().localPosition(), Engine::Vec3(0.25f, 1.3f, 0));
        // The cup is two levels above the table, and its sorting order follows that depth.
        EXPECT_EQ(builtCup->GetComponent<Engine::SortingGroup>()->sortingOrder(), 2);
        EXPECT_EQ(builtCup->Grabbable()->SortingLayerController()->ParentLayerController(),
                  builtTray->Grabbable()->SortingLayerController());

        // Saved again, the records are the ones we started from.
        const EntityData again = Save(*built);
        EXPECT_EQ(again.isFlipped, c.tableFlipped);
        ASSERT_EQ(again.children.size(), 1u);
        EXPECT_EQ(again.children[0].isFlipped, c.trayFlipped);
        EXPECT_EQ(again.children[0].position, Engine::Vec2(0.25f, 1.3f));
        ASSERT_EQ(again.children[0].children.size(), 1u);
        EXPECT_EQ(again.children[0].children[0].isFlipped, c.cupFlipped);
        // For a stacked item the location's id is the id of the area it stands on, which is what a
        // later rebuild looks up.
        EXPECT_EQ(again.children[0].children[0].locationInstanceGuid, "tray-top");
        // Every case uses the ids t-1 to t-3 again, so the old stack has to be gone at once and
        // not at the next frame; otherwise Get could find the earlier items.
        Engine::DestroyImmediate(&built->gameObject());
    }
}

TEST_F(InstancedEntitiesTest, BadRecordsAreLoggedAndSkipped) {
    Engine::LogCapture log;
    // A good record still builds, so the nulls below come from what is wrong in their records.
    EXPECT_EQ(InstancedEntities::CreateEntityFromData(Record("Cup", "x", {0, 0}, false)) != nullptr, true);
    EntityData unknown;
    unknown.definitionGuid = "not-an-id";
    EXPECT_EQ(InstancedEntities::CreateEntityFromData(unknown), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Entity with id: not-an-id doesn't exists"));
    // This one fails a step later than the unknown id: the definition loads, but it has no
    // template to copy.
    EXPECT_EQ(InstancedEntities::CreateEntityFromData(Record("Ghost", "g", {0, 0})), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Entity template Ghost is null"));

    // A child whose area the parent lacks stands on the ground at its stored position, and a
    // child that cannot be built is skipped with its own children.
    EntityData table = Record("Table", "p", {5, 5});
    EntityData lost = Record("Cup", "lost", {0.5f, 0.75f}, false, "no-such-area");
    EntityData ghost = Record("Ghost", "ghost", {0, 0}, false, "table-top");
    // The inner cup has a valid definition, so its absence at the end comes from the parent that
    // could not be built.
    ghost.children.push_back(Record("Cup", "under-ghost", {0, 0}, false, "x"));
    table.children = {lost, ghost};
    Entity* built = InstancedEntities::CreateEntityFromData(table);
    // Faults in the children do not cost the parent: the table is still built and returned.
    ASSERT_NE(built, nullptr);
    Entity* child = InstancedEntities::Get("lost");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), nullptr);
    // The stored numbers are now read as a world position; the table's own {5, 5} is not added.
    EXPECT_EQ(child->transform().position(), Engine::Vec3(0.5f, 0.75f, 0));
    EXPECT_EQ(child->Grabbable()->CurrentLocation(), &Game::DefaultGroundLocation::Instance());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Child location is null. " + child->gameObject().GetName()));
    EXPECT_EQ(InstancedEntities::Get("under-ghost"), nullptr);
}

TEST_F(InstancedEntitiesTest, TheDatabaseSortsByAssetNameOrdinally) {
    const auto& sorted = database->SortedElements();
    std::vector<std::string> names;
    for (const auto& d : sorted) names.push_back(d->AssetName());
    // Upper-case letters come before every lower-case one; the empty and missing entries are left out.
    const std::vector<std::string> expected = {"Acorn", "Bowl", "Cup",   "Ghost", "GroundCup", "Lamp", "Offset",
                                               "Rug",   "Shelf", "Table", "Tray",  "Wall",      "apple", "bowl"};
    // Both "Bowl" and "bowl" appear, far apart, so names that differ in case alone count as
    // separate entries.
    EXPECT_EQ(names, expected);
    // The lookup gives back the same shared definition object, not an equal copy.
    EXPECT_EQ(InstancedEntities::GetDefinitionFromId(Def("Tray")->Id()), Def("Tray"));
    EXPECT_EQ(InstancedEntities::GetDefinitionFromId("nope"), nullptr);
}

TEST(EntityDefinitionTest, KeywordsOfAMissingTermAreEmptyAndNotAnError) {
    // The localization instance is shared by the whole test program, so this test clears it both
    // before and after its work.
    Engine::Localization::Instance().Reset();
    // The table's term carries the prefix "Entity_Keywords/", while the definition below stores
    // just the part after the slash.
    ASSERT_TRUE(Engine::Localization::Instance().LoadTable(
        "Term\ten\tes\nEntity_Keywords/KEYWORDS_CUP\tcup tea\ttaza\n"));
    Engine::Localization::Instance().SetCurrentLanguage("es");
    Game::EntityDefinition cup;
    cup.searchKeywords = "KEYWORDS_CUP";
    cup.UpdateLocalizedKeywords();
    EXPECT_EQ(cup.LocalizedKeywords(), "taza");
    Engine::LogCapture log;
    cup.searchKeywords = "KEYWORDS_NONE";
    cup.UpdateLocalizedKeywords();
    // The earlier "taza" has to be cleared; keeping it would let an item be found by words it no
    // longer has.
    EXPECT_EQ(cup.LocalizedKeywords(), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    Engine::Localization::Instance().Reset();
}

TEST(ItemBorderTest, TheFrameFollowsTheRarityOrStays) {
    // Game objects are created inside a world, so one has to exist before the first Create.
    Engine::World world;
    // Goes from this source file up to the tests folder and then into data/world, so the source
    // tree has to be present where the test was built.
    Engine::Assets::SetRoot((std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "world").string());
    auto* go = Engine::GameObject::Create("card");
    auto* image = go->AddComponent<Engine::Image>();
    auto* border = go->AddComponent<Game::ItemBorderPerRarity>();
    border->borderImage = image;
    auto rare = std::make_shared<Engine::Sprite>();
    // The list pairs a rarity tag with its frame; "Rare" is the single entry, so "Common" below
    // finds nothing.
    border->borderPerRarity.push_back({Engine::AssetRef<Game::ItemValueTag>("Rare"), rare});
    Game::EntityDefinition definition;
    definition.itemValue = Engine::AssetRef<Game::ItemValueTag>("Rare");
    border->RefreshBorder(&definition);
    EXPECT_EQ(image->sprite(), rare);
    auto previous = image->sprite();
    definition.itemValue = Engine::AssetRef<Game::ItemValueTag>("Common");
    border->RefreshBorder(&definition);
    EXPECT_EQ(image->sprite(), previous) << "no entry for that rarity: the frame stays";
    border->isActive = false;
    definition.itemValue = Engine::AssetRef<Game::ItemValueTag>("Rare");
    // The sprite is emptied first, so a refresh that ran in spite of isActive being false would
    // show up by bringing the rare frame back.
    image->SetSprite(nullptr);
    border->RefreshBorder(&definition);
    EXPECT_EQ(image->sprite(), nullptr);
    Engine::Assets::SetRoot("");
}

}  // namespace
