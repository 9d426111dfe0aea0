// Every snap of every story level can be rebuilt from the level's own items: the level holds
// enough items of each definition the snap shows (counting the items already standing in the
// snap's arrangement too), and every item standing on another in the snap stands in an area
// that the parent's kind has, of a kind that may stand in areas, with the level holding an
// item of that parent kind to put it on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"
#include "level/records/LevelData.h"
#include "world/content/EntityTemplateData.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/EntityDefinition.h"

namespace {

using Project::SavingSystem::EntityData;

// Visits depth first, a record before the items standing on it, and hands each visit the record it
// stands on, or null at the top level. Records and parents are passed by address into the caller's
// vectors, so a visit must not change those vectors.
void Walk(const std::vector<EntityData>& records, const std::function<void(const EntityData&, const EntityData*)>& visit,
          const EntityData* parent = nullptr) {
    for (const EntityData& record : records) {
        visit(record, parent);
        Walk(record.children, visit, &record);
    }
}

// The template may be stored with or without the resource prefix. The rfind from position 0
// matches the prefix at the very start and nowhere else, so a name that holds it further in is
// left whole. The caller checks the result for null.
std::shared_ptr<Game::EntityTemplateData> ShapeOf(const Game::EntityDefinition& definition) {
    std::string name = definition.template_;
    const std::string prefix = Game::EntityTemplateData::kResourcePrefix;
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    return Engine::Assets::Load<Game::EntityTemplateData>(name);
}

TEST(StorySnapContent, EverySnapCanBeRebuiltFromTheLevelsOwnItems) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    Game::RegisterWorldAssetKinds();
    const auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    ASSERT_TRUE(database);
    int snaps = 0, nested = 0;
    for (const char* list : {"Main", "Extras"}) {
        const auto levels = Engine::Assets::Load<Game::LevelEditor::LevelsDatabase>(list);
        ASSERT_TRUE(levels) << list;
        for (const auto& ref : levels->Levels()) {
            SCOPED_TRACE(ref.Name());
            ASSERT_TRUE(ref.Get());
            const auto data = ref->GetLevelData();
            ASSERT_TRUE(data);
            std::map<std::string, int> placed;
            // Nested items count as well: a table with two cups standing on it gives one table and
            // two cups.
            Walk(data->entities, [&](const EntityData& record, const EntityData*) { ++placed[record.definitionGuid]; });

            for (const auto& snap : data->photoSets) {
                SCOPED_TRACE(snap.description);
                ++snaps;
                // Counted afresh for each snap and not summed over the level: two snaps that show
                // two cups each ask for two cups, not four.
                std::map<std::string, int> needed;
                // An ASSERT in this lambda returns from this one visit, so Walk still goes on to
                // the record's children and the remaining records. That is why the parent's
                // definition is checked again for null below.
                Walk(snap.entities, [&](const EntityData& record, const EntityData* parent) {
                    ++needed[record.definitionGuid];
                    const Game::EntityDefinition* definition = database->Get(record.definitionGuid);
                    ASSERT_NE(definition, nullptr) << record.definitionGuid;
                    if (!parent) {
                        EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
                        return;
                    }
                    ++nested;
                    EXPECT_FALSE(definition->CanOnlyBePlacedOnGround()) << definition->AssetName() << " stays on the ground";
                    const Game::EntityDefinition* parentKind = database->Get(parent->definitionGuid);
                    ASSERT_NE(parentKind, nullptr);
                    // Indexing the map adds a missing definition with count 0, so a kind the level
                    // lacks fails the comparison.
                    EXPECT_GE(placed[parent->definitionGuid], 1) << "no " << parentKind->AssetName() << " to stand on";
                    const auto shape = ShapeOf(*parentKind);
                    ASSERT_TRUE(shape) << parentKind->AssetName();
                    bool hasArea = false;
                    // For a nested record, locationInstanceGuid has to match the guid of an area
                    // on the parent's template, not the ground location required above.
                    for (const auto& area : shape->placementAreas) hasArea = hasArea || area.guid == record.locationInstanceGuid;
                    EXPECT_TRUE(hasArea) << definition->AssetName() << " stands in an area " << parentKind->AssetName()
                                         << " does not have";
                });
                for (const auto& [id, count] : needed) {
                    const Game::EntityDefinition* definition = database->Get(id);
                    // The definition may be null here, and then the raw guid is printed.
                    EXPECT_GE(placed[id], count) << "too few " << (definition ? definition->AssetName() : id);
                }
            }
        }
    }
    // These two counts keep the test from passing over empty lists, or over snaps without a single
    // nested item.
    EXPECT_GT(snaps, 0);
    EXPECT_GT(nested, 0) << "some snap shows an item standing on another";
    Engine::Assets::SetRoot("");
}

}  // namespace
