// The live snap on the test items: its guid, the requirements it builds from the shape of its
// template, a framed arrangement judged against it (reproduced, moved, flipped, one item
// short), and the thumbnail copies, which stay out of every registry and query.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/snaps/AmountRequirement.h"
#include "level/snaps/DistanceRequirement.h"
#include "level/snaps/ParentingSpecificChildrenRequirement.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "level/snaps/ThumbnailCreator.h"
#include "world/ItemWorldFixture.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/entities/EntityDefinition.h"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Game::Entity;
using Game::EntityData;
using Game::ThumbnailCreatorUtilities::AmountRequirement;
using Game::ThumbnailCreatorUtilities::DistanceRequirement;
using Game::ThumbnailCreatorUtilities::ParentingSpecificChildrenRequirement;
using Game::ThumbnailCreatorUtilities::PhotoSetRequirement;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Game::ThumbnailCreatorUtilities::SnapPictures;
using Game::ThumbnailCreatorUtilities::SnapRegistration;
using Game::ThumbnailCreatorUtilities::SnapRequirements;
using Game::ThumbnailCreatorUtilities::ThumbnailCreator;
using Project::SavingSystem::PhotoSetData;

constexpr const char* kTable = "00000000-0000-4000-8000-000000000001";
constexpr const char* kTray = "00000000-0000-4000-8000-000000000002";
constexpr const char* kCup = "00000000-0000-4000-8000-000000000003";

EntityData Record(const char* definition, std::string instance, Vec2 position, std::vector<EntityData> children = {},
                  const char* area = "DefaultGroundLocation") {
    EntityData record;
    record.definitionGuid = definition;
    record.instanceGuid = std::move(instance);
    record.locationInstanceGuid = area;
    record.position = position;
    for (EntityData& child : children) child.parentEntityInstanceGuid = record.instanceGuid;
    record.children = std::move(children);
    return record;
}

// A table with a cup on its top, and a tray on the ground to its right.
std::vector<EntityData> TableCupAndTray() {
    return {Record(kTable, "t-table", {0, 0}, {Record(kCup, "t-cup", {0.3f, 1.3f}, {}, "table-top")}),
            Record(kTray, "t-tray", {3, 0})};
}

class RuntimePhotoSetFixture : public WorldTest::ItemWorldFixture {
protected:
    void SetUp() override {
        ItemWorldFixture::SetUp();
        RuntimePhotoSet::AddToRegistry() = [this](const std::shared_ptr<RuntimePhotoSet>& snap) { registered.push_back(snap); };
    }
    void TearDown() override {
        RuntimePhotoSet::AddToRegistry() = {};
        ItemWorldFixture::TearDown();
    }

    std::shared_ptr<RuntimePhotoSet> Snap(std::vector<EntityData> entities,
                                          SnapRequirements requirements = SnapRequirements::Preprocess,
                                          SnapRegistration registration = SnapRegistration::AddToManager) {
        auto snap = std::make_shared<RuntimePhotoSet>();
        snap->Setup(std::make_shared<PhotoSetData>(std::move(entities)), requirements, nullptr, SnapPictures::RuntimeOnly,
                    registration);
        return snap;
    }

