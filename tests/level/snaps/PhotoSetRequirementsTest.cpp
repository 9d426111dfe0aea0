// The four requirement kinds on the test items: what each one counts, which items take part,
// and the ties at the limits (inclusive reach from the centre, strict reach between items).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/snaps/AmountRequirement.h"
#include "level/snaps/DistanceRequirement.h"
#include "level/snaps/ParentingSameCategoryRequirement.h"
#include "level/snaps/ParentingSpecificChildrenRequirement.h"
#include "world/ItemWorldFixture.h"
#include "world/entities/EntityDefinition.h"
#include "world/zones/CategoryTag.h"

namespace {

using Engine::Vec3;
using Game::Entity;
using Game::ThumbnailCreatorUtilities::AmountRequirement;
using Game::ThumbnailCreatorUtilities::DefinitionList;
using Game::ThumbnailCreatorUtilities::DistanceRequirement;
using Game::ThumbnailCreatorUtilities::ParentingSameCategoryRequirement;
using Game::ThumbnailCreatorUtilities::ParentingSpecificChildrenRequirement;

struct At {
    const char* name;
    Vec3 position;
};

class PhotoSetRequirements : public WorldTest::ItemWorldFixture {
protected:
    void SetUp() override {
        ItemWorldFixture::SetUp();
        for (const char* name : {"Table", "Tray", "Cup", "GroundCup"}) definitions[name] = Def(name);
    }

    DefinitionList List(const std::vector<const char*>& names) {
        DefinitionList list;
        for (const char* name : names) list.push_back(definitions.at(name));
        return list;
    }

    Entity* PlaceAt(const char* name, Vec3 position) {
        Entity* entity = Game::InstancedEntities::CreateNewEntity(definitions.at(name), position);
        entity->transform().SetPosition(position);  // depth included
        return entity;
    }

    std::vector<Entity*> PlaceAll(const std::vector<At>& items) {
        std::vector<Entity*> out;
        for (const At& item : items) out.push_back(PlaceAt(item.name, item.position));
        return out;
    }

    // A cup definition of its own in a category (the first of the tags given).
    std::shared_ptr<Game::EntityDefinition> Categorised(const char* name, std::vector<const char*> categories) {
        auto definition = std::make_shared<Game::EntityDefinition>(*definitions.at("Cup"));
        Game::EntityTagSet tags;
        for (const char* category : categories) tags.selectedTags.emplace_back(category);
        definition->SetTagSet(tags);
        definitions[name] = definition;
        return definition;
    }

