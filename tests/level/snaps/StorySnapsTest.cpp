// Every snap of every story level can be reproduced: its template rebuilt as live items far
// from where it was made meets the snap's requirements, mirrored as well, and not with one of
// its items left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"
#include "level/records/LevelData.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Game::Entity;
using Game::EntityData;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;

// The world member is constructed before SetUp runs, so the registry's game object and the items
// built later are created while a world exists.
class StorySnaps : public ::testing::Test {
protected:
    // The root and the asset kinds are in place before the database is loaded by name.
    void SetUp() override {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        // Build calls the static CreateEntityFromData without passing a registry; this component
        // carries the entity database for the test.
        registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        // A fatal failure here keeps the test body from running without definitions.
        ASSERT_TRUE(registry->entitiesDatabase);
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // The template's top-level records moved by offset, or mirrored about x = mirrorX.
    static std::vector<EntityData> Moved(std::vector<EntityData> records, Engine::Vec2 offset, bool mirrored, float mirrorX) {
        // The records arrive by value, so the snap's own template stays as recorded for the second
        // pass. Only top-level records change; their children are left alone.
        for (EntityData& record : records) {
            if (mirrored) {
                // Reflection about the axis: with mirrorX 2, an item at x 5 lands at -1, three
                // units away on the other side.
                record.position.x = 2 * mirrorX - record.position.x;
                // Toggled, not set, so an item already flipped in the template ends up unflipped.
                record.isFlipped = !record.isFlipped;
            }
            // Added after mirroring because mirrorX is in the template's own coordinates.
            record.position += offset;
        }
        return records;
    }

    // Builds the records as live items; every item, nested ones included, parents first.
    static std::vector<Entity*> Build(const std::vector<EntityData>& records, std::vector<Engine::GameObject*>& roots) {
        std::vector<Entity*> items;
        for (const EntityData& record : records)
            if (Entity* top = Game::InstancedEntities::CreateEntityFromData(record)) {
                // A record that yields no entity is skipped. If none yields one, roots stays
                // empty, which the test asserts on before asking for a centre.
                roots.push_back(&top->gameObject());
                for (Entity* e : top->gameObject().GetComponentsInChildren<Entity>(false)) items.push_back(e);
            }
        return items;
    }

    // Needs at least one root, since it reads the first.
    static Engine::Vec3 CenterOf(const std::vector<Engine::GameObject*>& roots) {
        // Starts from a real item's bounds: a box at the origin would join the union and drag the
        // centre away from items near x 300.
        Engine::Bounds bounds = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(*roots.front());
        for (const Engine::GameObject* root : roots)
            bounds.Encapsulate(Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(*root));
        return bounds.center;
    }

    Engine::World world;
    Game::InstancedEntities* registry = nullptr;
};

TEST_F(StorySnaps, EverySnapOfEveryStoryLevelCanBeReproduced) {
    Engine::LogCapture log;  // no graphics device: the snaps' pictures are skipped
    int snapsSeen = 0;
    for (const char* list : {"Main", "Extras"}) {
        const auto levels = Engine::Assets::Load<Game::LevelEditor::LevelsDatabase>(list);
        ASSERT_TRUE(levels) << list;
        for (const auto& ref : levels->Levels()) {
            const auto level = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>(ref.Name());
            ASSERT_TRUE(level) << ref.Name();
            const auto data = level->GetLevelData();
            ASSERT_TRUE(data) << ref.Name();
            for (const auto& record : data->photoSets) {
                // Lives until the end of the iteration, so a failure below names its level and
                // snap.
                SCOPED_TRACE(ref.Name() + " snap " + record.guid);
                ++snapsSeen;
                auto snap = std::make_shared<RuntimePhotoSet>();
                snap->Setup(std::make_shared<Project::SavingSystem::PhotoSetData>(record),
                            Game::ThumbnailCreatorUtilities::SnapRequirements::Preprocess, nullptr,
                            Game::ThumbnailCreatorUtilities::SnapPictures::RuntimeOnly,
                            Game::ThumbnailCreatorUtilities::SnapRegistration::None);
                // With no requirements, a match would prove nothing.
                ASSERT_FALSE(snap->Requirements().empty());
                float mirrorX = 0;
                // The mean x of the top-level items: 1, 2 and 6 give 3, and mirroring turns them
                // into 5, 4 and 0, again with mean 3.
                for (const EntityData& top : record.entities) mirrorX += top.position.x / record.entities.size();

                for (const bool mirrored : {false, true}) {
                    SCOPED_TRACE(mirrored ? "mirrored" : "moved");
                    std::vector<Engine::GameObject*> roots;
                    std::vector<Entity*> items = Build(Moved(record.entities, {300, 80}, mirrored, mirrorX), roots);
                    ASSERT_FALSE(roots.empty());
                    const Engine::Vec3 center = CenterOf(roots);
                    EXPECT_TRUE(snap->CheckIfRequirementsAreFulfilled(items, center, true));
                    // One item short: the last one built (a child when there is one) is left out.
                    std::vector<Entity*> short_(items.begin(), items.end() - 1);
                    // The centre is still that of the full set, so the missing item is the only
                    // difference from the check above.
                    EXPECT_FALSE(snap->CheckIfRequirementsAreFulfilled(short_, center, true));
                    // Destroyed at once so the moved copy is gone before the mirrored one is
                    // built. The pointers in items and roots dangle from here on, and both lists
                    // end with this pass.
                    for (Engine::GameObject* root : roots) Engine::DestroyImmediate(root);
                }
                for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);  // the holder goes
            }
        }
    }
    // Without this, empty databases or levels without snaps would pass unnoticed.
    EXPECT_GT(snapsSeen, 0);
}

}  // namespace
