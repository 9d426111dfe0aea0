/*
 * Checks the shipped content pack itself rather than the code that reads it: text tables, items,
 * item layouts, zones with their backdrops, and categories. Each test points the asset root at the
 * default pack and walks from a group or database down to the files it refers to. Several then go
 * the other way, listing the files of a kind and failing on one that nothing referred to. Most
 * checks are EXPECTs labelled with the asset's name, so one run can report many faults, while
 * ASSERTs guard pointers and results that the following lines use.
 */
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/base/Guid.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/content/ItemLayout.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/ItemValueTagGroup.h"
#include "world/zones/BackgroundDetail.h"
#include "world/zones/CategoryTagGroup.h"
#include "world/zones/SpawnSmallDetails.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneTagGroup.h"

#include <cmath>
#include <functional>
#include <set>

#include <filesystem>
#include <sstream>

namespace {

TEST(ContentTest, ThePackLoadsWithEveryReferenceResolved) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    // Registered before Validate, which can only be expected to check the kinds it has been told
    // about.
    App::RegisterContentKinds();
    const auto problems = Engine::Assets::Validate();
    // One failure per problem, so a single run names them all instead of stopping at the first.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(ContentTest, EveryTermOfEveryTableExistsInEveryLanguage) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    const std::filesystem::path folder = Engine::Assets::PathOf("texts");
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".tsv") continue;
        ++tables;
        auto text = Engine::Assets::ReadText("texts/" + entry.path().filename().string());
        ASSERT_TRUE(text);
        std::istringstream lines(*text);
        std::string row;
        // The first row is the header and is read apart from the loop, which therefore sees only
        // terms, comments and blank lines. A new language column has to be added to this expected
        // text and to the cell count of 3 below.
        std::getline(lines, row);
        EXPECT_EQ(row, "Term\ten\tes") << entry.path();
        while (std::getline(lines, row)) {
            if (row.empty() || row[0] == '#') continue;
            // Cells are the tabs plus one. After each tab, start points at the next cell, which is
            // empty if the row ends there or another tab follows. For "A", tab, "b", tab, the tabs
            // lie at 1 and 3; the second moves start to 4, the row's size, so the count is a
            // correct 3 but emptyCell is set.
            int cells = 1;
            bool emptyCell = false;
            std::size_t start = 0;
            for (std::size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', start)) {
                ++cells;
                start = tab + 1;
                if (start >= row.size() || row[start] == '\t') emptyCell = true;
            }
            EXPECT_EQ(cells, 3) << row;
            EXPECT_FALSE(emptyCell) << row;
        }
    }
    // Without this, a folder holding no tables would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(tables, 0);
}

