// Records of placed items: each item once, under the item whose area it stands in, with its
// local position rounded and its absolute flip.
#include <gtest/gtest.h>

#include "core/saving/EngineJsonSerialization.h"
#include "world/ItemWorldFixture.h"
#include "world/entities/EntityData.h"
#include "world/entities/EntityDefinition.h"

namespace {

using Game::Entity;
using Game::EntityData;
using Game::InstancedEntities;

class EntityDataFromInstanceTest : public WorldTest::ItemWorldFixture {};

}  // namespace

TEST_F(EntityDataFromInstanceTest, ItemsAreWrittenUnderTheItemWhoseAreaTheyStandIn) {
    // 2.03125 is exact in binary and lies halfway between two four-place values. The tie goes to
    // the even digit, so the record below holds 2.0312, while the tray's 0.09375 goes up to
    // 0.0938.
    Entity* table = Place("Table", {2.03125f, -1});
    table->SetCoinsValue(4);
    table->SetTicketsValue(1);
    Entity* tray = Place("Tray", {0, 0});
    PutIn(*tray, *table, "table-top");
    // The position is set after PutIn, when the tray already stands in the table's area, so it is
    // local to that area.
    tray->transform().SetLocalPosition({0.09375f, 1.3f, 0});
    Entity* cup = Place("Cup", {0, 0});
    PutIn(*cup, *tray, "tray-top");
    cup->transform().SetLocalPosition({-0.03125f, 0.3f, 0});
    // The flip is set on the table alone. The tray's record is later compared with its absolute
    // flip, not with a value set on the tray itself.
    table->SetFlip(true);

    const EntityData record = EntityData::FromInstance(*table);
    EXPECT_EQ(record.definitionGuid, table->Definition()->Id());
    EXPECT_EQ(record.instanceGuid, table->InstanceId());
    EXPECT_EQ(record.parentEntityInstanceGuid, "");
    EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
    EXPECT_EQ(record.position, Engine::Vec2(2.0312f, -1));
    EXPECT_TRUE(record.isFlipped);
    EXPECT_EQ(record.coinsValue, 4);
    EXPECT_EQ(record.ticketsValue, 1);
    // This has to be an ASSERT, since the next line takes a reference to the first child. The same
    // holds for the tray's children below.
    ASSERT_EQ(record.children.size(), 1u) << "the cup belongs to the tray, not to the table";
    const EntityData& trayRecord = record.children[0];
    EXPECT_EQ(trayRecord.instanceGuid, tray->InstanceId());
    EXPECT_EQ(trayRecord.parentEntityInstanceGuid, table->InstanceId());
    EXPECT_EQ(trayRecord.locationInstanceGuid, "table-top");
    EXPECT_EQ(trayRecord.position, Engine::Vec2(0.0938f, 1.3f)) << "local to the area, rounded";
    EXPECT_EQ(trayRecord.isFlipped, tray->IsAbsoluteFlipped());
    ASSERT_EQ(trayRecord.children.size(), 1u);
    EXPECT_EQ(trayRecord.children[0].instanceGuid, cup->InstanceId());
    EXPECT_EQ(trayRecord.children[0].parentEntityInstanceGuid, tray->InstanceId());
    EXPECT_EQ(trayRecord.children[0].position, Engine::Vec2(-0.0312f, 0.3f));
    // The count includes the record itself: table, tray and cup.
    EXPECT_EQ(EntityData::RecursiveCount(record), 3);

    // Built again from its text, the tree gives the same records.
    EntityData read;
    ASSERT_TRUE(Engine::Json::Read(Project::SavingSystem::EngineJsonSerialization::ToJson(record, true), read));
    // The original goes before the rebuild, because the records carry the same instance ids. The
    // table pointer must not be used after this; the comparison below relies on the record, which
    // holds its own values.
    Engine::DestroyImmediate(&table->gameObject());
    Entity* rebuilt = InstancedEntities::CreateEntityFromData(read);
    ASSERT_NE(rebuilt, nullptr);
    // Comparing the compact texts covers all written members at every depth. It also needs
    // rounding to be stable: 0.0938, read back and rounded again, has to stay 0.0938.
    EXPECT_EQ(Project::SavingSystem::EngineJsonSerialization::ToJson(EntityData::FromInstance(*rebuilt), false),
              Project::SavingSystem::EngineJsonSerialization::ToJson(record, false));
}

TEST_F(EntityDataFromInstanceTest, AnItemOnTheGroundWithNothingOnItHasNoChildren) {
    // Both coordinates fit in four decimal places, so rounding leaves them unchanged.
    Entity* cup = Place("Cup", {0.5f, 0.25f});
    const EntityData record = EntityData::FromInstance(*cup);
    EXPECT_TRUE(record.children.empty());
    // On the ground the parent id stays empty, yet the location still names the ground.
    EXPECT_EQ(record.parentEntityInstanceGuid, "");
    EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
    EXPECT_FALSE(record.isFlipped);
    EXPECT_EQ(record.position, Engine::Vec2(0.5f, 0.25f));
}