    // Frames until the snap is done with its pictures.
    int Finish(RuntimePhotoSet& snap) {
        int frames = 0;
        while (!snap.IsFinished() && frames < 20) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The kinds of the requirement list, in order: D(istance), A(mount), P(arenting).
    static std::string Kinds(const RuntimePhotoSet& snap) {
        std::string kinds;
        for (const auto& requirement : snap.Requirements()) {
            const PhotoSetRequirement* r = requirement.get();
            kinds += dynamic_cast<const DistanceRequirement*>(r)                    ? "D"
                     : dynamic_cast<const AmountRequirement*>(r)                    ? "A"
                     : dynamic_cast<const ParentingSpecificChildrenRequirement*>(r) ? "P"
                                                                                    : "?";
        }
        return kinds;
    }

    static std::vector<std::string> Names(const Game::ThumbnailCreatorUtilities::DefinitionList& list) {
        std::vector<std::string> names;
        for (const auto& definition : list) names.push_back(definition ? definition->AssetName() : "(none)");
        return names;
    }

    Entity* PlaceFlipped(const char* name, Vec2 position, bool flipped) {
        Entity* entity = Place(name, position);
        entity->SetFlip(flipped);
        return entity;
    }

    std::vector<std::shared_ptr<RuntimePhotoSet>> registered;
};

TEST_F(RuntimePhotoSetFixture, ARecordWithoutGuidGetsOneThatTheRecordKeeps) {
    auto record = std::make_shared<PhotoSetData>(TableCupAndTray());
    auto snap = std::make_shared<RuntimePhotoSet>();
    snap->Setup(record, SnapRequirements::Skip, nullptr, SnapPictures::Kept, SnapRegistration::None);
    EXPECT_EQ(snap->PhotoSetData(), record);
    ASSERT_EQ(record->guid.size(), 36u);
    EXPECT_TRUE(Engine::Guid::IsValidText(record->guid)) << record->guid;
    for (char c : record->guid) EXPECT_TRUE(c == '-' || std::isdigit(c) || (c >= 'a' && c <= 'f')) << record->guid;

    auto named = std::make_shared<PhotoSetData>(TableCupAndTray());
    named->guid = "fixed-guid";
    std::make_shared<RuntimePhotoSet>()->Setup(named, SnapRequirements::Skip, nullptr, SnapPictures::Kept,
                                               SnapRegistration::None);
    EXPECT_EQ(named->guid, "fixed-guid");

    snap->SetDescription("Tea for two");
    EXPECT_EQ(record->description, "Tea for two");
}

// At most one distance requirement (two or more items on the ground), one amount requirement
// over every item, then one parenting requirement per record with children, parents first.
TEST_F(RuntimePhotoSetFixture, RequirementsFollowTheShapeOfTheTemplate) {
    struct Case {
        const char* what;
        std::vector<EntityData> entities;
        std::string kinds;
    };
    const std::vector<Case> cases = {
        {"everything on one parent",
         {Record(kTable, "a", {0, 0},
                 {Record(kCup, "b", {-0.5f, 1.3f}, {}, "table-top"), Record(kTray, "c", {0.5f, 1.3f}, {}, "table-top")})},
         "AP"},
        {"two on the ground, none on another", {Record(kCup, "a", {0, 0}), Record(kTray, "b", {2, 0})}, "DA"},
        {"one on the ground", {Record(kCup, "a", {0, 0})}, "A"},
        {"a table with a cup and a tray beside", TableCupAndTray(), "DAP"},
        {"nested", {Record(kTable, "a", {0, 0}, {Record(kTray, "b", {0, 1.3f}, {Record(kCup, "c", {0, 0.3f}, {}, "tray-top")}, "table-top")})},
         "APP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto snap = Snap(c.entities);
        EXPECT_EQ(Kinds(*snap), c.kinds);
    }

    auto nested = Snap(cases[4].entities);
    const auto& amount = dynamic_cast<const AmountRequirement&>(*nested->Requirements()[0]);
    EXPECT_EQ(Names(amount.RequiredEntitiesDefinition()), (std::vector<std::string>{"Table", "Tray", "Cup"}));
    const auto& outer = dynamic_cast<const ParentingSpecificChildrenRequirement&>(*nested->Requirements()[1]);
    const auto& inner = dynamic_cast<const ParentingSpecificChildrenRequirement&>(*nested->Requirements()[2]);
    EXPECT_EQ(outer.ParentDefinition()->AssetName(), "Table");
    EXPECT_EQ(Names(outer.ChildrenDefinitions()), std::vector<std::string>{"Tray"});
    EXPECT_EQ(inner.ParentDefinition()->AssetName(), "Tray");
    EXPECT_EQ(Names(inner.ChildrenDefinitions()), std::vector<std::string>{"Cup"});

    auto mixed = Snap(TableCupAndTray());
    const auto& distance = dynamic_cast<const DistanceRequirement&>(*mixed->Requirements()[0]);
    EXPECT_EQ(Names(distance.RequiredEntitiesDefinition()), (std::vector<std::string>{"Table", "Tray"}));
    EXPECT_GT(mixed->MaxDistance(), 0);
    EXPECT_FLOAT_EQ(mixed->MaxDistance(), 2 * mixed->Size().Magnitude());
    EXPECT_FLOAT_EQ(distance.Distance(), mixed->MaxDistance());
    EXPECT_EQ(mixed->RelatedDefinitions().size(), 3u);
}

// An item is related only through its definition; a record naming no definition gives a
// parenting requirement without a parent, which never holds.
TEST_F(RuntimePhotoSetFixture, RelatedItemsAndUnknownDefinitions) {
    auto snap = Snap(TableCupAndTray());
    EXPECT_TRUE(snap->IsEntityRelated(*Place("Cup", {20, 0})));
    EXPECT_FALSE(snap->IsEntityRelated(*Place("Shelf", {30, 0})));
    EXPECT_TRUE(snap->RelatedCategories().empty());

    auto unknown = Snap({Record("00000000-0000-4000-8000-00000000dead", "x", {0, 0}, {Record(kCup, "y", {0, 1})})});
    ASSERT_EQ(Kinds(*unknown), "AP");
    const auto& parenting = dynamic_cast<const ParentingSpecificChildrenRequirement&>(*unknown->Requirements()[1]);
    EXPECT_EQ(parenting.ParentDefinition(), nullptr);
    Entity* table = Place("Table", {0, 0});
    Entity* cup = Place("Cup", {0, 1.5f});
    PutIn(*cup, *table, "table-top");
    EXPECT_FALSE(unknown->CheckIfRequirementsAreFulfilled(std::vector<Entity*>{table, cup}, {0, 0, 0}, true));
}

// The arrangement rebuilt elsewhere, mirrored, or with a piece missing or astray.
TEST_F(RuntimePhotoSetFixture, AFramedArrangementIsJudgedAgainstTheSnap) {
    auto snap = Snap(TableCupAndTray());
    ASSERT_EQ(Kinds(*snap), "DAP");
    const float reach = snap->MaxDistance();
    const Vec2 at{40, 10};

    struct Case {
        const char* what;
        bool cupOnTable;
        float trayOffset;  // from the table, along x
        bool flipped;
        Vec2 center;       // from the table
        bool holds;
    };
    const std::vector<Case> cases = {
        {"reproduced elsewhere", true, 3, false, {1.5f, 0}, true},
        {"mirrored", true, -3, true, {-1.5f, 0}, true},
        {"closer together", true, 1, false, {0, 0}, true},
        {"the cup left out", false, 3, false, {1.5f, 0}, false},
        {"the tray astray", true, reach + 0.5f, false, {0, 0}, false},
        {"framed far from the centre", true, 3, false, {0, reach * 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity* table = PlaceFlipped("Table", at, c.flipped);
        Entity* tray = PlaceFlipped("Tray", {at.x + c.trayOffset, at.y}, c.flipped);
        std::vector<Entity*> framed{table, tray};
        Entity* cup = Place("Cup", {at.x, at.y + 1.5f});
        if (c.cupOnTable) {
            PutIn(*cup, *table, "table-top");
            framed.push_back(cup);
        }
        const Vec3 center{at.x + c.center.x, at.y + c.center.y, 0};
        EXPECT_EQ(snap->CheckIfRequirementsAreFulfilled(framed, center, true), c.holds);
        ASSERT_EQ(snap->CurrentEntities().size(), framed.size());
        // The cup first: on the table it is the table's child and goes with it.
        for (Entity* e : {cup, tray, table}) Engine::DestroyImmediate(&e->gameObject());
    }

    // Without the distance check only the counts and the parenting are asked.
    Entity* table = Place("Table", at);
    Entity* tray = Place("Tray", {at.x + reach * 3, at.y});
    Entity* cup = Place("Cup", {at.x, at.y + 1.5f});
    PutIn(*cup, *table, "table-top");
    const std::vector<Entity*> spread{table, tray, cup};
    EXPECT_FALSE(snap->CheckIfRequirementsAreFulfilled(spread, {at.x, at.y, 0}, true));
    EXPECT_TRUE(snap->CheckIfRequirementsAreFulfilled(spread, {at.x, at.y, 0}, false));
}

TEST_F(RuntimePhotoSetFixture, WithoutRequirementsAnyItemsReproduceTheSnap) {
    auto snap = Snap(TableCupAndTray(), SnapRequirements::Skip);
    EXPECT_TRUE(snap->Requirements().empty());
    EXPECT_TRUE(snap->CheckIfRequirementsAreFulfilled({}, {0, 0, 0}, true));
    EXPECT_TRUE(snap->CheckIfRequirementsAreFulfilled(std::vector<Entity*>{Place("Shelf", {0, 0})}, {0, 0, 0}, true));
}

// The copies drawn for a thumbnail are not items of the level: the registry does not hold or
// count them (not even when it starts after they were made), no item-added notice goes out
// (level play hangs its hidden elements there), no query finds their colliders, and they go
// with their holder once the pictures are drawn.
TEST_F(RuntimePhotoSetFixture, ThumbnailCopiesJoinNoRegistryAndAnswerNoQuery) {
    int added = 0;
    auto subscription = Game::InstancedEntities::onEntityAdded().Subscribe([&](Entity&) { ++added; });
    Engine::Transform* holder = ThumbnailCreator::GenerateRequiredObjectsForThumbnail(TableCupAndTray(), nullptr);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().GetName(), ThumbnailCreator::kHolderName);
    const auto copies = holder->gameObject().GetComponentsInChildren<Entity>(false);
    ASSERT_EQ(copies.size(), 3u);
    // The cup still stands on its table, where the record puts it (relative to the table top).
    EXPECT_EQ(copies[1]->Grabbable()->CurrentArea(), copies[0]->GetPlacementAreaWithId("table-top"));
    EXPECT_NEAR(copies[1]->transform().localPosition().y, 1.3f, 1e-4f);

    Frame();  // the registry starts now and looks for items standing in the scene
    EXPECT_EQ(registry->Count(), 0u);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Game::InstancedEntities::CountEntitiesWithDefinition(copies[0]->Definition()), 0);
    EXPECT_EQ(Game::InstancedEntities::AmountOfUniqueEntities(), 0u);
    EXPECT_EQ(Game::InstancedEntities::Get("t-cup"), nullptr);
    for (Entity* copy : copies) {
        EXPECT_TRUE(copy->IsPreview());
        EXPECT_FALSE(Game::InstancedEntities::Contains(copy));
    }
    const int everyLayer = Game::GrabLayerMask::GrabColliderMask() | Game::GrabLayerMask::WorldColliderMask() |
                           Game::GrabLayerMask::PlacementAreaColliderMask() | Game::GrabLayerMask::HoleColliderMask();
    EXPECT_TRUE(Engine::Physics2D::OverlapPointAll({0, 0.5f}, everyLayer).empty());
    EXPECT_TRUE(Engine::Physics2D::OverlapPointAll({0, 1.5f}, everyLayer).empty());  // the table top
    // A live item in the same place is found, counted and announced.
    Entity* live = Place("Table", {0, 0});
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(Engine::Physics2D::OverlapPointAll({0, 1.5f}, everyLayer).empty());
    EXPECT_EQ(Game::InstancedEntities::CountEntitiesWithDefinition(live->Definition()), 1);
    RuntimePhotoSet::DestroyTemporaryHolderObject(holder);
    Frame();
    EXPECT_EQ(registry->Count(), 1u);  // the live table stays counted as the copies go
}

// A snap drawn from its template: once at two frames, registered and its holder removed. A
// sprite shown only outside masks asks for a second picture without it, two frames later.
TEST_F(RuntimePhotoSetFixture, PicturesAreDrawnAfterTwoFramesAndTheSnapIsThenRegistered) {
    auto plain = Snap(TableCupAndTray());
    EXPECT_FALSE(plain->IsFinished());
    EXPECT_TRUE(registered.empty());
    EXPECT_EQ(Finish(*plain), ThumbnailCreator::kFramesBeforeDrawing);
    EXPECT_FALSE(plain->HasUnmaskedThumbnail());
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], plain);
    Frame();
    EXPECT_EQ(Engine::FindObjectsOfType<Entity>().size(), 0u);  // the holder went with its copies