// Every listed item resolves to a definition with a unique id whose template is built from
// the pack and keeps the item template contract; tags, zones and rarities resolve too.
TEST(ContentTest, EveryItemDefinitionBuildsAContractAbidingTemplate) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    App::RegisterContentKinds();
    Engine::World world;
    Game::EntityTemplates::RegisterAll();
    auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    ASSERT_TRUE(database);
    ASSERT_FALSE(database->Elements().empty());
    const auto zones = Engine::Assets::Load<Game::ZoneTagGroup>("Default");
    const auto categories = Engine::Assets::Load<Game::CategoryTagGroup>("Default");
    const auto rarities = Engine::Assets::Load<Game::ItemValueTagGroup>("Default");
    ASSERT_TRUE(zones && categories && rarities);
    EXPECT_EQ(rarities->Tags().size(), 4u);

    // The language is switched on a shared instance inside the loop, so it is reset before the
    // checks and again at the end.
    Engine::Localization::Instance().Reset();
    // These sets live across the whole loop: insert(...).second turns false on a repeat, so an
    // area id is caught both when one template uses it twice and when two different items share
    // it.
    std::set<std::string> ids, areaIds, listed;
    for (const auto& element : database->Elements()) {
        SCOPED_TRACE(element.Name());
        EXPECT_TRUE(listed.insert(element.Name()).second) << "listed twice";
        Game::EntityDefinition* definition = element.Get();
        // The rest of the loop body dereferences the definition, so a null one ends the whole test
        // here.
        ASSERT_NE(definition, nullptr);
        EXPECT_TRUE(Engine::Guid::IsValidText(definition->id)) << "a fixed GUID is written in the file";
        EXPECT_TRUE(ids.insert(definition->id).second) << "id shared with another definition";
        // Compares addresses: the lookup by id must give back this very object. Another definition
        // with the same id, found first, would fail here as well.
        EXPECT_EQ(database->Get(definition->id), definition);
        EXPECT_TRUE(definition->Zone() && zones->Contains(definition->Zone()));
        EXPECT_TRUE(definition->ItemValue() && rarities->Contains(definition->ItemValue()));
        // Needed beside the loop below, which would pass an item without tags because it has
        // nothing to look at.
        EXPECT_FALSE(definition->TagSet().SelectedTags().empty());
        for (const auto* tag : definition->TagSet().SelectedTags()) EXPECT_TRUE(tag && categories->Contains(tag));
        EXPECT_TRUE(Engine::Assets::ReadText(definition->sprite).has_value()) << definition->sprite;
        for (const char* language : {"en", "es"}) {
            Engine::Localization::Instance().SetCurrentLanguage(language);
            // The keywords are rebuilt after each switch, so the check that follows judges the
            // language just set and not the one before it.
            definition->UpdateLocalizedKeywords();
            EXPECT_FALSE(definition->LocalizedKeywords().empty()) << definition->searchKeywords << " in " << language;
        }

        Engine::GameObject* root = Engine::Resources::Current().Load(definition->template_);
        ASSERT_NE(root, nullptr) << definition->template_;
        for (const std::string& problem : Game::EntityTemplates::CheckContract(*root)) ADD_FAILURE() << problem;
        const auto* entity = root->GetComponent<Game::Entity>();
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->Definition(), definition) << "the template refers to its own definition";
        for (const auto* area : root->GetComponentsInChildren<Game::PlacementAreaCollider>(true)) {
            EXPECT_TRUE(Engine::Guid::IsValidText(area->guid)) << "areas have fixed GUIDs";
            EXPECT_TRUE(areaIds.insert(area->guid).second) << "area id " << area->guid << " used twice";
        }
    }
    // Every item template file is listed by the database, so none is left out of the game.
    for (const std::string& name : Engine::Assets::List(Game::EntityTemplateData::kAssetKind))
        EXPECT_TRUE(listed.count(name)) << name << " has a template but is not in the database";
    Engine::Localization::Instance().Reset();
}

// The item layouts name definitions of the database and, for every child, an area that its
// parent's template has.
TEST(ContentTest, ItemLayoutsReferToItemsAndAreasThatExist) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    App::RegisterContentKinds();
    Engine::World world;
    Game::EntityTemplates::RegisterAll();
    auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    ASSERT_TRUE(database);
    const auto names = Engine::Assets::List(Game::ItemLayout::kAssetKind);
    ASSERT_FALSE(names.empty());
    // Shared by all layouts, so an instance id may not come back even in another layout's file.
    std::set<std::string> instances;
    // Held in a std::function because the lambda calls itself for the children, which a lambda
    // stored with auto could not do by name. It captures by reference, so the database and the set
    // must outlive it, as they do here.
    std::function<void(const Game::EntityData&, const Game::EntityDefinition*)> check =
        [&](const Game::EntityData& record, const Game::EntityDefinition* parent) {
            SCOPED_TRACE(record.instanceGuid);
            EXPECT_TRUE(Engine::Guid::IsValidText(record.instanceGuid));
            EXPECT_TRUE(instances.insert(record.instanceGuid).second) << "instance id used twice";
            const Game::EntityDefinition* definition = database->Get(record.definitionGuid);
            // Inside the lambda a failed ASSERT returns from this call only: the record's children
            // are skipped, having no parent template to be checked against, and the walk goes on
            // with the next record.
            ASSERT_NE(definition, nullptr) << "no definition " << record.definitionGuid;
            // A child must name an area found in its parent's template. A record at the top of a
            // layout has no parent and must name the fixed ground location instead. With a lamp on
            // a table, the table is checked for the ground and the lamp for one of the table's
            // areas.
            if (parent) {
                bool found = false;
                for (const auto* area : parent->TemplateObject()->GetComponentsInChildren<Game::PlacementAreaCollider>(true))
                    found = found || area->guid == record.locationInstanceGuid;
                EXPECT_TRUE(found) << "no area " << record.locationInstanceGuid;
            } else {
                EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
            }
            // Passes this record's definition down as the parent, so each level is checked against
            // the item directly above it.
            for (const auto& child : record.children) check(child, definition);
        };
    for (const std::string& name : names) {
        auto layout = Engine::Assets::Load<Game::ItemLayout>(name);
        ASSERT_TRUE(layout) << name;
        for (const auto& record : layout->entities) check(record, nullptr);
    }
}

