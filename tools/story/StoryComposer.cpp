/*
 * Turns level descriptions into the text of the game's level files, level lists and translation
 * tables. Compose sorts the levels and runs a LevelComposer on each, which joins item lines with
 * their definitions and templates, works out where everything stands, checks that against the drop
 * rules and builds the records. These steps share one list of Resolved items and must run in that
 * order, as each reads what the one before filled in. Problems are collected as messages, so one
 * run can report many. Guids are derived from the level's guid and the labels, so the same
 * description gives the same guids again.
 */
#include "StoryComposer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Guid.h"
#include "engine/base/Math.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "level/records/LevelData.h"
#include "level/records/HashUtil.h"
#include "level/records/LevelMetaData.h"
#include "world/content/EntityTemplateData.h"
#include "world/entities/EntityData.h"
#include "world/entities/EntityDefinition.h"
#include "world/zones/ZoneTag.h"

namespace Story {

namespace {

using Game::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::PhotoSetData;

constexpr const char* kLevelsFolder = "levels";
constexpr const char* kStoryLevelKind = "DesignedLevelMetaData";
constexpr const char* kLevelListKind = "LevelsDatabase";
constexpr const char* kGround = "DefaultGroundLocation";
// How far above an area's lower edge an item set on its floor stands, so that its footprint
// lies inside the area and not on its border.
constexpr float kFloorMargin = 0.03f;
// Footprints closer than this do not count as touching: positions are stored to 4 places.
constexpr float kTouch = 1e-4f;

// An axis-aligned rectangle; its two tests lean towards accepting a layout by kTouch, so rounded
// positions do not cause false reports.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Boxes that share an edge, or overlap by less than kTouch, do not count: with maxX 1.00005
    // against minX 1.0 the test is 1.0 < 0.99995, which fails.
    bool Overlaps(const Box& o) const {
        return minX < o.maxX - kTouch && o.minX < maxX - kTouch && minY < o.maxY - kTouch && o.minY < maxY - kTouch;
    }
    // Here the tolerance widens the outer box, so an item may stick out by up to kTouch.
    bool Inside(const Box& o) const {
        return minX >= o.minX - kTouch && maxX <= o.maxX + kTouch && minY >= o.minY - kTouch && maxY <= o.maxY + kTouch;
    }
};

// The collider's outline bounds in its item's root space (before the root's scale).
Box LocalBox(const Game::EntityColliderData& c) {
    const Engine::Vec2 at{c.position.x + c.offset.x, c.position.y + c.offset.y};
    Box box{at.x, at.y, at.x, at.y};
    if (c.shape == "circle") {
        box = {at.x - c.radius, at.y - c.radius, at.x + c.radius, at.y + c.radius};
    } else if (c.shape == "polygon" && !c.points.empty()) {
        // Starts from the first point and not from the collider's position, because the outline
        // need not contain that position.
        box = {at.x + c.points[0].x, at.y + c.points[0].y, at.x + c.points[0].x, at.y + c.points[0].y};
        for (const Engine::Vec2& p : c.points) {
            box.minX = std::min(box.minX, at.x + p.x);
            box.maxX = std::max(box.maxX, at.x + p.x);
            box.minY = std::min(box.minY, at.y + p.y);
            box.maxY = std::max(box.maxY, at.y + p.y);
        }
    } else {
        // Also reached by a polygon without points and by any shape name not tested above; size is
        // the full width and height, centred on the position.
        box = {at.x - c.size.x / 2, at.y - c.size.y / 2, at.x + c.size.x / 2, at.y + c.size.y / 2};
    }
    return box;
}

// A placed item's root in the world: where it stands and its signed scale (x < 0: mirrored).
struct Frame {
    Engine::Vec2 origin;
    Engine::Vec2 scale{1, 1};

