#pragma once
// A folder of stored levels below the persistent data folder, three files a level, all named
// by the level's guid: "<guid>.lmeta" (metadata), "<guid>.level" (content) and the picture,
// "<guid>.jpg" (or ".png"). The store keeps a cache of the metadata, loaded by the first
// listing, and tells listeners when a level was saved, renamed or deleted.
//
// Stored levels may come from other players, so:
// - a guid that is not a level id (a GUID, or a catalogue id of letters, digits, "-" and "_")
//   never becomes a file name; the operation is refused with a logged error;
// - a save writes the content first and the metadata that points at it second, each file
//   replaced whole, so an interrupted save leaves the previous pair or a readable new one;
// - a listing skips, with a logged error, metadata that does not parse or whose level is
//   missing or unreadable, and lists the rest;
// - a rename moves every file of the level or none.
//
// Records handed out are the cached objects themselves: changing one changes the cache.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/object/Component.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"

namespace Game::LevelEditor {

class BaseLevelSaveManagement : public Engine::Component {
public:
    using LevelData = Project::SavingSystem::LevelData;
    using LevelMetaData = Project::SavingSystem::LevelMetaData;
    using MetaDataList = std::vector<std::shared_ptr<LevelMetaData>>;

    static inline const std::string saveDataExtension = "level";
    static inline const std::string metaDataExtension = "lmeta";

    // Absent until the first listing.
    std::optional<MetaDataList> loadedLevelMetaData;
    Engine::Event<> onLevelSaved;    // after Save and Rename
    Engine::Event<> onLevelDeleted;  // after Delete

    // Relative to the persistent data folder.
    virtual std::string FolderName() const = 0;
    std::string FolderPath() const { return FolderName(); }

    // Creates the folder when missing.
    void Awake() override;

    // Entries in the cache (0 before the first listing, with a logged error).
    int AmountOfLevels() const;
    // Rebuilds the cache from the folder; returns a new list of the same records.
    MetaDataList Load();
    void ValidateExistingLevelCache();

    // Null when the file is missing, unreadable or the guid is not a level id. The cache is not
    // touched.
    std::shared_ptr<LevelMetaData> LoadMetaFile(const std::string& guid);
    std::shared_ptr<LevelData> LoadSaveFile(const std::string& guid);
    // Parse a text (no file access); null when it is not a record of that kind.
    static std::shared_ptr<LevelMetaData> SerializeLevelMetaDataFromText(std::string_view text);
    static std::shared_ptr<LevelData> SerializeLevelDataFromText(std::string_view text);

    // Writes both files (content, then metadata), sets the hash first when asked, adds the
    // record to the cache unless that very record is there, raises onLevelSaved. False, with
    // the cache and the event untouched, when either file could not be written.
    bool Save(const std::shared_ptr<LevelMetaData>& levelMetaData, const LevelData& levelData, bool computeHash);
    // Removes the record from the cache and the level's files; raises onLevelDeleted.
    void Delete(const std::shared_ptr<LevelMetaData>& levelMetaData);
    // Gives a stored level a new guid: its metadata, content and ".jpg" picture move along (a
    // ".png" picture keeps its name). False, with nothing changed, when the level is not in
    // the cache, either guid is not a level id, the new guid is taken, or a move failed.
    bool Rename(const std::string& guid, const std::string& newGuid);

    // Full path of the ".jpg" picture if it exists, else of the ".png" one; "" for a bad id.
    std::string GetScreenShotFullPath(const std::string& guid);

    std::shared_ptr<LevelMetaData> GetLevelWithGuid(const std::string& guid);
    bool DoesLevelWithGuidExists(const std::string& guid) { return GetLevelWithGuid(guid) != nullptr; }
    std::shared_ptr<LevelMetaData> GetLevelWithName(const std::string& levelName);
    bool DoesLevelWithNameExists(const std::string& levelName) { return GetLevelWithName(levelName) != nullptr; }

    // A GUID, or a catalogue item id: 1 to 64 ASCII letters, digits, "-" and "_".
    static bool IsLevelId(std::string_view guid);
    // The content hash of a level: the hash of its compact text.
    static std::string ComputeHash(const LevelData& levelData);

    // Relative paths of a level's files.
    std::string MetaFilePath(const std::string& guid) const;
    std::string SaveFilePath(const std::string& guid) const;
    std::string PicturePath(const std::string& guid, std::string_view extension) const;

private:
    bool CheckId(const std::string& guid, std::string_view operation) const;
    MetaDataList& Cache();
    std::shared_ptr<LevelData> ReadLevelFile(const std::string& path);
};

}  // namespace Game::LevelEditor