// Every zone has a fixed id written in its file, a name in both languages, a backdrop whose
// scattered pieces all exist, its pictures, and an editor area inside the decorated ground;
// every backdrop and piece of the pack is used by some zone.
TEST(ContentTest, EveryZoneHasItsIdNameBackdropAndPictures) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    App::RegisterContentKinds();
    Engine::World world;
    Game::ZoneBackdrops::RegisterAll();
    Engine::Localization::Instance().Reset();
    const auto zones = Engine::Assets::Load<Game::ZoneTagGroup>("Default");
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->Zones().size(), 4u);
    // The first two catch repeats while the zones are walked. The names in listed and the two used
    // sets are also compared after the loop with the files in the pack, to find zones, backdrops
    // and pieces that nothing refers to.
    std::set<std::string> ids, listed, backdropsUsed, piecesUsed;
    std::set<Game::Achievement> allObjects;
    for (const auto& ref : zones->Zones()) {
        SCOPED_TRACE(ref.Name());
        EXPECT_TRUE(listed.insert(ref.Name()).second) << "listed twice";
        const Game::ZoneTag* zone = ref.Get();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(Engine::Guid::IsValidText(zone->guid)) << "a fixed GUID is written in the file";
        EXPECT_TRUE(ids.insert(zone->guid).second) << "guid shared with another zone";
        EXPECT_EQ(zones->Get(zone->Guid()), zone);
        for (const char* language : {"en", "es"}) {
            Engine::Localization::Instance().SetCurrentLanguage(language);
            EXPECT_TRUE(Engine::Localization::Instance().Find("Game_Zones/" + zone->NameKey()))
                << zone->NameKey() << " in " << language;
        }
        for (const std::string& picture :
             {zone->SnapBackground(), zone->GachaPreviewSprite(), zone->GachaCapsuleForPopupSprite()}) {
            EXPECT_FALSE(picture.empty());
            EXPECT_TRUE(Engine::Assets::ReadText(picture).has_value()) << picture;
        }
        EXPECT_NE(zone->UnlockAllObjectsAchievement(), Game::Achievement::none);
        // Two zones may not share this achievement, or finishing one would be indistinguishable
        // from finishing the other.
        EXPECT_TRUE(allObjects.insert(zone->UnlockAllObjectsAchievement()).second);

        // The editor area, and the camera's widening of it, stay on the decorated ground.
        const Engine::Vec2 half = zone->DefaultMaxSize() * 0.5f + zone->CameraMargins() * 0.25f;
        // A zero or negative size would slip through the upper bounds below, so both sides must be
        // positive first.
        EXPECT_GT(zone->DefaultMaxSize().x, 0);
        EXPECT_GT(zone->DefaultMaxSize().y, 0);
        // The absolute offset plus the half extent is the distance from the origin to the farther
        // edge, so one comparison covers both sides. A width of 20 with a margin of 4 gives a half
        // of 10 + 1 = 11; an offset of -2 puts the far edge at 13, which may not exceed
        // maxPosition.x.
        EXPECT_LE(std::abs(zone->CenterOffset().x) + half.x, Game::SpawnSmallDetails::maxPosition.x);
        EXPECT_LE(std::abs(zone->CenterOffset().y) + half.y, Game::SpawnSmallDetails::maxPosition.y);

        const std::string& path = zone->Template();
        // rfind with position 0 can only match at the very start, so this is a prefix test. It has
        // to hold before the next line cuts off that many characters to get the bare name, the
        // form in which the pack's files are listed later.
        ASSERT_EQ(path.rfind(Game::ZoneBackdropData::kResourcePrefix, 0), 0u) << path;
        backdropsUsed.insert(path.substr(std::string(Game::ZoneBackdropData::kResourcePrefix).size()));
        Engine::GameObject* backdrop = Engine::Resources::Current().Load(path);
        ASSERT_NE(backdrop, nullptr) << path;
        const auto* spawner = backdrop->GetComponent<Game::SpawnSmallDetails>();
        ASSERT_NE(spawner, nullptr);
        // An empty list would let the loop below pass without looking at a single piece.
        EXPECT_FALSE(spawner->pieces.empty());
        for (const Game::PieceSettings& piece : spawner->pieces) {
            EXPECT_FALSE(piece.title.empty());
            EXPECT_FALSE(piece.templates.empty()) << piece.title;
            EXPECT_GT(piece.amountPerSector, 0) << piece.title;
            // Equal scales are allowed and give a piece of one fixed size.
            EXPECT_LE(piece.minScale, piece.maxScale) << piece.title;
            for (const std::string& detailPath : piece.templates) {
                // Cut to the bare name in the same way as the backdrop path, and recorded before
                // the load, so a piece that fails to load still counts as referred to.
                piecesUsed.insert(detailPath.substr(std::string(Game::BackgroundDetailData::kResourcePrefix).size()));
                const Engine::GameObject* detail = Engine::Resources::Current().Load(detailPath);
                ASSERT_NE(detail, nullptr) << detailPath;
                const auto* component = detail->GetComponent<Game::BackgroundDetail>();
                ASSERT_NE(component, nullptr) << detailPath;
                EXPECT_FALSE(component->renderers.empty()) << detailPath;
            }
        }
    }
    for (const std::string& name : Engine::Assets::List(Game::ZoneTag::kAssetKind))
        EXPECT_TRUE(listed.count(name)) << "zone " << name << " is not in the zone group";
    for (const std::string& name : Engine::Assets::List(Game::ZoneBackdropData::kAssetKind))
        EXPECT_TRUE(backdropsUsed.count(name)) << "backdrop " << name << " belongs to no zone";
    for (const std::string& name : Engine::Assets::List(Game::BackgroundDetailData::kAssetKind)) {
        EXPECT_TRUE(piecesUsed.count(name)) << "piece " << name << " is scattered by no backdrop";
        const auto detail = Engine::Assets::Load<Game::BackgroundDetailData>(name);
        // The pictures are checked from the piece's own data, file by file, so a piece that no
        // backdrop scatters still has its sprites looked up.
        ASSERT_TRUE(detail) << name;
        for (const auto& picture : detail->visuals)
            EXPECT_TRUE(Engine::Assets::ReadText(picture.sprite).has_value()) << name << ": " << picture.sprite;
    }
    // Goes over the backdrop files instead of the zones, so a ground tile is checked even for a
    // backdrop that no zone uses.
    for (const std::string& name : Engine::Assets::List(Game::ZoneBackdropData::kAssetKind)) {
        const auto backdrop = Engine::Assets::Load<Game::ZoneBackdropData>(name);
        ASSERT_TRUE(backdrop) << name;
        EXPECT_TRUE(Engine::Assets::ReadText(backdrop->groundTile).has_value()) << name << ": " << backdrop->groundTile;
    }
    Engine::Localization::Instance().Reset();
}

