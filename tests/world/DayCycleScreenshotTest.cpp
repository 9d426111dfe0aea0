// The forest items of the content pack on a lit meadow under the pack's day cycle, by day, at
// evening and at night with the lamp on, drawn headless into the test output for a look by
// eye. The pictures are also checked: the night is darker than the day but readable, the
// lamp's light shows around it only after dark, and its tray stays as bright as by day.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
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
#include "world/entities/InstancedEntities.h"

namespace {

using Engine::Vec2;
using Game::DayTimeType;
using Game::Entity;

const Engine::Color kGrass = Engine::Color::FromBytes(142, 200, 104);

class DayCycleScreenshot : public WorldShotFixture {
protected:
    void MakeCamera() { WorldShotFixture::MakeCamera({0, 2.3f}, 3.6f, Engine::Color::Black()); }

    // A meadow that the scene's light falls on, as a zone's backdrop would be.
    void MakeMeadow() {
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        auto texture = Engine::Gfx::Texture::FromPixels(4, 4, white.data(), false);
        auto* meadow = Engine::GameObject::Create("Meadow");
        meadow->transform().SetPosition({0, 2.3f, 0});
        meadow->transform().SetLocalScale({16, 9, 1});
        auto* renderer = meadow->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(Engine::Sprite::FromTexture(texture, {0.5f, 0.5f}, 4));
        renderer->SetColor(kGrass);
        renderer->SetMaterial(Engine::SpriteMaterial::Lit);
        renderer->SetSortingLayerName("Ground");
    }

    std::vector<Entity*> BuildLayout() {
        std::vector<Entity*> roots;
        const auto layout = Engine::Assets::Load<Game::ItemLayout>("Forest");
        EXPECT_TRUE(layout);
        if (!layout) return roots;
        for (const Game::EntityData& record : layout->entities)
            if (Entity* e = Game::InstancedEntities::CreateEntityFromData(record)) roots.push_back(e);
        return roots;
    }

    static Entity* Named(const std::vector<Entity*>& roots, const char* part) {
        for (Entity* e : roots)
            if (e->gameObject().GetName().find(part) != std::string::npos) return e;
        return nullptr;
    }
};

TEST_F(DayCycleScreenshot, ForestByDayAtEveningAndAtNightWithTheLampLit) {
    MakeCamera();
    MakeMeadow();
    Engine::LogCapture log;
    Game::DayCycleSetup::Create();
    const std::vector<Entity*> roots = BuildLayout();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    Entity* lamp = Named(roots, "Lamppost");
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->GetComponent<Game::EntityLightToggle>()->LightObjects().size(), 1u);
    const Engine::Vec3 glowAt =
        lamp->GetComponent<Game::EntityLightToggle>()->LightObjects()[0]->transform().position();
    const Engine::GameObject* tray = &lamp->PlacementAreaColliders()[0]->gameObject();
    ASSERT_EQ(tray->children().size(), 1u);
    const Entity* cup = tray->children()[0]->GetComponent<Entity>();
    ASSERT_NE(cup, nullptr);

    // Open meadow below the lamp's glow, and far from it.
    const Vec2 nearLamp{glowAt.x - 0.9f, glowAt.y - 1.0f};
    const Vec2 farAway{-5.6f, 1.0f};

    auto* controller = Game::DayTimeController::Instance();
    ASSERT_NE(controller, nullptr);
    struct Shot {
        DayTimeType time;
        const char* file;
        Engine::Gfx::ImageRGBA picture;
    };
    std::vector<Shot> shots = {{DayTimeType::Day, "forest_daycycle_day.png", {}},
                               {DayTimeType::Evening, "forest_daycycle_evening.png", {}},
                               {DayTimeType::Night, "forest_daycycle_night.png", {}}};
    for (Shot& shot : shots) {
        controller->SetTime(shot.time);
        shot.picture = Shoot(shot.file);
        EXPECT_EQ(cup->LitMaterialController()->IsSetAsUnlit(), shot.time != DayTimeType::Day) << shot.file;
    }
    const auto& day = shots[0].picture;
    const auto& evening = shots[1].picture;
    const auto& night = shots[2].picture;

    // By day the meadow shows its own colour: the day's light is white.
    const Rgb meadowByDay = At(day, farAway);
    EXPECT_NEAR(meadowByDay.r, kGrass.r, 0.02);
    EXPECT_NEAR(meadowByDay.g, kGrass.g, 0.02);
    EXPECT_NEAR(meadowByDay.b, kGrass.b, 0.02);
    // Evening is darker than day, night darker still, and night stays readable: well above black.
    const float dayLuma = MeanLuma(day), eveningLuma = MeanLuma(evening), nightLuma = MeanLuma(night);
    EXPECT_LT(eveningLuma, dayLuma * 0.9f);
    EXPECT_LT(nightLuma, eveningLuma);
    EXPECT_GT(nightLuma, dayLuma * 0.3f) << "a night that can still be played";
    EXPECT_GT(At(night, farAway).Luma(), 0.2f);
    // Night is bluish, evening warm.
    EXPECT_GT(At(night, farAway).b, At(night, farAway).r);
    EXPECT_GT(At(evening, farAway).r / At(evening, farAway).b, meadowByDay.r / meadowByDay.b);

    // The lamp's light: none by day (the meadow by it is as far from it), a bright pool after dark.
    EXPECT_NEAR(At(day, nearLamp).Luma(), At(day, farAway).Luma(), 0.03);
    for (const auto* p : {&evening, &night}) {
        EXPECT_GT(At(*p, nearLamp).Luma(), At(*p, farAway).Luma() + 0.1f);
        EXPECT_GT(At(*p, {glowAt.x, glowAt.y}).Luma(), 0.8f) << "the glow";
    }
    // The tray's cup is shown unlit after dark: as bright as by day.
    const Vec2 cupAt{cup->transform().position().x, cup->transform().position().y + 0.12f};
    EXPECT_NEAR(At(night, cupAt, 3).Luma(), At(day, cupAt, 3).Luma(), 0.05);

    // Switched off, the night has no pool of light by the lamp.
    lamp->Interact();
    const auto off = Shoot("forest_daycycle_night_lamp_off.png");
    EXPECT_NEAR(At(off, nearLamp).Luma(), At(off, farAway).Luma(), 0.05);
    EXPECT_LT(At(off, cupAt, 3).Luma(), At(day, cupAt, 3).Luma() - 0.1f);
}

}  // namespace
