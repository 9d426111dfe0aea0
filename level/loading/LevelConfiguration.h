#pragma once
// The level a menu asks the next level scene to show: a story level, a stored level by its
// metadata (own or downloaded), an online level held in memory, or the zone of a new empty
// level. Storing one of the first three clears the others and the zone; the level scene's
// loader takes the first one present and clears the lot. A service below the global object.
#include <memory>
#include <optional>

#include "engine/data/Assets.h"
#include "engine/object/Component.h"
#include "foundation/utils/IService.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"
#include "world/zones/ZoneTag.h"

namespace Game::LevelEditor {

class LevelConfiguration : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    const std::shared_ptr<DesignedLevelMetaData>& DesignedLevel() const { return designedLevelMetaData; }
    const std::optional<LevelMetaData>& GetLevelMetaData() const { return levelMetaData; }
    const std::shared_ptr<const LevelData>& OnlineLevelData() const { return onlineLevelData; }
    const Engine::AssetRef<ZoneTag>& DefaultZone() const { return defaultZone; }
    // Read together with the stored metadata only: whether it is in the downloaded-levels store.
    bool IsDownloadedLevel() const { return isDownloadedLevel; }

    void SetDesignLevel(std::shared_ptr<DesignedLevelMetaData> newData);
    void SetLevelMetaData(LevelMetaData newData, bool downloadedLevel);
    void SetOnlineLevel(std::shared_ptr<const LevelData> levelData);
    // Stores the zone only; nothing else is cleared.
    void SetDefaultZone(Engine::AssetRef<ZoneTag> zoneTag) { defaultZone = std::move(zoneTag); }
    // Empties every choice; the downloaded flag keeps its value (only read with a metadata).
    void Clear();

    bool HasValidDesignedLevelData() const { return static_cast<bool>(designedLevelMetaData); }
    bool HasValidMetaData() const { return levelMetaData.has_value(); }
    bool HasValidOnlineData() const { return static_cast<bool>(onlineLevelData); }
    bool HasDefaultZone() const { return !defaultZone.Empty(); }

private:
    std::shared_ptr<DesignedLevelMetaData> designedLevelMetaData;
    std::optional<LevelMetaData> levelMetaData;
    std::shared_ptr<const LevelData> onlineLevelData;
    Engine::AssetRef<ZoneTag> defaultZone;
    bool isDownloadedLevel = false;
};

}  // namespace Game::LevelEditor