    // A negative scale swaps the edges, so they are sorted again: with origin 2 and scale -1, the
    // range 0..1 maps to 2 and 1 and comes back as 1..2.
    Box Map(const Box& b) const {
        const float x0 = origin.x + scale.x * b.minX, x1 = origin.x + scale.x * b.maxX;
        const float y0 = origin.y + scale.y * b.minY, y1 = origin.y + scale.y * b.maxY;
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    Engine::Vec2 Point(Engine::Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
};

// One item line on its way to a record. Resolve fills the assets, the links and the guid; Place
// fills local, frame, footprint and areas. The links are indexes into the list, so the list must
// keep its order once it is built, and line points into the level description, which has to
// outlive it.
struct Resolved {
    const ItemLine* line = nullptr;
    std::shared_ptr<Game::EntityDefinition> definition;
    std::shared_ptr<Game::EntityTemplateData> shape;
    int parent = -1;  // index into the resolved list
    int depth = 0;    // 0 on the ground
    std::string instanceGuid;
    Engine::Vec2 local;  // stored position: world on the ground, area-local in an area
    Frame frame;
    Box footprint;   // world
    std::vector<Box> areas;  // world, in template order
    std::vector<int> children;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

// Composes one level. It keeps references to the description and the problem list, so both must
// outlive it; the keys depend on the description alone and can be asked for at any time.
class LevelComposer {
public:
    LevelComposer(const LevelDescription& level, std::vector<std::string>& problems) : level_(level), problems_(problems) {}

    // Fills data and meta, and returns false when Resolve or a later step adds a problem.
    bool Compose(LevelData& data, LevelMetaData& meta) {
        Header();
        const std::size_t before = problems_.size();
        std::vector<Resolved> items = Resolve(level_.items, level_.guid + "/");
        // Resolve leaves out lines it cannot use, so going on would report follow-on errors, such
        // as a hidden object whose item was dropped.
        if (problems_.size() != before) return false;
        // Snaps calls Place too but ignores the result, so the camera stays centred on the level's
        // own items.
        centre_ = Place(items);
        Check(items);
        data.entities = Records(items);
        Hidden(items, data);
        Fairies(items, data);
        Snaps(data);
        data.zoneId = zoneGuid_;
        data.filterName = level_.filter;
        data.daytime = level_.daytime;
        data.editionData.cameraPosition = EntityData::GetRoundedPosition(centre_.x, centre_.y);

        meta.guid = level_.guid;
        meta.levelName = level_.nameEn;
        meta.version = level_.version;
        // The counts and the hash are taken once Hidden, Fairies and Snaps have filled the lists;
        // a field of data set after the hash would not be covered by it.
        meta.snapsCount = static_cast<std::int32_t>(data.photoSets.size());
        meta.hiddenObjectsCount = static_cast<std::int32_t>(data.hiddenObjects.definitionsGuid.size());
        meta.hiddenFairiesCount = static_cast<std::int32_t>(data.hiddenFairies.instanceGuids.size());
        // As the level editor saves a level: the hash of the content it was saved with.
        meta.hash = Game::Scripts::Utils::HashUtil::GetHashFromText(
            Project::SavingSystem::EngineJsonSerialization::ToJson(data, false));
        return problems_.size() == before;
    }

    std::string NameKey() const { return Upper(level_.assetName); }
    // For the asset name Garden and the snap label gate this is GARDEN_GATE. The photo set's
    // description and the row in the snap table both use it, which is how a set finds its text.
    std::string SnapKey(const SnapLines& snap) const { return NameKey() + "_" + Upper(snap.label); }

private:
    void Problem(int line, const std::string& what) {
        problems_.push_back(level_.file + ":" + std::to_string(line) + ": " + what);
    }

    // Checks the level's own fields and goes on after each problem. It also looks up the zone's
    // guid, which Compose copies into data.
    void Header() {
        if (!IsPlainName(level_.assetName)) Problem(0, "the level needs a plain name (letters, digits, '_')");
        // The level's files are named after this guid and the guids of its items and snaps are
        // derived from it, so changing it changes all of those.
        if (!Engine::Guid::IsValidText(level_.guid) || level_.guid != Lower(level_.guid))
            Problem(0, "the level needs a fixed guid in lower-case GUID form");
        if (level_.list != "Main" && level_.list != "Extras") Problem(0, "the list is Main or Extras");
        if (level_.number <= 0) Problem(0, "story levels are numbered from 1");
        if (level_.unlock < 0) Problem(0, "the unlock requirement is a count of objectives");
        if (level_.daytime != "Day" && level_.daytime != "Evening" && level_.daytime != "Night")
            Problem(0, "the time of day is Day, Evening or Night");
        if (level_.nameEn.empty() || level_.nameEs.empty()) Problem(0, "the level needs a name in en and es");
        // A database that does not load gives the same message as a filter that is not in it.
        const auto filters = Game::PhotoFilters::PhotoFiltersDatabase::LoadDefault();
        if (!filters || !filters->Get(level_.filter))
            Problem(0, "there is no colour filter '" + level_.filter + "' in the photo filters database");
        const std::string zoneName = level_.zone;
        if (!Engine::Assets::Exists(Game::ZoneTag::kAssetKind, zoneName)) {
            Problem(0, "there is no zone '" + zoneName + "'");
        } else if (auto zone = Engine::Assets::Load<Game::ZoneTag>(zoneName)) {
            zoneGuid_ = zone->guid;
        }
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // Joins each line with its definition and template and links it to its parent. A label is
    // known only once its line has been read, so parents come before their children in the list
    // and no loop of parents can arise. Lines that cannot be used are reported and left out, so
    // the result may be shorter than the input.
    std::vector<Resolved> Resolve(const std::vector<ItemLine>& lines, const std::string& seed) {
        std::vector<Resolved> items;
        std::map<std::string, int> byLabel;
        for (const ItemLine& line : lines) {
            Resolved item;
            item.line = &line;
            if (byLabel.count(line.label)) Problem(line.line, "the label '" + line.label + "' is used twice");
            if (!Engine::Assets::Exists(Game::EntityDefinition::kAssetKind, line.definition)) {
                Problem(line.line, "there is no item definition '" + line.definition + "'");
                continue;
            }
            item.definition = Engine::Assets::Load<Game::EntityDefinition>(line.definition);
            std::string shapeName = item.definition ? item.definition->template_ : "";
            const std::string prefix = Game::EntityTemplateData::kResourcePrefix;
            // rfind with position 0 tests only the start of the text; the prefix is cut off
            // because assets are looked up by their bare name.
            if (shapeName.rfind(prefix, 0) == 0) shapeName = shapeName.substr(prefix.size());
            if (!Engine::Assets::Exists(Game::EntityTemplateData::kAssetKind, shapeName)) {
                Problem(line.line, "the definition '" + line.definition + "' has no item template");
                continue;
            }
            item.shape = Engine::Assets::Load<Game::EntityTemplateData>(shapeName);
            if (!item.definition || !item.shape) {
                Problem(line.line, "'" + line.definition + "' does not load");
                continue;
            }
            if (!line.parent.empty()) {
                const auto parent = byLabel.find(line.parent);
                if (parent == byLabel.end()) {
                    Problem(line.line, "the parent '" + line.parent + "' must be an item above this line");
                    continue;
                }
                // This reference is good only until the push_back below, which may move the list.
                Resolved& owner = items[static_cast<std::size_t>(parent->second)];
                // A negative area becomes a huge unsigned number and so fails this test too.
                if (static_cast<std::size_t>(line.area) >= owner.shape->placementAreas.size()) {
                    Problem(line.line, "'" + line.parent + "' has no area " + std::to_string(line.area));
                    continue;
                }
                // Reported, but the item stays in the list, since it can still be placed.
                if (item.definition->canOnlyBePlacedOnGround)
                    Problem(line.line, "'" + line.definition + "' stands only on the ground");
                item.parent = parent->second;
                item.depth = owner.depth + 1;
            }
            // The label decides the guid: moving an item keeps it, renaming gives a new one. The
            // seed of a snap also holds the snap's label, so an item labelled alike in the level
            // and in a snap gets two guids.
            item.instanceGuid = DerivedGuid(seed + line.label);
            // The size before the push_back is the index the new item will have; the label map and
            // the parent's children both rely on it.
            byLabel[line.label] = static_cast<int>(items.size());
            if (item.parent >= 0) items[static_cast<std::size_t>(item.parent)].children.push_back(static_cast<int>(items.size()));
            items.push_back(std::move(item));
        }
        return items;
    }

    // Works out each item's frame, footprint and areas in the world, parents first (a parent
    // is always an earlier line), and the floor height of items set in an area without a y.
    // Returns the centre of the items' grab outlines.
    Engine::Vec2 Place(std::vector<Resolved>& items) {
        bool any = false;
        Box all;
        for (Resolved& item : items) {
            const ItemLine& line = *item.line;
            const Engine::Vec2 shapeScale = item.shape->scale;
            // A flipped item is mirrored about its own origin, not about the middle of its
            // outline.
            item.frame.scale = {line.flip ? -shapeScale.x : shapeScale.x, shapeScale.y};
            const Box foot = LocalBox(item.shape->worldCollider);
            if (item.parent < 0) {
                // The frame is built from the rounded position, so that Check judges the numbers
                // that are stored.
                item.local = EntityData::GetRoundedPosition(line.x, line.y);
                item.frame.origin = item.local;
            } else {
                const Resolved& owner = items[static_cast<std::size_t>(item.parent)];
                const Game::EntityColliderData& area = owner.shape->placementAreas[static_cast<std::size_t>(line.area)].collider;
                const Box areaBox = LocalBox(area);
                // The area's object stands at the collider's position; positions in it are local.
                const Box inArea{areaBox.minX - area.position.x, areaBox.minY - area.position.y,
                                 areaBox.maxX - area.position.x, areaBox.maxY - area.position.y};
                // Solves for the y that puts the footprint's lower edge kFloorMargin above the
                // area's. With the area's edge at -0.5, foot.minY -0.2 and a scale of 2, y is -0.5
                // + 0.03 + 0.4 = -0.07, and the footprint starts at -0.07 - 0.4 = -0.47.
                const float y = line.hasY ? line.y : inArea.minY + kFloorMargin - foot.minY * shapeScale.y;
                item.local = EntityData::GetRoundedPosition(line.x, y);
                // The owner's frame scales and mirrors the position only; the item's outline keeps
                // its own scale and flip.
                item.frame.origin = owner.frame.Point({area.position.x + item.local.x, area.position.y + item.local.y});
            }
            item.footprint = item.frame.Map(foot);
            // Keeps the template's order, so a line's area number is an index into both lists.
            for (const auto& area : item.shape->placementAreas) item.areas.push_back(item.frame.Map(LocalBox(area.collider)));
            const Box grab = item.frame.Map(LocalBox(item.shape->grabCollider));
            // The first outline replaces the zero box, which would otherwise pull the centre
            // towards the world's origin. Without items the centre is (0, 0).
            if (!any) all = grab;
            all = {std::min(all.minX, grab.minX), std::min(all.minY, grab.minY), std::max(all.maxX, grab.maxX),
                   std::max(all.maxY, grab.maxY)};
            any = true;
        }
        return {(all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2};
    }

    // Walks up the chain of parents and ends at the ground, whose index is -1. It starts at the
    // parent, so an item is not its own descendant.
    bool IsDescendant(const std::vector<Resolved>& items, int item, int of) const {
        for (int at = items[static_cast<std::size_t>(item)].parent; at >= 0; at = items[static_cast<std::size_t>(at)].parent)
            if (at == of) return true;
        return false;
    }

    // The drop rules of the game, on outline bounds: where each item would land if it were put
    // down where it stands must be where the level says it stands.
    void Check(const std::vector<Resolved>& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Resolved& item = items[i];
            const ItemLine& line = *item.line;
            // Such an item is not tested against its own area or against others.
            if (item.shape->ignoreOtherColliders) continue;
            if (item.parent >= 0) {
                const Resolved& owner = items[static_cast<std::size_t>(item.parent)];
                if (!item.footprint.Inside(owner.areas[static_cast<std::size_t>(line.area)]))
                    Problem(line.line, "'" + line.label + "' does not fit inside its area of '" + owner.line->label + "'");
            }
            // Each pair is looked at from both sides, because the rules depend on where the tested
            // item stands. Two ground items that overlap are therefore both reported, each at its
            // own line.
            for (std::size_t j = 0; j < items.size(); ++j) {
                if (j == i) continue;
                const Resolved& other = items[j];
                const bool sameArea = item.parent >= 0 && other.parent == item.parent && other.line->area == line.area;
                // On the ground every footprint counts; in an area only those in that area.
                if ((item.parent < 0 || sameArea) && item.footprint.Overlaps(other.footprint))
                    Problem(line.line, "'" + line.label + "' stands on the footprint of '" + other.line->label + "'");
                // An area that holds the whole footprint would take the item, if it is not the
                // item's own area, and (in an area) if it belongs to an item at least as deep.
                for (std::size_t a = 0; a < other.areas.size(); ++a) {
                    // Standing in its own area is what the level asks for; the other areas of the
                    // same parent are still tested.
                    if (item.parent == static_cast<int>(j) && static_cast<int>(a) == line.area) continue;
                    // Whatever stands in the item, at any depth, cannot take the item itself.
                    if (IsDescendant(items, static_cast<int>(j), static_cast<int>(i))) continue;
                    if (item.definition->canOnlyBePlacedOnGround) continue;
                    // An item put in that area would have the depth other.depth + 1. For an item
                    // at depth 2, an area of a ground item is skipped (1 < 2), while an area of an
                    // item at depth 1 is tested (2 < 2 fails).
                    if (item.parent >= 0 && other.depth + 1 < item.depth) continue;
                    if (item.footprint.Inside(other.areas[a]))
                        Problem(line.line, "'" + line.label + "' stands inside an area of '" + other.line->label + "'");
                }
            }
        }
    }

    // Builds the record of an item with everything standing in it, by calling itself for the
    // children. This ends because children come later in the list than their parents.
    EntityData Record(const std::vector<Resolved>& items, const Resolved& item) const {
        EntityData record;
        record.definitionGuid = item.definition->id;
        record.instanceGuid = item.instanceGuid;
        if (item.parent >= 0) {
            const Resolved& owner = items[static_cast<std::size_t>(item.parent)];
            record.parentEntityInstanceGuid = owner.instanceGuid;
            // An area is named by its guid in the owner's template, which alone does not tell two
            // owners of one template apart; the parent's instance guid does.
            record.locationInstanceGuid = owner.shape->placementAreas[static_cast<std::size_t>(item.line->area)].guid;
        } else {
            record.locationInstanceGuid = kGround;
        }
        // Stored relative to the area for an item in one, so it is not the world position that
        // Check works with.
        record.position = item.local;
        record.isFlipped = item.line->flip;
        record.coinsValue = item.line->coins;
        record.ticketsValue = item.line->tickets;
        for (int child : item.children) record.children.push_back(Record(items, items[static_cast<std::size_t>(child)]));
        return record;
    }

    // Items on the ground in drawing order: the game draws items of one layer order in the
    // order they were made, so the records go from the back of the scene (higher up) to the
    // front, with flat things lying on the ground (rugs) behind everything.
    std::vector<EntityData> Records(const std::vector<Resolved>& items) const {
        // Only ground items are sorted here; the ones standing in them are nested in their
        // records, in the order of their lines.
        std::vector<const Resolved*> ground;
        for (const Resolved& item : items)
            if (item.parent < 0) ground.push_back(&item);
        // Flat items come first, then higher y before lower: y 2 is drawn before y -1. The sort is
        // stable, so items at equal height keep the order of their lines.
        std::stable_sort(ground.begin(), ground.end(), [](const Resolved* a, const Resolved* b) {
            const bool flatA = a->shape->ignoreOtherColliders, flatB = b->shape->ignoreOtherColliders;
            if (flatA != flatB) return flatA;
            return a->local.y > b->local.y;
        });
        std::vector<EntityData> records;
        for (const Resolved* item : ground) records.push_back(Record(items, *item));
        return records;
    }

    // Hidden objects are given by definition name and stored by definition id, so the search only
    // proves that the level has such an item. It covers items inside other items too, as the list
    // is flat, but not those in snaps.
    void Hidden(const std::vector<Resolved>& items, LevelData& data) {
        std::set<std::string> seen;
        for (const std::string& name : level_.hidden) {
            if (!seen.insert(name).second) Problem(0, "the hidden object '" + name + "' is listed twice");
            const auto placed = std::find_if(items.begin(), items.end(), [&](const Resolved& r) { return r.line->definition == name; });
            if (placed == items.end()) {
                Problem(0, "the hidden object '" + name + "' has no placed item to find");
                continue;
            }
            data.hiddenObjects.definitionsGuid.push_back(placed->definition->id);
        }
        if (level_.hidden.empty()) Problem(0, "a story level hides at least one object");
    }

    // Unlike a hidden object, a fairy belongs to one particular item, so it is found by label and
    // stored by instance guid.
    void Fairies(const std::vector<Resolved>& items, LevelData& data) {
        std::set<std::string> seen;
        for (const std::string& label : level_.fairies) {
            if (!seen.insert(label).second) Problem(0, "the item '" + label + "' hides two fairies");
            const auto item = std::find_if(items.begin(), items.end(), [&](const Resolved& r) { return r.line->label == label; });
            if (item == items.end()) {
                Problem(0, "no item is labelled '" + label + "' to hide a fairy");
                continue;
            }
            data.hiddenFairies.instanceGuids.push_back(item->instanceGuid);
        }
        if (level_.fairies.empty()) Problem(0, "a story level hides at least one fairy");
    }

    // Runs each snap through the same steps as the level, as a small scene of its own. Labels are
    // known only within one call of Resolve, so a snap's item cannot name an item of the level as
    // its parent.
    void Snaps(LevelData& data) {
        for (const SnapLines& snap : level_.snaps) {
            if (snap.items.empty()) Problem(snap.line, "the snap '" + snap.label + "' shows no item");
            if (snap.textEn.empty() || snap.textEs.empty())
                Problem(snap.line, "the snap '" + snap.label + "' needs a text in en and es");
            const std::string seed = level_.guid + "/snap/" + snap.label + "/";
            std::vector<Resolved> items = Resolve(snap.items, seed);
            // A shorter list means that Resolve has already reported a line; placing the rest
            // would check an incomplete scene.
            if (items.size() != snap.items.size()) continue;
            Place(items);
            Check(items);
            PhotoSetData record(Records(items));
            record.guid = DerivedGuid(level_.guid + "/snap/" + snap.label);
            record.description = SnapKey(snap);
            record.coinsValue = snap.coins;
            record.ticketsValue = snap.tickets;
            data.photoSets.push_back(std::move(record));
        }
        if (level_.snaps.empty()) Problem(0, "a story level has at least one snap");
    }

    const LevelDescription& level_;
    std::vector<std::string>& problems_;
    std::string zoneGuid_;
    Engine::Vec2 centre_;
};

// The two paths must match the ones under which Compose stores the .level and .lmeta files,
// because this asset leads the game to them.
std::string StoryLevelAsset(const LevelDescription& level, const std::string& nameKey) {
    Engine::Json::Writer out(true);
    out.BeginObject();
    out.Member("number", level.number);
    out.Member("levelDataAsset", std::string(kLevelsFolder) + "/" + level.guid + ".level");
    out.Member("metaDataAsset", std::string(kLevelsFolder) + "/" + level.guid + ".lmeta");
    out.Member("requireAmountOfObjectivesToUnlock", level.unlock);
    out.Member("levelNameKey", nameKey);
    // 1 stands for the Extras list and 0 for every other.
    out.Member("levelType", level.list == "Extras" ? 1 : 0);
    out.EndObject();
    return out.Take();
}

// Keeps the order it is given, which Compose has sorted by number. The names are those of the
// assets made by StoryLevelAsset.
std::string LevelList(const std::vector<const LevelDescription*>& levels) {
    Engine::Json::Writer out(true);
    out.BeginObject();
    out.Key("levels");
    out.BeginArray();
    for (const LevelDescription* level : levels) out.String(level->assetName);
    out.EndArray();
    out.EndObject();
    return out.Take();
}

// The tables have no quoting: a tab would start a new column and a line break a new row.
bool IsTableText(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

}  // namespace

// Depends on the seed alone, so the same seed gives the same guid in every run.
std::string DerivedGuid(const std::string& seed) {
    // Two FNV-1a passes with different offsets give 128 bits; shaped as a version-4 GUID like
    // the ones the game makes.
    auto fnv = [&](std::uint64_t hash) {
        for (unsigned char c : seed) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
        // A final mix so that seeds differing in their last letters differ everywhere.
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return hash;
    };
    const std::uint64_t high = fnv(0xcbf29ce484222325ull);
    // The other start value with its two halves swapped, so that the passes over the same seed
    // give different numbers.
    const std::uint64_t low = fnv(0x84222325cbf29ce4ull);
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        // Takes the highest byte first by shifting, from 56 down to 0, so the text does not depend
        // on the machine's byte order.
        bytes[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    // Sets the version digit to 4 and, below, the two variant bits to 10: a byte 0xa7 becomes 0x47
    // and 0xff becomes 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        // Dashes after 4, 6, 8 and 10 bytes give the usual groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// The folders of the level files, the story level assets and the level lists; the tables that
// Compose puts under texts are not included.
std::vector<std::string> OwnedFolders() {
    return {kLevelsFolder, std::string("data/") + kStoryLevelKind, std::string("data/") + kLevelListKind};
}

// The result can hold files and problems at once: a level that fails to compose is left out, while
// the others, the two lists and the two tables are still made.
Composition Compose(const std::vector<LevelDescription>& levels) {
    Composition result;
    std::set<std::string> guids, names;
    std::map<std::pair<std::string, int>, std::string> numbers;
    std::vector<const LevelDescription*> main, extras;
    std::string nameTable = "Term\ten\tes\n";
    std::string snapTable = "Term\ten\tes\n";

    std::vector<const LevelDescription*> ordered;
    for (const LevelDescription& level : levels) ordered.push_back(&level);
    // false sorts before true, so the order is Main 1, Main 2, Extras 1. This order carries over
    // to the files, the lists and the table rows.
    std::stable_sort(ordered.begin(), ordered.end(), [](const LevelDescription* a, const LevelDescription* b) {
        return std::pair(a->list != "Main", a->number) < std::pair(b->list != "Main", b->number);
    });

    for (const LevelDescription* level : ordered) {
        auto problem = [&](const std::string& what) { result.problems.push_back(level->file + ": " + what); };
        if (!guids.insert(level->guid).second) problem("the guid " + level->guid + " belongs to another level too");
        if (!names.insert(level->assetName).second) problem("the name " + level->assetName + " belongs to another level too");
        // On a clash emplace keeps the first entry and returns it, so the message can name the
        // level that already has the number.
        const auto [slot, fresh] = numbers.emplace(std::pair(level->list, level->number), level->assetName);
        if (!fresh) problem(level->list + " level " + std::to_string(level->number) + " is also " + slot->second);

        LevelData data;
        LevelMetaData meta;
        // The composer adds to the same problem list, so the messages stay grouped by level.
        LevelComposer composer(*level, result.problems);
        // Skips the files, the list entry and the table rows together, so that no list names a
        // level without files.
        if (!composer.Compose(data, meta)) continue;
        const std::string key = composer.NameKey();
        const std::string base = std::string(kLevelsFolder) + "/" + level->guid;
        result.files.push_back({base + ".level", Project::SavingSystem::EngineJsonSerialization::ToJson(data, true)});
        result.files.push_back({base + ".lmeta", Project::SavingSystem::EngineJsonSerialization::ToJson(meta, true)});
        result.files.push_back({std::string("data/") + kStoryLevelKind + "/" + level->assetName + ".json",
                                StoryLevelAsset(*level, key)});
        (level->list == "Main" ? main : extras).push_back(level);

        if (!IsTableText(level->nameEn) || !IsTableText(level->nameEs)) problem("a name holds a tab or a line break");
        // The asset stores the key without the Level_Name/ prefix that the row has here.
        nameTable += "Level_Name/" + key + "\t" + level->nameEn + "\t" + level->nameEs + "\n";
        for (const SnapLines& snap : level->snaps) {
            if (!IsTableText(snap.textEn) || !IsTableText(snap.textEs)) problem("a snap text holds a tab or a line break");
            snapTable += "Snaps/" + composer.SnapKey(snap) + "\t" + snap.textEn + "\t" + snap.textEs + "\n";
        }
    }
    // Both lists are written even when they are empty.
    result.files.push_back({std::string("data/") + kLevelListKind + "/Main.json", LevelList(main)});
    result.files.push_back({std::string("data/") + kLevelListKind + "/Extras.json", LevelList(extras)});
    result.files.push_back({"texts/Level_Name.tsv", nameTable});
    result.files.push_back({"texts/Snaps.tsv", snapTable});
    return result;
}

}  // namespace Story