// Categories carry an icon and a colour for the catalogue's toggles; every one is in the group.
TEST(ContentTest, EveryCategoryHasItsIconAndIsInTheGroup) {
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    const auto categories = Engine::Assets::Load<Game::CategoryTagGroup>("Default");
    ASSERT_TRUE(categories);
    // The group offers its categories in two forms, and this keeps the two at the same length.
    EXPECT_EQ(categories->ElementsData().size(), categories->Tags().size());
    std::set<std::string> listed;
    for (const auto& ref : categories->Tags()) {
        // Recorded before the category is resolved. The closing loop compares these names with the
        // category files, so a file left out of the group is reported by name.
        listed.insert(ref.Name());
        const Game::CategoryTag* category = ref.Get();
        ASSERT_NE(category, nullptr) << ref.Name();
        EXPECT_TRUE(Engine::Assets::ReadText(category->Icon()).has_value()) << ref.Name() << ": " << category->Icon();
        // The colour has to be fully opaque; the exact comparison is sound because 1 can be held
        // in a float without rounding.
        EXPECT_EQ(category->Color().a, 1.0f) << ref.Name();
    }
    for (const std::string& name : Engine::Assets::List(Game::CategoryTag::kAssetKind))
        EXPECT_TRUE(listed.count(name)) << "category " << name << " is not in the category group";
}

}  // namespace
