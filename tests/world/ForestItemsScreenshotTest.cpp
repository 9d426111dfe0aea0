// The forest items of the content pack, stacked on the table, the shelf, the lamp and in the
// chest, rebuilt from the pack's layout and drawn headless into the test output for a look by
// eye. Each stacked item is asked where it would land, so the picture also checks that the
// items' colliders fit their drawings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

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
#include "world/content/ItemLayout.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/daycycle/DayCycleLightGradient.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayTimeController.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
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

    void MakeCamera(Engine::Color grass = Engine::Color::FromBytes(142, 200, 104)) {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 2.3f, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(3.6f);
        camera->SetBackgroundColor(grass);
    }

    std::vector<Entity*> BuildLayout() {
        std::vector<Entity*> roots;
        const auto layout = Engine::Assets::Load<Game::ItemLayout>("Forest");
        EXPECT_TRUE(layout);
        if (!layout) return roots;
        for (const Game::EntityData& record : layout->entities)
            if (Entity* e = Game::InstancedEntities::CreateEntityFromData(record)) roots.push_back(e);
        EXPECT_EQ(roots.size(), layout->entities.size());
        return roots;
    }

    static Entity* Named(const std::vector<Entity*>& roots, const char* part) {
        for (Entity* e : roots)
            if (e->gameObject().GetName().find(part) != std::string::npos) return e;
        return nullptr;
    }

    Engine::Gfx::ImageRGBA Shoot(const char* file) {
        world.Step(1.0f / 60.0f);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{1280, 720, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }

    std::shared_ptr<Game::EntitiesDatabase> database;
    Engine::World world;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(ForestItemsScreenshot, ItemsStackedOnTheTableAndShelf) {
    MakeCamera();
    Engine::LogCapture log;
    const std::vector<Entity*> roots = BuildLayout();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    // Every stacked item stands where the drop rules would put it: the colliders fit the art.
    int stacked = 0;
    const auto snapshot = Game::InstancedEntities::Instance()->Elements();
    for (const auto& ref : *snapshot) {
        Game::Grabbable* grabbable = ref->Grabbable();
        Game::PlacementAreaCollider* area = grabbable->CurrentArea();
        if (!area) continue;
        ++stacked;
        Game::ILocation& found = Game::GrabbingPlacement::FindLocation(*grabbable);
        EXPECT_EQ(&found, static_cast<Game::ILocation*>(area))
            << ref->gameObject().GetName() << " in " << area->guid << " would land at " << found.Id();
    }
    EXPECT_GE(stacked, 12);

    // The chest shown open, with its finds inside.
    Entity* chest = Named(roots, "TreasureChest");
    ASSERT_NE(chest, nullptr);
    for (const auto& child : chest->Visuals()->children()) {
        if (child->GetName() == "LidOpen") child->SetActive(true);
        if (child->GetName() == "LidClosed") child->SetActive(false);
    }

    // One item carried over the table, lifted and tinted as the focused item is.
    Entity* carried = Place("Forest_Mushroom", {-1.7f, 2.1f});
    carried->Grabbable()->SetGrabbed();
    carried->Grabbable()->VisualFeedback()->SetColor(Engine::Color::White(), 0.15f);
    carried->GetComponent<Engine::SortingGroup>()->SetSortingLayerName("Topmost");

    const Engine::Gfx::ImageRGBA picture = Shoot("forest_items.png");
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

// Evening: the scene's light darkens every lit sprite, but the teacup on the lamp's tray is
// shown unlit, as bright as by day, and the lamp's glow shines.
TEST_F(ForestItemsScreenshot, TheLampLightsItsTrayAtEvening) {
    Game::DayCycleSetup::Create();
    Game::DayTimeController::Instance()->SetEvening();
    const Engine::Color evening = Engine::Assets::Load<Game::DayCycleLightGradient>(Game::DayCycleSetup::kLightGradient)
                                      ->lightGradient.Evaluate(Game::DayTimeController::Instance()->eveningTime);
    MakeCamera(Engine::Color::FromBytes(142, 200, 104) * evening);  // the grass under the same light
    const std::vector<Entity*> roots = BuildLayout();
    Entity* lamp = Named(roots, "Lamppost");
    ASSERT_NE(lamp, nullptr);
    world.Step(1.0f / 60.0f);  // the first time-of-day notice after the build lights the lamp
    const Engine::GameObject* tray = &lamp->PlacementAreaColliders()[0]->gameObject();
    ASSERT_EQ(tray->children().size(), 1u);
    const Entity* cup = tray->children()[0]->GetComponent<Entity>();
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->LitMaterialController()->IsSetAsUnlit());
    const Entity* table = Named(roots, "WoodenTable");
    EXPECT_FALSE(table->LitMaterialController()->IsSetAsUnlit());
    Shoot("forest_items_evening.png");
    Game::CurrentDayTime::SetSource({});
}

}  // namespace
