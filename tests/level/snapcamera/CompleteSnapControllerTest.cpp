// The play scene's snap camera with the real snap registry, snap list and a snap built from its
// record: a reproduced arrangement (moved elsewhere, with an unrelated item in the frame)
// completes its snap once, its photo kept to the template's items; one item short is refused;
// reframing a completed snap warns; the camera closes itself after the completion. The records
// a shot takes follow the carriers in and out of the frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/pooling/PoolManager.h"
#include "level/snapcamera/CompleteSnapController.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "tests/level/snapcamera/SnapCameraFixture.h"
#include "tests/support/HeadlessDevice.h"

namespace SnapCameraTest {

namespace {

using Game::EntityData;
using Game::PhotoSets::CompleteSnapController;
using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;

class CompleteSnapControllerTest : public SnapCameraFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("snap camera", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        SnapCameraFixture::SetUp();
        addCamera = [this](Engine::GameObject& hudObject) {
            Engine::GameObject::Create("Pools")->AddComponent<Quellis::Pooling::PoolManager>();
            Game::UI::PhotoSets::PhotoSetsListTemplates::AddTo();
            PhotoSetsManager::AddTo();
            camera = CompleteSnapController::AddTo(hudObject);
        };
        Open();
        registry = PhotoSetsManager::Instance();
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(camera, nullptr);
        registry->onPhotoSetCompleted.Add([this](RuntimePhotoSet* snap, Vec3) { completions.push_back(snap); });
    }

    // The tea snap of the first story level: a tray with two cups on it.
    EntityData TeaRecord(Vec2 at) {
        Game::Entity* tray = Place("Forest_Tray", at);
        Game::Entity* a = Place("Forest_Teacup", {0, 0});
        Game::Entity* b = Place("Forest_Teacup", {0, 0});
        PutOn(*a, *tray, {-0.25f, 0});
        PutOn(*b, *tray, {0.25f, 0});
        EntityData record = EntityData::FromInstance(*tray);
        Engine::DestroyImmediate(&tray->gameObject());
        return record;
    }
    std::shared_ptr<RuntimePhotoSet> BuildSnap(const EntityData& record) {
        using namespace Game::ThumbnailCreatorUtilities;
        auto data = std::make_shared<Project::SavingSystem::PhotoSetData>(std::vector<EntityData>{record});
        auto snap = std::make_shared<RuntimePhotoSet>();
        snap->Setup(data, SnapRequirements::Preprocess, nullptr, SnapPictures::RuntimeOnly, SnapRegistration::AddToManager);
        for (int i = 0; i < 20 && !snap->IsFinished(); ++i) Step();
        EXPECT_TRUE(snap->IsFinished());
        return snap;
    }
    // The tray with its cups, at a point of the frame.
    Game::Entity* Arrange(Vec2 at, int cups = 2) {
        Game::Entity* tray = Place("Forest_Tray", at);
        for (int i = 0; i < cups; ++i) {
            Game::Entity* cup = Place("Forest_Teacup", {0, 0});
            PutOn(*cup, *tray, {i == 0 ? -0.25f : 0.25f, 0});
        }
        return tray;
    }
    void OpenCamera() {
        camera->Open();
        StepFor(0.5f);
        ASSERT_TRUE(camera->IsOpen());
    }
    Engine::Button& Shutter() { return *camera->takeSnapButton.Get(); }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
    CompleteSnapController* camera = nullptr;
    PhotoSetsManager* registry = nullptr;
    std::vector<RuntimePhotoSet*> completions;
};

TEST_F(CompleteSnapControllerTest, AReproducedArrangementCompletesItsSnapOnceAndTheCameraCloses) {
    auto snap = BuildSnap(TeaRecord({5, 3}));
    ASSERT_EQ(registry->PhotoSets().size(), 1u);
    Game::Entity* tray = Arrange({0.5f, -0.5f});
    Place("Forest_Mushroom", {-2, 1});  // framed too, but no part of the snap
    OpenCamera();

    Shutter().Click();
    EXPECT_EQ(camera->CompletedPhotoSet, snap);
    ASSERT_EQ(camera->LastPhotoSetData.entities.size(), 1u) << "only the template's items are kept";
    EXPECT_EQ(camera->LastPhotoSetData.entities[0].instanceGuid, tray->InstanceId());
    EXPECT_EQ(camera->LastPhotoSetData.entities[0].children.size(), 2u);
    EXPECT_EQ(camera->LastSnappedEntities.size(), 3u) << "tray, cup and mushroom, each once";
    EXPECT_TRUE(camera->IsShutterLocked());
    Shutter().Click();
    camera->TakeSnap();

    StepFor(0.45f);
    EXPECT_TRUE(snap->IsCompleted());
    EXPECT_EQ(registry->RunningSequences(), 1);
    ASSERT_TRUE(camera->LastCreatedRuntimePhotoSet);
    const auto& photo = camera->LastCreatedRuntimePhotoSet->Thumbnail();
    ASSERT_TRUE(photo) << "read back before the flash";
    EXPECT_EQ(photo->Width(), 512);
    EXPECT_EQ(photo->Height(), 512);
    EXPECT_FALSE(camera->LastCreatedRuntimePhotoSet->HasUnmaskedThumbnail()) << "no framed sprite shows outside masks";
    EXPECT_EQ(camera->preview.Get()->RuntimePhotoSet(), camera->LastCreatedRuntimePhotoSet.get());

    StepFor(3.5f);  // 3.95 s
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], snap.get());
    EXPECT_TRUE(camera->IsOpen());
    StepFor(5);  // 8.95 s: closed 5 s after the completion
    EXPECT_FALSE(camera->IsOpen());
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(camera->IsShutterLocked());

    // Framing the completed snap again warns and completes nothing.
    OpenCamera();
    Shutter().Click();
    EXPECT_EQ(camera->CompletedPhotoSet, nullptr);
    const auto bodies = ToastBodies();
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(bodies.back(), Term("Menu_Game", "MENU_WARNING_ALREADY_COMPLETED_SNAP_BODY"));
    EXPECT_FALSE(camera->IsShutterLocked());
    StepFor(5);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(registry->RunningSequences(), 0);
}

