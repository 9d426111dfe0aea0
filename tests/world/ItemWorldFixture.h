#pragma once
// A level world with an item registry over the test definitions (tests/data/world) and item
// templates made in code, with simple rectangles for every collider so the geometry of each
// case can be read off the numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"

namespace WorldTest {

using Engine::Vec2;

// A box collider object centred at center.
inline Game::EntityColliderData Box(Vec2 center, Vec2 size) {
    Game::EntityColliderData data;
    data.shape = "box";
    data.position = center;
    data.size = size;
    return data;
}

// A polygon footprint: the rectangle [min, max] around the item's pivot.
inline Game::EntityColliderData Footprint(Vec2 min, Vec2 max) {
    Game::EntityColliderData data;
    data.shape = "polygon";
    data.points = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    return data;
}

inline Game::EntityPlacementAreaData Area(const char* guid, int layerOrder, Vec2 center, Vec2 size) {
    Game::EntityPlacementAreaData area;
    area.guid = guid;
    area.layerOrder = layerOrder;
    area.collider = Box(center, size);
    return area;
}

inline Game::EntitySpritePartData Part(const char* name, int order = 0) {
    Game::EntitySpritePartData part;
    part.name = name;
    part.order = order;
    return part;
}

class ItemWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Assets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "world").string());
        database = Engine::Assets::Load<Game::EntitiesDatabase>("Test");
        ASSERT_TRUE(database);
        RegisterTemplates();
        auto* registryObject = Engine::GameObject::Create("InstancedEntities");
        registry = registryObject->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = database;
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    static std::shared_ptr<Game::EntityDefinition> Def(const char* name) {
        auto definition = Engine::Assets::Load<Game::EntityDefinition>(name);
        if (definition) definition->SetAssetName(name);
        return definition;
    }

    Game::Entity* Place(const char* name, Vec2 position) {
        return Game::InstancedEntities::CreateNewEntity(Def(name), {position, 0});
    }

    // Stands child in parent's area guid, as a release there leaves it.
    static void PutIn(Game::Entity& child, Game::Entity& parent, const char* guid) {
        Game::PlacementAreaCollider* area = parent.GetPlacementAreaWithId(guid);
        ASSERT_NE(area, nullptr) << guid;
        child.Grabbable()->SetLocation(*area);
        child.Grabbable()->SetReleased();
    }

    void Frame() { world.Step(1.0f / 60.0f); }

    Engine::World world;
    std::shared_ptr<Game::EntitiesDatabase> database;
    Game::InstancedEntities* registry = nullptr;

private:
    static void Register(const std::string& name, Game::EntityTemplateData data) {
        data.definition = Engine::AssetRef<Game::EntityDefinition>(name);
        if (data.visuals.empty()) data.visuals.push_back(Part("Body"));
        Engine::Resources::Current().Register("Test/" + name,
                                              [data](Engine::GameObject& root) { Game::EntityTemplates::Build(root, data); });
    }

    static void RegisterTemplates() {
        using Game::EntityTemplateData;
        {   // 3 wide; footprint 0..0.3 high; top area x -1.4..1.4, y 1.2..1.8 drawn in front.
            EntityTemplateData table;
            table.grabCollider = Box({0, 0.9f}, {3, 1.8f});
            table.worldCollider = Footprint({-1.5f, 0}, {1.5f, 0.3f});
            table.placementAreas.push_back(Area("table-top", 1, {0, 1.5f}, {2.8f, 0.6f}));
            table.visuals = {Part("Legs"), Part("Top", 1)};
            Register("Table", table);
        }
        {   // 1.4 wide, 0.2 high footprint; its own area right above it, y 0.2..0.5.
            EntityTemplateData tray;
            tray.grabCollider = Box({0, 0.25f}, {1.6f, 0.5f});
            tray.worldCollider = Footprint({-0.7f, 0}, {0.7f, 0.2f});
            tray.placementAreas.push_back(Area("tray-top", 1, {0, 0.35f}, {1.4f, 0.3f}));
            Register("Tray", tray);
        }
        for (const char* name : {"Cup", "GroundCup"}) {  // 0.4 wide, 0.15 high footprint
            EntityTemplateData cup;
            cup.grabCollider = Box({0, 0.25f}, {0.5f, 0.5f});
            cup.worldCollider = Footprint({-0.2f, 0}, {0.2f, 0.15f});
            Register(name, cup);
        }
        {   // The board area reaches down over the shelf's own footprint and is drawn behind
            // the frame; the opening between the boards shows what stands behind.
            EntityTemplateData shelf;
            shelf.grabCollider = Box({0, 1.5f}, {2, 3});
            shelf.worldCollider = Footprint({-1, 0}, {1, 0.3f});
            shelf.holeColliders.push_back(Box({0, 1.8f}, {1.6f, 1.0f}));
            shelf.placementAreas.push_back(Area("shelf-board", -1, {0, 0.3f}, {1.8f, 0.6f}));
            shelf.visuals = {Part("Back", -3), Part("Frame")};
            Register("Shelf", shelf);
        }
        {   // 4 wide, 3 high, a window at (0, 1.8) and a sill area below it.
            EntityTemplateData wall;
            wall.grabCollider = Box({0, 1.5f}, {4, 3});
            wall.worldCollider = Footprint({-2, 0}, {2, 0.3f});
            wall.holeColliders.push_back(Box({0, 1.8f}, {1, 1}));
            wall.placementAreas.push_back(Area("wall-sill", 1, {1.4f, 1.0f}, {1.0f, 0.4f}));
            Register("Wall", wall);
        }
        {
            EntityTemplateData rug;
            rug.ignoreOtherColliders = true;
            rug.grabCollider = Box({0, 0.2f}, {2, 0.4f});
            rug.worldCollider = Footprint({-1, 0}, {1, 0.4f});
            Register("Rug", rug);
        }
        {   // A footprint wholly to the right of the pivot, 0.6 wide: flips and scales show.
            EntityTemplateData offset;
            offset.grabCollider = Box({0.3f, 0.25f}, {0.6f, 0.5f});
            offset.worldCollider = Footprint({0, 0}, {0.6f, 0.15f});
            Register("Offset", offset);
        }
        {   // A lamp with a lit tray (for the lit-material cases).
            EntityTemplateData lamp;
            lamp.grabCollider = Box({0, 1}, {1, 2});
            lamp.worldCollider = Footprint({-0.3f, 0}, {0.3f, 0.2f});
            auto area = Area("lamp-tray", 1, {0, 1}, {1, 0.4f});
            area.lightChildren = true;
            lamp.placementAreas.push_back(area);
            Register("Lamp", lamp);
        }
    }
};

}  // namespace WorldTest
