/*
 * Turns JSON text into level and metadata records, testing the text size before the parser runs
 * and the nesting after it, since depth can only be measured on the parsed tree. Both readers log
 * the reason for a failure and return an empty optional, so callers need a single test.
 */
#include "level/records/LevelTextReader.h"

#include <string>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Log.h"

namespace Project::SavingSystem {

namespace {

// A given source is quoted in the log; an empty one becomes the plain words level text, so the
// message still reads as a sentence.
std::string Named(std::string_view source) {
    return source.empty() ? std::string("level text") : "'" + std::string(source) + "'";
}

bool SizeAllowed(std::string_view text, std::string_view source, const char* what) {
    // The limit is inclusive: 4u << 20 is 4,194,304 bytes, and a text of exactly that size passes.
    if (text.size() <= LevelTextReader::kMaxTextBytes) return true;
    Engine::Log::Error(std::string(what) + " " + Named(source) + " refused: " + std::to_string(text.size()) +
                       " bytes is more than the " + std::to_string(LevelTextReader::kMaxTextBytes) +
                       " bytes a level text may have");
    return false;
}

// Depth below (and including) these records; gives up once past the cap, so a hostile tree
// costs no more than the cap to measure.
int DepthOf(const std::vector<EntityData>& entities, int depthAbove) {
    if (entities.empty()) return depthAbove;
    const int here = depthAbove + 1;
    // Returning 17 here is enough for a "greater than 16" test and also bounds the recursion, as
    // the children of records at depth 17 are not visited. An item with one child gives 1 for the
    // item, then 2 for the child.
    if (here > LevelTextReader::kMaxItemDepth) return here;
    int deepest = here;
    for (const EntityData& e : entities) {
        const int d = DepthOf(e.children, here);
        if (d > deepest) deepest = d;
        if (deepest > LevelTextReader::kMaxItemDepth) break;
    }
    return deepest;
}

}  // namespace

int LevelTextReader::ItemDepth(const std::vector<EntityData>& entities) { return DepthOf(entities, 0); }

int LevelTextReader::ItemCount(const LevelData& level) {
    // Summed in a wider type and clamped, so a total beyond the int range is reported as
    // 2,147,483,647 instead of a negative number that would slip under the item limit.
    long long count = 0;
    for (const EntityData& e : level.entities) count += EntityData::RecursiveCount(e);
    return count > 0x7fffffff ? 0x7fffffff : static_cast<int>(count);
}

std::optional<LevelData> LevelTextReader::ReadLevelData(std::string_view text, std::string_view source) {
    if (!SizeAllowed(text, source, "Level")) return std::nullopt;
    std::optional<LevelData> level = EngineJsonSerialization::FromJson<LevelData>(text, source);
    if (!level) {
        Engine::Log::Error("Level " + Named(source) + " is not a level record");
        return std::nullopt;
    }
    bool tooDeep = ItemDepth(level->entities) > kMaxItemDepth;
    // Each snap carries its own item tree, which the check of the level's placed items does not
    // reach.
    for (const PhotoSetData& snap : level->photoSets) tooDeep = tooDeep || ItemDepth(snap.entities) > kMaxItemDepth;
    if (tooDeep) {
        Engine::Log::Error("Level " + Named(source) + " refused: items stand more than " +
                           std::to_string(kMaxItemDepth) + " deep on one another");
        return std::nullopt;
    }
    const int items = ItemCount(*level);
    if (items > kItemLimit) {
        Engine::Log::Warning("Level " + Named(source) + " holds " + std::to_string(items) + " items; only " +
                             std::to_string(kItemLimit) + " are placed");
    }
    return level;
}

std::optional<LevelMetaData> LevelTextReader::ReadLevelMetaData(std::string_view text, std::string_view source) {
    if (!SizeAllowed(text, source, "Level metadata")) return std::nullopt;
    std::optional<LevelMetaData> meta = EngineJsonSerialization::FromJson<LevelMetaData>(text, source);
    if (!meta) Engine::Log::Error("Level metadata " + Named(source) + " is not a metadata record");
    return meta;
}

}  // namespace Project::SavingSystem