    auto unregistered = Snap(TableCupAndTray(), SnapRequirements::Preprocess, SnapRegistration::None);
    Finish(*unregistered);
    EXPECT_EQ(registered.size(), 1u);

    // The holder is not handed out by Setup: find it in the scene, as the drawing will.
    auto masked = Snap(TableCupAndTray());
    Engine::GameObject* holder = nullptr;
    for (Entity* copy : Engine::FindObjectsOfType<Entity>())
        if (Engine::Transform* parent = copy->transform().parent(); parent && !parent->parent()) holder = &parent->gameObject();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetName(), ThumbnailCreator::kHolderName);
    auto renderers = holder->GetComponentsInChildren<Engine::SpriteRenderer>(false);
    ASSERT_FALSE(renderers.empty());
    renderers.back()->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(Finish(*masked), 2 * ThumbnailCreator::kFramesBeforeDrawing);
    EXPECT_EQ(registered.size(), 2u);

    // The routine belongs to no object: a snap that only the routine still holds finishes too.
    std::weak_ptr<RuntimePhotoSet> orphan;
    {
        auto snap = Snap(TableCupAndTray(), SnapRequirements::Preprocess, SnapRegistration::None);
        orphan = snap;
    }
    for (int i = 0; i < ThumbnailCreator::kFramesBeforeDrawing + 1; ++i) Frame();
    EXPECT_TRUE(orphan.expired());
    EXPECT_EQ(Engine::FindObjectsOfType<Entity>().size(), 0u);
}

TEST_F(RuntimePhotoSetFixture, PrepareUnmaskedHidesOnlySpritesShownOutsideMasks) {
    Engine::Transform* holder = ThumbnailCreator::GenerateRequiredObjectsForThumbnail(TableCupAndTray(), nullptr);
    auto renderers = holder->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true);
    ASSERT_GE(renderers.size(), 3u);
    EXPECT_FALSE(RuntimePhotoSet::PrepareThumbnailUnmasked(*holder));
    renderers[0]->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
    renderers[1]->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(RuntimePhotoSet::PrepareThumbnailUnmasked(*holder));
    EXPECT_FLOAT_EQ(renderers[1]->color().a, 0);
    EXPECT_FLOAT_EQ(renderers[0]->color().a, 1);
    EXPECT_FLOAT_EQ(renderers[2]->color().a, 1);
}

}  // namespace