TEST_F(CompleteSnapControllerTest, AnArrangementOneItemShortIsRefused) {
    auto snap = BuildSnap(TeaRecord({5, 3}));
    Arrange({0, 0}, 1);
    OpenCamera();
    Shutter().Click();
    EXPECT_EQ(camera->CompletedPhotoSet, nullptr);
    EXPECT_FALSE(camera->IsShutterLocked());
    const auto bodies = ToastBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], Term("Menu_Game", "MENU_WARNING_UNCOMPLETED_SNAP_BODY"));
    StepFor(4.5f);
    EXPECT_FALSE(snap->IsCompleted());
    EXPECT_TRUE(completions.empty());
}

TEST_F(CompleteSnapControllerTest, RecordsFollowTheCarriersInAndOutOfTheFrame) {
    Game::Entity* tray = Arrange({0, 0});
    std::vector<Game::Entity*> cups;
    for (auto* item : tray->gameObject().GetComponentsInChildren<Game::Entity>())
        if (item != tray) cups.push_back(item);
    ASSERT_EQ(cups.size(), 2u);
    Game::Entity* mushroom = Place("Forest_Mushroom", {2, 0});

    // Carrier framed: the cups are only inside its record.
    auto records = CompleteSnapController::RecordsOfFramedItems({tray, cups[0], cups[1], mushroom});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].instanceGuid, tray->InstanceId());
    EXPECT_EQ(records[0].children.size(), 2u);
    EXPECT_EQ(records[1].instanceGuid, mushroom->InstanceId());

    // Carrier outside the frame: each cup on its own, placed within the tray.
    records = CompleteSnapController::RecordsOfFramedItems({cups[0], cups[1]});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].instanceGuid, cups[0]->InstanceId());
    EXPECT_EQ(records[0].position, Vec2(-0.25f, 0));

    // A special ground area: recorded even with its carrier framed, by its world position.
    tray->transform().SetPosition({1.5f, -0.75f, 0});
    tray->PlacementAreaColliders().front().Get()->specialGroundTypeArea = true;
    records = CompleteSnapController::RecordsOfFramedItems({tray, cups[0]});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].instanceGuid, cups[0]->InstanceId());
    const Vec3 world = cups[0]->transform().position();
    EXPECT_EQ(records[1].position, Vec2(world.x, world.y));
}

TEST(CompleteSnapRecordsTest, OnlyTheTemplatesItemsAreKeptWithMatchesMovingUp) {
    const auto record = [](const char* definition, std::vector<EntityData> children = {}) {
        EntityData r;
        r.definitionGuid = definition;
        r.instanceGuid = std::string("i-") + definition;
        r.children = std::move(children);
        return r;
    };
    // The template: a tray (with cups) and a jar, top level.
    const std::vector<EntityData> templateRecords{record("tray", {record("cup")}), record("jar")};
    const std::vector<EntityData> taken{
        record("table", {record("tray", {record("cup"), record("rock")}), record("rug", {record("jar")})}),
        record("mushroom"),
        record("jar"),
        record("cup"),  // only a child in the template: not kept at the top
    };
    const auto kept = CompleteSnapController::CleanTakenSnapToIncludeOnlyTheElementsFromTemplateSnap(taken, templateRecords);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].definitionGuid, "tray");
    ASSERT_EQ(kept[0].children.size(), 2u) << "a kept record stays whole";
    EXPECT_EQ(kept[0].children[1].definitionGuid, "rock");
    EXPECT_EQ(kept[1].definitionGuid, "jar");
    EXPECT_EQ(kept[1].instanceGuid, "i-jar");
    EXPECT_EQ(kept[2].definitionGuid, "jar");
    EXPECT_TRUE(CompleteSnapController::CleanTakenSnapToIncludeOnlyTheElementsFromTemplateSnap(taken, {}).empty());
}

}  // namespace

}  // namespace SnapCameraTest
