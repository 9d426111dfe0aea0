// Every zone of the content pack offers the same kinds of items: one that may stand only on the
// ground, a holder with a top, a nested holder, a shelf with inner shelves and a see-through
// gap, a wall with a window, a rug, a treasure chest whose lid closes it, a lamp that lights
// what stands on it, a moving item, items of every rarity and category, free items for a new
// player and for the demo and items for the shop. Every zone's layout shows all of its items.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/data/Assets.h"
#include "world/content/EntityTemplateData.h"
#include "world/content/EntityTemplates.h"
#include "world/content/ItemLayout.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/ItemValueTagGroup.h"
#include "world/zones/CategoryTagGroup.h"
#include "world/zones/ZoneTagGroup.h"

namespace {

// Builds a table of named predicates over an item's definition and its template data, then walks
// the zones and, for each one, the whole entity database, keeping the elements that belong to that
// zone. Matched kinds and tags collect in sets along the way and are compared with the full lists
// after the walk, so a single item may cover several kinds. The zone's item ids are then compared
// in both directions with the ids reached through its layout tree. Zones and tags are matched by
// address, which relies on one shared object per loaded asset.
TEST(ZoneItemsTest, EveryZoneCoversEveryKindOfItemAndLaysThemAllOut) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    Game::RegisterWorldAssetKinds();
    const auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    const auto zones = Engine::Assets::Load<Game::ZoneTagGroup>("Default");
    const auto rarities = Engine::Assets::Load<Game::ItemValueTagGroup>("Default");
    const auto categories = Engine::Assets::Load<Game::CategoryTagGroup>("Default");
    ASSERT_TRUE(database && zones && rarities && categories);

    using Template = Game::EntityTemplateData;
    // The key is the text printed after "no item" when a zone lacks that kind. Each predicate is
    // handed both the definition and the template and reads just one of them.
    const std::map<std::string, std::function<bool(const Game::EntityDefinition&, const Template&)>> kinds = {
        {"ground only", [](const auto& d, const auto&) { return d.CanOnlyBePlacedOnGround(); }},
        {"holder with a top",
         [](const auto&, const auto& t) {
             // The emptiness test has to come first, since it guards index 0. The first area alone
             // is judged, so the order of areas in a template matters; one that lights its
             // children is left to the lamp kind.
             return !t.placementAreas.empty() && t.placementAreas[0].layerOrder > 0 && !t.placementAreas[0].lightChildren;
         }},
        {"shelf with a see-through gap",
         [](const auto&, const auto& t) {
             return t.placementAreas.size() >= 2 && t.placementAreas[0].layerOrder < 0 && !t.holeColliders.empty();
         }},
        {"wall with a window", [](const auto&, const auto& t) { return t.placementAreas.empty() && !t.holeColliders.empty(); }},
        {"rug", [](const auto&, const auto& t) { return t.ignoreOtherColliders; }},
        {"chest closed by its lid",
         [](const auto&, const auto& t) {
             for (const auto& area : t.placementAreas)
                 if (!area.blockInsideWhileShown.empty()) return true;
             return false;
         }},
        {"lamp lighting what it holds",
         [](const auto&, const auto& t) {
             // The glow and the lit area come from separate lists, and an item with one but not
             // the other does not count as a lamp.
             bool glow = false, lights = false;
             for (const auto& part : t.visuals) glow = glow || part.lightObject;
             for (const auto& area : t.placementAreas) lights = lights || area.lightChildren;
             return glow && lights;
         }},
        {"moving", [](const auto&, const auto& t) {
             // Both conditions must hold on the same part: two frames at 0 frames per second do
             // not move.
             for (const auto& part : t.visuals)
                 if (part.frames.size() > 1 && part.framesPerSecond > 0) return true;
             return false;
         }},
        {"free for a new player", [](const auto& d, const auto&) { return d.UnlockedByDefault(); }},
        {"in the demo", [](const auto& d, const auto&) { return d.IncludeInDemo(); }},
        {"in the shop", [](const auto& d, const auto&) { return d.IsMarkedAsShopItem(); }},
    };

    for (const auto& zoneRef : zones->Zones()) {
        SCOPED_TRACE(zoneRef.Name());
        const Game::ZoneTag* zone = zoneRef.Get();
        ASSERT_NE(zone, nullptr);
        // Fresh sets for each zone, so one zone's items cannot cover for another's.
        std::set<std::string> found, items;
        std::set<const void*> rarityTags, categoryTags;
        for (const auto& element : database->Elements()) {
            const Game::EntityDefinition* definition = element.Get();
            ASSERT_NE(definition, nullptr) << element.Name();
            if (definition->Zone() != zone) continue;
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this is a prefix test: for Farm, "Farm_X" gives 0 and "Beach_Farm_X" gives npos.
            EXPECT_EQ(element.Name().rfind(zoneRef.Name() + "_", 0), 0u) << element.Name() << " is named after another zone";
            items.insert(definition->id);
            // The template file shares its name with the database element.
            const auto data = Engine::Assets::Load<Template>(element.Name());
            ASSERT_TRUE(data) << element.Name();
            for (const auto& [kind, is] : kinds)
                if (is(*definition, *data)) found.insert(kind);
            rarityTags.insert(definition->ItemValue());
            for (const auto* tag : definition->TagSet().SelectedTags()) categoryTags.insert(tag);
        }
        for (const auto& [kind, is] : kinds) EXPECT_TRUE(found.count(kind)) << "no item " << kind;
        for (const auto& ref : rarities->Tags()) EXPECT_TRUE(rarityTags.count(ref.Get())) << "no " << ref.Name() << " item";
        for (const auto& ref : categories->Tags()) EXPECT_TRUE(categoryTags.count(ref.Get())) << "no " << ref.Name() << " item";

        const auto layout = Engine::Assets::Load<Game::ItemLayout>(zoneRef.Name());
        ASSERT_TRUE(layout) << "no layout for the zone";
        std::set<std::string> shown;
        // A std::function, because the lambda has to call itself. Following the children counts
        // items that appear in the layout just as contents of a holder.
        std::function<void(const Game::EntityData&)> visit = [&](const Game::EntityData& record) {
            shown.insert(record.definitionGuid);
            for (const auto& child : record.children) visit(child);
        };
        for (const auto& record : layout->entities) visit(record);
        // The first loop catches an item left out of the layout, the second an id that is not
        // among this zone's items.
        for (const std::string& id : items) EXPECT_TRUE(shown.count(id)) << database->Get(id)->AssetName() << " is not laid out";
        for (const std::string& id : shown) EXPECT_TRUE(items.count(id)) << id << " is of another zone";
    }
    Engine::Assets::SetRoot("");
}

}  // namespace
