// Each zone's items from the content pack, laid out on the zone's own backdrop and drawn headless
// by day, at evening and at night into the test output for a look by eye. The pictures are
// checked too: the ground leaves no gap, the night is darker than the day but playable, and the
// zone's lamp lights a pool around it after dark. Each stacked item is asked where it would
// land, so the pictures also show that the items' colliders fit their drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessDevice.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/content/ItemLayout.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayTimeController.h"
#include "world/daycycle/LightObject.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/locations/ILocation.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTagGroup.h"

namespace {

using Engine::Vec2;
using Game::DayTimeType;
using Game::Entity;

constexpr int kWidth = 1280, kHeight = 720;

float Luma(const std::uint8_t* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f; }

class ZoneItemsScreenshot : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("zone items", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        Engine::Random::Seed(4242);
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    }
    void TearDown() override {
        Game::CurrentDayTime::SetSource({});
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        Engine::Assets::SetRoot("");
    }

    void MakeCamera() {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 2.3f, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(3.6f);
        camera->SetBackgroundColor(Engine::Color(1, 0, 1));  // a gap in the ground shows as magenta
    }

    Engine::Gfx::ImageRGBA Shoot(const std::string& file) {
        world.Step(1.0f / 60.0f);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }

    // Mean brightness (0..1) of a square of the picture around a world point.
    float LumaAt(const Engine::Gfx::ImageRGBA& picture, Vec2 at, int half = 6) const {
        const Engine::Vec3 screen = camera->WorldToScreenPoint({at, 0});
        // Picture rows run from the top, screen points from the bottom.
        const int cx = static_cast<int>(screen.x), cy = kHeight - 1 - static_cast<int>(screen.y);
        float sum = 0;
        int n = 0;
        for (int y = std::max(0, cy - half); y <= std::min(kHeight - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(kWidth - 1, cx + half); ++x, ++n)
                sum += Luma(&picture.pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4]);
        return n ? sum / n : 0;
    }

    static float MeanLuma(const Engine::Gfx::ImageRGBA& picture) {
        double sum = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) sum += Luma(&picture.pixels[i]);
        return static_cast<float>(sum / static_cast<double>(picture.pixels.size() / 4));
    }

    static int Magenta(const Engine::Gfx::ImageRGBA& picture) {
        int count = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            if (picture.pixels[i] > 240 && picture.pixels[i + 1] < 20 && picture.pixels[i + 2] > 240) ++count;
        return count;
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_P(ZoneItemsScreenshot, TheZonesItemsOnItsBackdropByDayAtEveningAndAtNight) {
    const std::string zoneName = GetParam();
    const auto zone = Engine::Assets::Load<Game::ZoneTag>(zoneName);
    ASSERT_TRUE(zone);
    MakeCamera();
    Engine::LogCapture log;
    auto* controller = Engine::GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
    controller->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Default");
    controller->defaultZone = Engine::AssetRef<Game::ZoneTag>("Forest");
    controller->SetBackground(zone->Guid());
    ASSERT_EQ(controller->CurrentZone(), zone.get());
    Game::DayCycleSetup::Create();

    const auto layout = Engine::Assets::Load<Game::ItemLayout>(zoneName);
    ASSERT_TRUE(layout);
    std::vector<Entity*> roots;
    for (const Game::EntityData& record : layout->entities)
        if (Entity* e = Game::InstancedEntities::CreateEntityFromData(record)) roots.push_back(e);
    EXPECT_EQ(roots.size(), layout->entities.size());
    world.Step(1.0f / 60.0f);  // the backdrop scatters its pieces, the day cycle sends its first notice
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    // Every stacked item stands where the drop rules would put it, and none of them is of
    // another zone.
    int stacked = 0;
    const auto snapshot = Game::InstancedEntities::Instance()->Elements();
    for (const auto& ref : *snapshot) {
        EXPECT_EQ(ref->Definition()->Zone(), zone.get()) << ref->gameObject().GetName();
        Game::Grabbable* grabbable = ref->Grabbable();
        Game::PlacementAreaCollider* area = grabbable->CurrentArea();
        if (!area) continue;
        ++stacked;
        Game::ILocation& found = Game::GrabbingPlacement::FindLocation(*grabbable);
        EXPECT_EQ(&found, static_cast<Game::ILocation*>(area))
            << ref->gameObject().GetName() << " in " << area->guid << " would land at " << found.Id();
    }
    EXPECT_GT(stacked, 0);

    // The zone's lamp, with what stands on its lit tray.
    Entity* lamp = nullptr;
    for (Entity* e : roots)
        if (!e->GetComponent<Game::EntityLightToggle>()->LightObjects().empty()) lamp = e;
    ASSERT_NE(lamp, nullptr) << "the zone has no lamp";
    const Engine::Vec3 glowAt = lamp->GetComponent<Game::EntityLightToggle>()->LightObjects()[0]->transform().position();
    std::vector<const Entity*> onTray;
    for (const auto& area : lamp->PlacementAreaColliders())
        if (area->lightChildren)
            for (const auto& child : area->gameObject().children())
                if (const auto* e = child->GetComponent<Entity>()) onTray.push_back(e);
    EXPECT_FALSE(onTray.empty()) << "the lamp's tray shows what the lamp does to what it holds";
    const Vec2 nearLamp{glowAt.x - 0.9f, glowAt.y - 1.0f};

    auto* clock = Game::DayTimeController::Instance();
    ASSERT_NE(clock, nullptr);
    struct Shot {
        DayTimeType time;
        const char* name;
        Engine::Gfx::ImageRGBA picture;
    };
    std::vector<Shot> shots = {{DayTimeType::Day, "day", {}}, {DayTimeType::Evening, "evening", {}},
                               {DayTimeType::Night, "night", {}}};
    for (Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        clock->SetTime(shot.time);
        shot.picture = Shoot("zone_items_" + zoneName + "_" + shot.name + ".png");
        EXPECT_EQ(Magenta(shot.picture), 0) << "the ground leaves a gap";
        for (const Entity* e : onTray)
            EXPECT_EQ(e->LitMaterialController()->IsSetAsUnlit(), shot.time != DayTimeType::Day)
                << e->gameObject().GetName();
    }
    const float day = MeanLuma(shots[0].picture), evening = MeanLuma(shots[1].picture),
                night = MeanLuma(shots[2].picture);
    EXPECT_LT(evening, day * 0.9f);
    EXPECT_LT(night, evening);
    EXPECT_GT(night, day * 0.3f) << "a night that can still be played";
    EXPECT_GT(LumaAt(shots[2].picture, {glowAt.x, glowAt.y}), 0.8f) << "the lamp's glow";

    // Switched off, the night has no pool of light by the lamp.
    lamp->Interact();
    const auto off = Shoot("zone_items_" + zoneName + "_night_lamp_off.png");
    EXPECT_GT(LumaAt(shots[2].picture, nearLamp, 10), LumaAt(off, nearLamp, 10) + 0.08f) << "the pool of light";
    EXPECT_GT(LumaAt(shots[0].picture, nearLamp, 10), LumaAt(off, nearLamp, 10)) << "the day is lit by the sky";
    EXPECT_LT(LumaAt(off, {glowAt.x, glowAt.y}), LumaAt(shots[2].picture, {glowAt.x, glowAt.y}) - 0.2f)
        << "the lamp's pane goes dark with it";
}

INSTANTIATE_TEST_SUITE_P(EveryZone, ZoneItemsScreenshot, ::testing::Values("Forest", "Beach", "Farm", "City"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
