// The level editor's snap camera: which framed items a new snap records (carried items inside
// their framed carrier, covered items left out), when a shot duplicates a snap of the level,
// and a shot turned into a registered snap that the author describes or deletes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/pooling/PoolManager.h"
#include "level/snapcamera/PhotoSetSaver.h"
#include "level/snapcamera/SnapCameraTemplates.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "tests/level/snapcamera/SnapCameraFixture.h"
#include "tests/support/HeadlessDevice.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/GrabCollider.h"
#include "world/grabbing/GrabbingUtils.h"

namespace SnapCameraTest {

namespace {

using Game::EntityData;
using Game::PhotoSets::PhotoSetSaver;
using Project::SavingSystem::PhotoSetData;

// Leaves instanceGuid unset, so records built here differ only by definition, position and
// children, the fields a duplicate check can be tried on without placing real items.
EntityData Record(const char* definition, Vec2 position, std::vector<EntityData> children = {}) {
    EntityData r;
    r.definitionGuid = definition;
    r.position = position;
    r.children = std::move(children);
    return r;
}

// Top-level records have to agree in number, order, definition and exact position. For children
// the position is free, but an additional child already makes it another snap.
TEST(PhotoSetSaverRecordsTest, ADuplicateHasTheSameTopLevelItemsInTheSamePlaces) {
    const PhotoSetData registered({Record("tray", {1, 2}, {Record("cup", {0.25f, 0})}), Record("jar", {-1, 0})});
    // The next float above 1, about 1.00000012. A comparison with a tolerance would take it for 1
    // and fail the third case.
    const float justRight = std::nextafter(1.0f, 2.0f);
    struct Case {
        const char* what;
        PhotoSetData taken;
        bool duplicate;
    };
    // Each case departs from the registered snap in one respect, so a failure points at the rule
    // that broke. The child goes from (0.25, 0) to (-3, 1) and still counts as a duplicate.
    const Case cases[] = {
        {"the same", registered, true},
        {"a child moved", PhotoSetData({Record("tray", {1, 2}, {Record("cup", {-3, 1})}), Record("jar", {-1, 0})}), true},
        {"a top-level item moved by one float step",
         PhotoSetData({Record("tray", {justRight, 2}, {Record("cup", {0.25f, 0})}), Record("jar", {-1, 0})}), false},
        {"another definition", PhotoSetData({Record("tray", {1, 2}, {Record("cup", {0.25f, 0})}), Record("rock", {-1, 0})}),
         false},
        {"a child more", PhotoSetData({Record("tray", {1, 2}, {Record("cup", {0.25f, 0}), Record("cup", {0, 0})}),
                                       Record("jar", {-1, 0})}),
         false},
        {"an item less", PhotoSetData({Record("tray", {1, 2}, {Record("cup", {0.25f, 0})})}), false},
        {"the same items in another order",
         PhotoSetData({Record("jar", {-1, 0}), Record("tray", {1, 2}, {Record("cup", {0.25f, 0})})}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PhotoSetSaver::IsDuplicate(c.taken, registered), c.duplicate) << c.what;
}

class PhotoSetSaverTest : public SnapCameraFixture {
protected:
    // One hidden device serves the whole suite and may be null where none can be opened; SetUp
    // then skips every test.
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("snap saver", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        SnapCameraFixture::SetUp();
        // Has to be assigned before Open(), which is expected to leave the saver built. The pools,
        // the snap list and the registry are created ahead of the camera.
        addCamera = [this](Engine::GameObject&) {
            Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
            Game::UI::PhotoSets::PhotoSetsListTemplates::AddTo();
            Game::ThumbnailCreatorUtilities::PhotoSetsManager::AddTo();
            saver = Game::PhotoSets::SnapCameraTemplates::BuildCamera<PhotoSetSaver>("SnapSaver");
        };
        Open();
        registry = Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(saver, nullptr);
    }
    // Takes one shot from a closed camera. The first wait lets the opening scale finish, the
    // second runs past the photo at 0.4 s. The camera stays open afterwards, so a test closes it
    // before the next shot.
    void Shoot() {
        saver->Open();
        StepFor(0.5f);
        saver->TakeSnap();
        StepFor(0.5f);
    }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    PhotoSetSaver* saver = nullptr;
    Game::ThumbnailCreatorUtilities::PhotoSetsManager* registry = nullptr;
};

TEST_F(PhotoSetSaverTest, CarriedAndCoveredItemsAreNotRecordedOnTheirOwn) {
    Game::Entity* tray = Place("Forest_Tray", {0, 0});
    Game::Entity* cup = Place("Forest_Teacup", {0, 0});
    PutOn(*cup, *tray, {0.25f, 0});
    Game::Entity* table = Place("Forest_WoodenTable", {-2, 0});
    // A cup wholly within the table's shape, not standing on it: covered.
    Game::Entity* hidden = Place("Forest_Teacup", {0, 0});
    // Both shapes are measured with the cup at the origin, where the centre of its collider is
    // also the collider's offset from its transform. With a table centre of (-2, 0.5) and a cup
    // centre of (0, 0.2), the cup goes to (-2, 0.3) and the two centres coincide.
    const Engine::Bounds tableShape = table->Grabbable()->GrabCollider()->Collider()->WorldBounds();
    const Engine::Bounds cupShape = hidden->Grabbable()->GrabCollider()->Collider()->WorldBounds();
    hidden->transform().SetPosition({tableShape.center.xy() - cupShape.center.xy(), 0});
    // Makes sure the placement really covers the cup; otherwise its absence from the records would
    // prove nothing about covering.
    ASSERT_TRUE(Game::GrabbingUtils::IsEntityOccluded(*hidden));
    Game::Entity* free = Place("Forest_Mushroom", {2, 0});
    // Five items give three records in the order passed in: the tray with its cup as a child, the
    // table and the mushroom. The covered cup gets none.
    const auto records = PhotoSetSaver::RecordsOfFramedItems({tray, cup, table, hidden, free});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].instanceGuid, tray->InstanceId());
    EXPECT_EQ(records[0].children.size(), 1u);
    EXPECT_EQ(records[1].instanceGuid, table->InstanceId());
    EXPECT_EQ(records[2].instanceGuid, free->InstanceId());
    // Without its carrier in the frame the cup is a record of its own.
    EXPECT_EQ(PhotoSetSaver::RecordsOfFramedItems({cup}).size(), 1u);
}

TEST_F(PhotoSetSaverTest, AShotBecomesARegisteredSnapOnceAndTheAuthorDescribesOrDeletesIt) {
    Game::Entity* tray = Place("Forest_Tray", {0, 0});
    Game::Entity* cup = Place("Forest_Teacup", {0, 0});
    PutOn(*cup, *tray, {0.25f, 0});
    Shoot();
    ASSERT_TRUE(saver->LastRuntimePhotoSet);
    // Registration may come some frames after the shot, so this steps up to ten times and stops at
    // the first snap. The assertion below reports a timeout.
    for (int i = 0; i < 10 && registry->PhotoSets().empty(); ++i) Step();
    ASSERT_EQ(registry->PhotoSets().size(), 1u) << "registered once its picture is drawn";
    EXPECT_EQ(registry->PhotoSets().front(), saver->LastRuntimePhotoSet);
    EXPECT_TRUE(saver->LastRuntimePhotoSet->Requirements().empty()) << "an editor snap has no requirements";
    EXPECT_TRUE(saver->LastRuntimePhotoSet->Thumbnail());
    EXPECT_EQ(saver->preview.Get()->RuntimePhotoSet(), saver->LastRuntimePhotoSet.get());
    // Counts the carried cup as well as the tray, although the snap has a single top-level record.
    EXPECT_EQ(saver->LastSnappedEntities.size(), 2u);

    // The same arrangement again: refused as a duplicate.
    saver->Close();
    // Relies on the camera having been closed: an accepted shot keeps the shutter locked until
    // then, and a locked press would raise no duplicate warning.
    Shoot();
    EXPECT_EQ(registry->PhotoSets().size(), 1u);
    auto bodies = ToastBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back(), Term("Menu_Game", "MENU_WARNING_DUPLICATED_SNAP_BODY"));

