// The level build's snaps through the real loader: each snap record becomes a live snap with
// its requirements, handed to the registry in record order once its pictures are drawn; the
// copies drawn for the pictures never count against the level's items; and a snap whose build
// was abandoned by a rebuild never reaches the registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/snaps/PhotoSetsBuilder.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/entities/InstancedEntities.h"

namespace LevelTest {
namespace {

using Game::ThumbnailCreatorUtilities::PhotoSetsBuilder;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;

class PhotoSetsBuilderFixture : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        RuntimePhotoSet::AddToRegistry() = [this](const std::shared_ptr<RuntimePhotoSet>& snap) {
            registered.push_back(snap);
            Note("registered " + snap->PhotoSetData()->description);
        };
        loader = MakeLoader();
        builder = PhotoSetsBuilder::AddTo(loader);
    }
    void TearDown() override {
        RuntimePhotoSet::AddToRegistry() = {};
        LevelLoaderFixture::TearDown();
    }

    static std::shared_ptr<LevelData> TwoSnapLevel() {
        auto level = std::make_shared<LevelData>();
        level->entities = {Item(kTable, "table-1", {-4, 0}), Item(kTray, "tray-1", {3, 0})};
        PhotoSetData first({Item(kCup, "snap-cup"), Item(kTray, "snap-tray", {2, 0})});
        first.guid = "snap-a";
        first.description = "a";
        PhotoSetData second({Item(kTray, "snap-tray-2")});
        second.description = "b";  // no guid yet
        level->photoSets = {first, second};
        return level;
    }

    LevelLoader* loader = nullptr;
    PhotoSetsBuilder* builder = nullptr;
    std::vector<std::shared_ptr<RuntimePhotoSet>> registered;
};

TEST_F(PhotoSetsBuilderFixture, EverySnapOfTheLevelReachesTheRegistryInOrder) {
    parameters->maxAmountOfEntities = 2;  // exactly the level's own items
    Frames(1);
    auto level = TwoSnapLevel();
    loader->Load(level, nullptr);
    RunBuild(*loader);
    ASSERT_FALSE(loader->IsLoading());

    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0]->PhotoSetData()->guid, "snap-a");
    EXPECT_EQ(registered[0]->PhotoSetData()->entities.size(), 2u);
    EXPECT_EQ(registered[0]->Requirements().size(), 2u);  // distance and amount
    EXPECT_TRUE(Engine::Guid::IsValidText(registered[1]->PhotoSetData()->guid));
    EXPECT_TRUE(level->photoSets[1].guid.empty());  // the level's records are left as read
    for (const auto& snap : registered) {
        EXPECT_TRUE(snap->IsFinished());
        EXPECT_FALSE(snap->IsCompleted());
    }
    // Each snap is handed over after its own pictures, before the next snap starts.
    const auto at = [&](const std::string& what) {
        for (const std::string& line : journal)
            if (line.substr(line.find(' ') + 1) == what) return std::stol(line.substr(0, line.find(' ')));
        return -1L;
    };
    EXPECT_LT(at("registered a"), at("registered b"));

    // The thumbnail copies took no room from the level's items: both were placed.
    EXPECT_EQ(Game::InstancedEntities::Instance()->Count(), 2u);
    EXPECT_NE(Game::InstancedEntities::Get("table-1"), nullptr);
    EXPECT_NE(Game::InstancedEntities::Get("tray-1"), nullptr);
    EXPECT_EQ(Game::InstancedEntities::Get("snap-cup"), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<Game::Entity>().size(), 2u);  // the holders are gone
}

TEST_F(PhotoSetsBuilderFixture, ASavedCompletionMarksTheSnap) {
    auto level = TwoSnapLevel();
    auto ready = builder->BuildSnap(level->photoSets[0], true);
    ASSERT_TRUE(ready);
    int frames = 0;
    while (!ready() && frames++ < 10) Frames(1);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_TRUE(registered[0]->IsCompleted());
    EXPECT_TRUE(ready());
    EXPECT_EQ(registered.size(), 1u);  // asked again, handed over once
}

// A rebuild while a snap is still drawing: the old snap finishes its pictures, but only the
// snaps of the new build are handed to the registry.
TEST_F(PhotoSetsBuilderFixture, ASnapOfAnAbandonedBuildIsNeverRegistered) {
    Frames(1);
    loader->Load(TwoSnapLevel(), nullptr);
    for (int i = 0; i < 3 && registered.empty(); ++i) Frames(1);  // cover, zone, first snap begun
    ASSERT_TRUE(registered.empty());
    ASSERT_FALSE(Engine::FindObjectsOfType<Game::Entity>().empty());  // the first snap's copies wait to be drawn
    auto other = std::make_shared<LevelData>();
    PhotoSetData only({Item(kCup, "other-cup")});
    only.description = "c";
    other->photoSets = {only};
    loader->Load(other, nullptr);
    RunBuild(*loader);
    Frames(5);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]->PhotoSetData()->description, "c");
    EXPECT_EQ(Engine::FindObjectsOfType<Game::Entity>().size(), 0u);
}

}  // namespace
}  // namespace LevelTest
