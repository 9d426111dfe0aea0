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
#include "tests/world/WorldShotFixture.h"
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

class ZoneItemsScreenshot : public WorldShotFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The camera clears to magenta: a gap in the ground shows.
    void MakeCamera() { WorldShotFixture::MakeCamera({0, 2.3f}, 3.6f, Engine::Color(1, 0, 1)); }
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
