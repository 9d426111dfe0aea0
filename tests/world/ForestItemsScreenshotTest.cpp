// The forest items of the content pack, stacked on the table, the shelf, the lamp and in the
// chest as a player would put them, drawn headless into the test output for a look by eye.
// Each stacked item is first asked where it would land, so the picture also checks that
// the items' colliders fit their drawings.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "tests/support/HeadlessDevice.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/locations/ILocation.h"

namespace {

using Engine::Vec2;
using Game::Entity;

class ForestItemsScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("forest items", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        database = registry->entitiesDatabase;
    }
    void TearDown() override {
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        Engine::Assets::SetRoot("");
    }

    Entity* Place(const char* name, Vec2 at) {
        std::shared_ptr<Game::EntityDefinition> definition;
        for (const auto& d : database->SortedElements())
            if (d->AssetName() == name) definition = d;
        EXPECT_TRUE(definition) << name;
        return definition ? Game::InstancedEntities::CreateNewEntity(definition, {at, 0}) : nullptr;
    }

    // Moves item onto parent's area index at the local spot, as the grabber would: the drop
    // rules must agree that it lands in that very area.
    void Stack(Entity* item, Entity* parent, std::size_t areaIndex, Vec2 localSpot) {
        ASSERT_TRUE(item && parent);
        ASSERT_LT(areaIndex, parent->PlacementAreaColliders().size());
        Game::PlacementAreaCollider* area = parent->PlacementAreaColliders()[areaIndex].Get();
        const Engine::Vec3 world = area->transform().TransformPoint({localSpot, 0});
        item->Grabbable()->Move(world);
        Game::ILocation& found = Game::GrabbingPlacement::FindLocation(*item->Grabbable());
        EXPECT_EQ(&found, static_cast<Game::ILocation*>(area))
            << item->gameObject().GetName() << " on " << parent->gameObject().GetName() << " lands at " << found.Id();
        item->Grabbable()->SetLocation(*area);
        item->Grabbable()->SetReleased();
    }

    std::shared_ptr<Game::EntitiesDatabase> database;
    Engine::World world;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(ForestItemsScreenshot, ItemsStackedOnTheTableAndShelf) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 2.3f, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(3.6f);
    camera->SetBackgroundColor(Engine::Color::FromBytes(142, 200, 104));

    // Back to front: on the ground, items created later are drawn over earlier ones.
    Entity* flowerBehind = Place("Forest_Flowerpot", {4.4f, 3.0f});
    Place("Forest_GardenWall", {3.2f, 2.35f});
    Place("Forest_Fern", {-1.6f, 3.3f});
    Place("Forest_GiantPumpkin", {0.6f, 3.4f});
    Entity* shelf = Place("Forest_Bookshelf", {-4.3f, 1.2f});
    Place("Forest_LeafRug", {0.1f, 0.0f});
    Entity* table = Place("Forest_WoodenTable", {0.0f, 0.35f});
    Entity* lamp = Place("Forest_Lamppost", {5.5f, 0.1f});
    Entity* chest = Place("Forest_TreasureChest", {3.1f, -0.7f});
    Place("Forest_TreeStump", {-2.5f, -0.75f});
    Place("Forest_MossyRock", {-5.2f, -1.0f});
    Place("Forest_Pinwheel", {1.9f, -1.05f});
    ASSERT_TRUE(flowerBehind && shelf && table && lamp && chest);

    Entity* tray = Place("Forest_Tray", {0, 0});
    Stack(tray, table, 0, {-0.55f, -0.09f});
    Stack(Place("Forest_Teacup", {0, 0}), tray, 0, {-0.25f, -0.06f});
    Stack(Place("Forest_AcornJar", {0, 0}), tray, 0, {0.25f, -0.06f});
    Stack(Place("Forest_Flowerpot", {0, 0}), table, 0, {0.85f, -0.09f});
    Stack(Place("Forest_Teacup", {0, 0}), shelf, 0, {-0.45f, -0.09f});
    Stack(Place("Forest_AcornJar", {0, 0}), shelf, 0, {0.1f, -0.09f});
    Stack(Place("Forest_Mushroom", {0, 0}), shelf, 0, {0.5f, -0.09f});
    Stack(Place("Forest_Mushroom", {0, 0}), shelf, 1, {-0.4f, -0.07f});
    Stack(Place("Forest_Fern", {0, 0}), shelf, 1, {0.35f, -0.07f});
    Stack(Place("Forest_Teacup", {0, 0}), lamp, 0, {0.0f, -0.05f});

    // The chest shown open, with a find inside.
    for (const auto& child : chest->Visuals()->children()) {
        if (child->GetName() == "LidOpen") child->SetActive(true);
        if (child->GetName() == "LidClosed") child->SetActive(false);
    }
    Stack(Place("Forest_AcornJar", {0, 0}), chest, 0, {-0.2f, -0.06f});
    Stack(Place("Forest_Mushroom", {0, 0}), chest, 0, {0.25f, -0.06f});

    // One item carried over the table, lifted and tinted as the focused item is.
    Entity* carried = Place("Forest_Mushroom", {-1.7f, 2.1f});
    carried->Grabbable()->SetGrabbed();
    carried->Grabbable()->VisualFeedback()->SetColor(Engine::Color::White(), 0.15f);
    carried->GetComponent<Engine::SortingGroup>()->SetSortingLayerName("Topmost");

    world.Step(1.0f / 60.0f);
    device_->BindDefaultTarget();
    Engine::Gfx::ImageRGBA picture{1280, 720, {}};
    ASSERT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
    EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/forest_items.png"));

    // Something of each item's own colours, not just the grass, reached the screen.
    int wood = 0, red = 0, grass = 0;
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        const int r = picture.pixels[i], g = picture.pixels[i + 1], b = picture.pixels[i + 2];
        if (r > 180 && g > 120 && g < 200 && b < 130 && r - b > 70) ++wood;
        if (r > 200 && g < 120 && b < 110) ++red;
        if (r == 142 && g == 200 && b == 104) ++grass;
    }
    EXPECT_GT(wood, 20000) << "the table, shelf and chest";
    EXPECT_GT(red, 1500) << "the mushrooms";
    EXPECT_GT(grass, 100000) << "the backdrop shows between the items";
}

}  // namespace