    std::map<std::string, std::shared_ptr<Game::EntityDefinition>> definitions;
};

// Reach 2 around the origin. In range of the centre is inclusive and 3D; neighbours in the
// arrangement must be strictly closer than the reach, on x and y only.
TEST_F(PhotoSetRequirements, DistanceNeedsTheWholeArrangementNearTheCentreAndAroundEachItem) {
    struct Case {
        const char* what;
        std::vector<const char*> required;
        std::vector<At> items;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"together at the centre", {"Cup", "Tray"}, {{"Cup", {0, 0, 0}}, {"Tray", {1, 0, 0}}}, true},
        {"exactly the reach apart is too far", {"Cup", "Tray"}, {{"Cup", {-1, 0, 0}}, {"Tray", {1, 0, 0}}}, false},
        {"just inside the reach apart", {"Cup", "Tray"}, {{"Cup", {-1, 0, 0}}, {"Tray", {0.99f, 0, 0}}}, true},
        {"exactly the reach from the centre is in range", {"Cup", "Tray"}, {{"Cup", {2, 0, 0}}, {"Tray", {1.5f, 0, 0}}}, true},
        {"beyond the reach from the centre", {"Cup", "Tray"}, {{"Cup", {2.01f, 0, 0}}, {"Tray", {1.5f, 0, 0}}}, false},
        {"depth counts from the centre", {"Cup", "Tray"}, {{"Cup", {0, 0, 2.5f}}, {"Tray", {0.5f, 0, 0}}}, false},
        {"depth is ignored between items", {"Cup", "Tray"}, {{"Cup", {0, 0, 1.5f}}, {"Tray", {0.5f, 0, -1.5f}}}, true},
        {"a definition twice needs two items", {"Cup", "Cup", "Tray"}, {{"Cup", {0, 0, 0}}, {"Tray", {1, 0, 0}}}, false},
        {"two items meet a definition twice", {"Cup", "Cup", "Tray"},
         {{"Cup", {0, 0, 0}}, {"Cup", {0.5f, 0, 0}}, {"Tray", {1, 0, 0}}}, true},
        {"other definitions are filtered out", {"Cup", "Tray"},
         {{"Table", {0, 0, 0}}, {"Cup", {0, 0.5f, 0}}, {"Table", {1, 1, 0}}, {"Tray", {1, 0, 0}}}, true},
        {"a missing definition", {"Cup", "Tray"}, {{"Cup", {0, 0, 0}}, {"Cup", {1, 0, 0}}}, false},
        // Each cup sees a tray only on its own side: the left pair is whole, the right cup has
        // no tray near it, but one complete pair is enough for one of each.
        {"one whole pair among strays", {"Cup", "Tray"},
         {{"Cup", {-1.5f, 0, 0}}, {"Tray", {-1, 0, 0}}, {"Cup", {1.9f, 0, 0}}}, true},
        // Both cups are needed, but only the one beside the tray has the arrangement around it.
        {"a stray cannot stand in for a second item", {"Cup", "Cup", "Tray"},
         {{"Cup", {-1.5f, 0, 0}}, {"Tray", {-1, 0, 0}}, {"Cup", {1.9f, 0, 0}}}, false},
        {"an empty list holds at once", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Entity*> items = PlaceAll(c.items);
        DistanceRequirement requirement(List(c.required), 99);
        EXPECT_EQ(requirement.IsFulfilled(items, {0, 0, 0}, {0, 0, 0}, 2), c.holds);
        EXPECT_FLOAT_EQ(requirement.Distance(), 99);  // kept; the test used the reach it was given
        for (Entity* item : items) Engine::DestroyImmediate(&item->gameObject());
    }
}

// The working lists describe the last test only, and a test with fewer items leaves nothing of
// an earlier one behind.
TEST_F(PhotoSetRequirements, DistanceWorkingListsFollowTheLastTest) {
    DistanceRequirement requirement(List({"Cup", "Tray"}), 2);
    Entity* cup = PlaceAt("Cup", {0, 0, 0});
    Entity* tray = PlaceAt("Tray", {1, 0, 0});
    Entity* table = PlaceAt("Table", {0, 0, 0});
    Entity* farCup = PlaceAt("Cup", {9, 0, 0});
    const std::vector<Entity*> all{cup, tray, table, farCup};
    ASSERT_TRUE(requirement.IsFulfilled(all, {0, 0, 0}, {}, 2));
    ASSERT_EQ(requirement.ProcessedEntities().size(), 2u);
    EXPECT_EQ(requirement.ProcessedEntities()[0].Get(), cup);
    EXPECT_EQ(requirement.ProcessedEntities()[1].Get(), tray);
    EXPECT_EQ(requirement.InsideRangeEntities().size(), 2u);

    const std::vector<Entity*> onlyCup{cup};
    EXPECT_FALSE(requirement.IsFulfilled(onlyCup, {0, 0, 0}, {}, 2));
    EXPECT_EQ(requirement.ProcessedEntities().size(), 1u);
    EXPECT_TRUE(requirement.InsideRangeEntities().empty());
}

TEST_F(PhotoSetRequirements, AmountCountsEveryGivenItemWhereverItStands) {
    struct Case {
        const char* what;
        std::vector<const char*> required;
        std::vector<At> items;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"each required item once", {"Cup", "Tray"}, {{"Tray", {50, 0, 0}}, {"Cup", {-50, 0, 9}}}, true},
        {"one short", {"Cup", "Tray"}, {{"Cup", {0, 0, 0}}}, false},
        {"a definition twice needs two items", {"Cup", "Cup"}, {{"Cup", {0, 0, 0}}}, false},
        {"more than enough", {"Cup", "Cup"}, {{"Cup", {0, 0, 0}}, {"Cup", {1, 0, 0}}, {"Cup", {2, 0, 0}}}, true},
        {"extra definitions do not hinder", {"Cup"}, {{"Table", {0, 0, 0}}, {"Cup", {1, 0, 0}}, {"Tray", {2, 0, 0}}}, true},
        {"a look-alike is not the item", {"Cup"}, {{"GroundCup", {0, 0, 0}}}, false},
        {"an empty list holds at once", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Entity*> items = PlaceAll(c.items);
        AmountRequirement requirement(List(c.required));
        EXPECT_EQ(requirement.IsFulfilled(items, {0, 0, 0}, {}, 0.1f), c.holds);
        EXPECT_EQ(requirement.ProcessedEntities().size(), items.size());  // no filter at all
        for (Entity* item : items) Engine::DestroyImmediate(&item->gameObject());
    }
}

// Children count when they stand in an area of a framed item of the parent definition; the
// counts add up over the parents.
TEST_F(PhotoSetRequirements, ParentingCountsChildrenStandingOnFramedParents) {
    Entity* tableA = PlaceAt("Table", {0, 0, 0});
    Entity* tableB = PlaceAt("Table", {10, 0, 0});
    Entity* cupOnA = PlaceAt("Cup", {0, 1.5f, 0});
    PutIn(*cupOnA, *tableA, "table-top");
    Entity* cupOnB = PlaceAt("Cup", {10, 1.5f, 0});
    PutIn(*cupOnB, *tableB, "table-top");
    Entity* trayOnA = PlaceAt("Tray", {0.8f, 1.5f, 0});
    PutIn(*trayOnA, *tableA, "table-top");
    Entity* groundCup = PlaceAt("Cup", {3, 0, 0});
    Entity* otherTray = PlaceAt("Tray", {6, 0, 0});
    Entity* cupOnTray = PlaceAt("Cup", {6, 0.35f, 0});
    PutIn(*cupOnTray, *otherTray, "tray-top");

    struct Case {
        const char* what;
        const char* parent;
        std::vector<const char*> children;
        std::vector<Entity*> framed;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"a cup on the table", "Table", {"Cup"}, {tableA, cupOnA}, true},
        {"a cup beside the table", "Table", {"Cup"}, {tableA, groundCup}, false},
        {"two cups on one table are needed", "Table", {"Cup", "Cup"}, {tableA, cupOnA, trayOnA}, false},
        {"two tables carrying a cup each", "Table", {"Cup", "Cup"}, {tableA, cupOnA, tableB, cupOnB}, true},
        {"a cup on a table that is not framed", "Table", {"Cup"}, {tableA, cupOnB}, false},
        {"a cup on another kind of parent", "Table", {"Cup"}, {tableA, otherTray, cupOnTray}, false},
        {"no parent framed", "Table", {"Cup"}, {cupOnA, cupOnB}, false},
        {"extra items do not hinder", "Table", {"Cup", "Tray"}, {groundCup, tableA, otherTray, cupOnA, trayOnA}, true},
        {"an empty list needs only the parent", "Table", {}, {tableA}, true},
        {"an empty list without the parent", "Table", {}, {cupOnA}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParentingSpecificChildrenRequirement requirement(definitions.at(c.parent), List(c.children));
        EXPECT_EQ(requirement.IsFulfilled(c.framed, {0, 0, 0}, {}, 0.1f), c.holds);
    }

    // A parent whose id named no definition never holds.
    ParentingSpecificChildrenRequirement unnamed(nullptr, List({"Cup"}));
    EXPECT_FALSE(unnamed.IsFulfilled(std::vector<Entity*>{tableA, cupOnA}, {0, 0, 0}, {}, 1));

    ParentingSpecificChildrenRequirement requirement(definitions.at("Table"), List({"Cup"}));
    EXPECT_TRUE(requirement.IsEntityValid(*tableA));
    EXPECT_TRUE(requirement.IsEntityValid(*cupOnA));
    EXPECT_FALSE(requirement.IsEntityValid(*otherTray));
}

// The category kind judges the list its own validity pass left, and counts items of the
// category (the first tag of their definition) standing on one parent item.
TEST_F(PhotoSetRequirements, SameCategoryCountsOnOneParentFromTheLastValidityPass) {
    Categorised("Plate", {"Crockery"});
    Categorised("Jug", {"Crockery", "Furniture"});
    Categorised("Stool", {"Furniture", "Crockery"});  // first tag decides: furniture
    Entity* table = PlaceAt("Table", {0, 0, 0});
    Entity* plate = PlaceAt("Plate", {-0.5f, 1.5f, 0});
    PutIn(*plate, *table, "table-top");
    Entity* jug = PlaceAt("Jug", {0.5f, 1.5f, 0});
    PutIn(*jug, *table, "table-top");
    Entity* stool = PlaceAt("Stool", {0, 1.5f, 0});
    PutIn(*stool, *table, "table-top");
    Entity* plainCup = PlaceAt("Cup", {1, 1.5f, 0});  // no category
    PutIn(*plainCup, *table, "table-top");
    Entity* groundPlate = PlaceAt("Plate", {3, 0, 0});
    const std::vector<Entity*> all{table, plate, jug, stool, plainCup, groundPlate};
    auto crockery = Engine::Assets::Load<Game::CategoryTag>("Crockery");
    ASSERT_TRUE(crockery);

    struct Case {
        int required;
        float reach;
        bool holds;
    };
    const std::vector<Case> cases = {
        {2, 10, true},    // plate and jug; the stool is furniture, the plain cup has no category
        {3, 10, false},   // the plate on the ground stands on nothing
        {2, 0.5f, false}, // the table alone is in range: nothing stands on it in the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.required) + " within " + std::to_string(c.reach));
        ParentingSameCategoryRequirement requirement(definitions.at("Table"), c.required, crockery);
        requirement.ProcessEntitiesValidity(all, {0, 0, 0}, c.reach);
        EXPECT_EQ(requirement.IsFulfilled({}, {0, 0, 0}, {}, 0), c.holds);
    }

    ParentingSameCategoryRequirement requirement(definitions.at("Table"), 2, crockery);
    // Without a validity pass there is nothing to judge, whatever it is given.
    EXPECT_FALSE(requirement.IsFulfilled(all, {0, 0, 0}, {}, 10));
    requirement.ProcessEntitiesValidity(all, {0, 0, 0}, 10);
    EXPECT_EQ(requirement.ProcessedEntities().size(), 5u);  // the stool is of another category
    EXPECT_TRUE(requirement.IsEntityValid(*plainCup));
    EXPECT_FALSE(requirement.IsEntityValid(*stool));
    // An item destroyed since the pass takes no part.
    Engine::DestroyImmediate(&jug->gameObject());
    EXPECT_FALSE(requirement.IsFulfilled({}, {0, 0, 0}, {}, 0));
    // No parent item in the list (the jug is gone from the scene, so from the list too).
    const std::vector<Entity*> left{table, plate, stool, plainCup, groundPlate};
    ParentingSameCategoryRequirement onTray(definitions.at("Tray"), 0, crockery);
    onTray.ProcessEntitiesValidity(left, {0, 0, 0}, 10);
    EXPECT_FALSE(onTray.IsFulfilled({}, {0, 0, 0}, {}, 0));
}

}  // namespace