    // The cup moved on its tray: still the same snap. The tray moved: a new one.
    cup->transform().SetLocalPosition({-0.25f, 0, 0});
    saver->Close();
    Shoot();
    EXPECT_EQ(registry->PhotoSets().size(), 1u);
    // The tray's record moves from x 0 to 0.5, which is enough for a new snap. The cup rides
    // along, its local position unchanged.
    tray->transform().SetPosition(tray->transform().position() + Vec3{0.5f, 0, 0});
    saver->Close();
    Shoot();
    // Waits for a count of two, since the first snap already keeps the registry from being empty.
    for (int i = 0; i < 10 && registry->PhotoSets().size() < 2; ++i) Step();
    ASSERT_EQ(registry->PhotoSets().size(), 2u);

    auto* field = Engine::GameObject::Create("Description")->AddComponent<Engine::InputField>();
    field->SetText("Tea for one");
    saver->descriptionInput = field;
    // Writes the field's text into the data of the latest snap, here the one taken after the tray
    // moved.
    saver->Save();
    EXPECT_EQ(saver->LastRuntimePhotoSet->PhotoSetData()->description, "Tea for one");
    saver->DeletePreview();
    EXPECT_EQ(registry->PhotoSets().size(), 1u);
}

// With no item placed, the shot is refused before a snap is built: one toast appears and the
// shutter stays free for another try.
TEST_F(PhotoSetSaverTest, AnEmptyFrameIsRefused) {
    Shoot();
    EXPECT_FALSE(saver->LastRuntimePhotoSet);
    const auto bodies = ToastBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], Term("Menu_Game", "MENU_WARNING_EMPTY_SNAP_BODY"));
    EXPECT_FALSE(saver->IsShutterLocked());
}

}  // namespace

}  // namespace SnapCameraTest
