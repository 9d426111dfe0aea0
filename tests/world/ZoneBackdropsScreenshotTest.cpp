// Every zone's backdrop from the content pack, put up by the zone controller and drawn
// headless into the test output for a look by eye; the forest one with the forest items
// standing on it. The camera clears to magenta, so a gap between ground tiles shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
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
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/world/WorldShotFixture.h"
#include "world/content/EntityTemplates.h"
#include "world/content/ItemLayout.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/InstancedEntities.h"
#include "world/zones/BackgroundDetail.h"
#include "world/zones/SpawnSmallDetails.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTagGroup.h"

namespace {

class ZoneBackdropsScreenshot : public WorldShotFixture {
protected:
    void SetUp() override {
        WorldShotFixture::SetUp();
        if (IsSkipped()) return;
        zones = Engine::Assets::Load<Game::ZoneTagGroup>("Default");
        ASSERT_TRUE(zones);
    }

    // The camera clears to magenta: a gap between ground tiles shows.
    Engine::GameObject* MakeCamera(Engine::Vec2 at, float size) {
        return &WorldShotFixture::MakeCamera(at, size, Engine::Color(1, 0, 1))->gameObject();
    }

    Game::ZoneController* PutUp(const Game::ZoneTag& zone) {
        auto* controller = Engine::GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
        controller->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Default");
        controller->defaultZone = Engine::AssetRef<Game::ZoneTag>("Forest");
        controller->SetBackground(zone.Guid());
        EXPECT_EQ(controller->CurrentZone(), &zone);
        return controller;
    }

    std::shared_ptr<Game::ZoneTagGroup> zones;
};

TEST_F(ZoneBackdropsScreenshot, EachZonesBackdropCoversTheGroundWithItsPieces) {
    // Each view takes in the zone's large shape (the path, the sea, the field, the street).
    const std::map<std::string, Engine::Vec2> views = {
        {"Forest", {0, -4}}, {"Beach", {0, -10}}, {"Farm", {-8, 5}}, {"City", {0, 10}}};
    for (const auto& ref : zones->Zones()) {
        const Game::ZoneTag* zone = ref.Get();
        ASSERT_NE(zone, nullptr) << ref.Name();
        SCOPED_TRACE(ref.Name());
        Engine::LogCapture log;
        const auto view = views.find(ref.Name());
        Engine::GameObject* cameraObject = MakeCamera(view != views.end() ? view->second : Engine::Vec2(0, 0), 7);
        Game::ZoneController* controller = PutUp(*zone);
        Engine::GameObject* backdrop = controller->currentBackground.Get();
        ASSERT_NE(backdrop, nullptr);
        world.Step(1.0f / 60.0f);  // the scatter runs when the backdrop starts

        const auto* spawner = backdrop->GetComponent<Game::SpawnSmallDetails>();
        ASSERT_NE(spawner, nullptr);
        int perSector = 0;
        for (const auto& piece : spawner->pieces) perSector += piece.amountPerSector;
        const auto pieces = backdrop->GetComponentsInChildren<Game::BackgroundDetail>();
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>(perSector * 36));
        for (const auto* renderer : backdrop->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            EXPECT_TRUE(renderer->sprite()) << renderer->gameObject().GetName() << " has no picture";
            EXPECT_EQ(renderer->sortingLayerName(), "Ground");
        }

        const auto picture = Shoot("zone_" + ref.Name() + ".png");
        EXPECT_EQ(Magenta(picture), 0) << "the ground leaves a gap";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

        Engine::Destroy(backdrop);
        Engine::Destroy(&controller->gameObject());
        Engine::Destroy(cameraObject);
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(ZoneBackdropsScreenshot, TheForestItemsStandOnTheForestBackdrop) {
    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    MakeCamera({0, 2.3f}, 4.2f);
    PutUp(*Engine::Assets::Load<Game::ZoneTag>("Forest"));
    const auto layout = Engine::Assets::Load<Game::ItemLayout>("Forest");
    ASSERT_TRUE(layout);
    for (const Game::EntityData& record : layout->entities) Game::InstancedEntities::CreateEntityFromData(record);
    world.Step(1.0f / 60.0f);
    const auto day = Shoot("zone_Forest_items.png");
    EXPECT_EQ(Magenta(day), 0);

    // At evening the ground darkens under the scene's light with the items standing on it.
    Engine::RenderSystem::SetAmbient(Engine::Color(0.42f, 0.45f, 0.68f));
    const auto evening = Shoot("zone_Forest_items_evening.png");
    Engine::RenderSystem::SetAmbient(Engine::Color::White());
    const auto brightness = [](const Engine::Gfx::ImageRGBA& picture) {
        long sum = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) sum += picture.pixels[i + 1];
        return sum / static_cast<long>(picture.pixels.size() / 4);
    };
    EXPECT_LT(brightness(evening), brightness(day) * 3 / 4);
}

// The shop and gacha pictures of every zone side by side: the machine's preview, the capsule
// of its reward popup and the zone's shop colours behind them.
TEST_F(ZoneBackdropsScreenshot, TheGachaPicturesOfEveryZone) {
    Engine::GameObject* cameraObject = MakeCamera({0, 0}, 3.6f);
    cameraObject->GetComponent<Engine::Camera>()->SetBackgroundColor(Engine::Color::FromBytes(250, 244, 236));
    auto square = std::make_shared<Engine::Sprite>();  // no texture: a white unit square
    square->rect = {0, 0, 100, 100};
    float x = -4.8f;
    for (const auto& ref : zones->Zones()) {
        SCOPED_TRACE(ref.Name());
        const Game::ZoneTag* zone = ref.Get();
        ASSERT_NE(zone, nullptr);
        const auto add = [&](const std::string& picture, Engine::Vec2 at, float pixelsPerUnit, int order) {
            auto* renderer = Engine::GameObject::Create(picture)->AddComponent<Engine::SpriteRenderer>();
            auto sprite = Engine::Sprite::Load(picture);
            ASSERT_TRUE(sprite) << picture;
            auto scaled = std::make_shared<Engine::Sprite>(*sprite);
            scaled->pixelsPerUnit = pixelsPerUnit;
            renderer->SetSprite(scaled);
            renderer->SetSortingOrder(order);
            renderer->transform().SetPosition({at, 0});
        };
        // A card in the zone's shop colours: background, with a band of the gradient colour.
        for (const auto& [color, at, size] :
             {std::tuple{zone->ShopBackgroundColor(), Engine::Vec2(x, 0), Engine::Vec2(2.9f, 6.6f)},
              std::tuple{zone->ShopGradientColor(), Engine::Vec2(x, -2.9f), Engine::Vec2(2.9f, 0.8f)},
              std::tuple{zone->ShopTextureColor(), Engine::Vec2(x, 2.9f), Engine::Vec2(2.9f, 0.8f)}}) {
            auto* card = Engine::GameObject::Create("Card")->AddComponent<Engine::SpriteRenderer>();
            card->SetSprite(square);
            card->SetColor(color);
            card->transform().SetPosition({at, 0});
            card->transform().SetLocalScale({size.x, size.y, 1});
            card->SetSortingOrder(-1);
        }
        add(zone->GachaPreviewSprite(), {x, 0.9f}, 140, 1);
        add(zone->GachaCapsuleForPopupSprite(), {x, -1.7f}, 160, 1);
        x += 3.2f;
    }
    Shoot("zone_gacha_pictures.png");
}

}  // namespace
