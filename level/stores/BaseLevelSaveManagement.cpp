/*
 * Stores levels in one folder, each as a metadata file and a content file named after its guid,
 * sometimes with a picture beside them. A list of the metadata is cached: the first operation that
 * needs it calls Load, and Save, Delete and Rename then change files and list together and raise
 * an event. Guids turn into file names, so they are checked before a path is built. Load lists a
 * level only when its metadata and content can both be read, and the order of file operations in
 * the other methods relies on that.
 */
#include "level/stores/BaseLevelSaveManagement.h"

#include <algorithm>

#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/SaveCore.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "level/records/HashUtil.h"
#include "level/records/LevelTextReader.h"

namespace Game::LevelEditor {

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::LevelTextReader;
using Project::SavingSystem::SaveCore;

namespace {

constexpr std::size_t kMaxCatalogueIdLength = 64;

}  // namespace

// Accepts guid text or a catalogue id of 1 to 64 letters, digits, hyphens and underscores. The
// second form excludes dots and slashes, so such an id stays a single file name inside the folder:
// "level_01" passes that test, "../level" and "a.b" do not.
bool BaseLevelSaveManagement::IsLevelId(std::string_view guid) {
    if (Engine::Guid::IsValidText(guid)) return true;
    if (guid.empty() || guid.size() > kMaxCatalogueIdLength) return false;
    return std::all_of(guid.begin(), guid.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

bool BaseLevelSaveManagement::CheckId(const std::string& guid, std::string_view operation) const {
    if (IsLevelId(guid)) return true;
    // The rejected text may be of any length or content, so it is cut to 80 characters, and null
    // characters are replaced because they could end the log line early.
    std::string shown = guid.substr(0, 80);
    std::replace(shown.begin(), shown.end(), '\0', '?');
    Engine::Log::Error(std::string(operation) + " refused in '" + FolderName() + "': '" + shown +
                       "' is not a level id");
    return false;
}

// Covers the level content only. Rename moves the content file without rewriting it, so the stored
// hash remains valid under the new guid.
std::string BaseLevelSaveManagement::ComputeHash(const LevelData& levelData) {
    return Scripts::Utils::HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(levelData, false));
}

std::string BaseLevelSaveManagement::MetaFilePath(const std::string& guid) const {
    return FolderName() + "/" + guid + "." + metaDataExtension;
}
std::string BaseLevelSaveManagement::SaveFilePath(const std::string& guid) const {
    return FolderName() + "/" + guid + "." + saveDataExtension;
}
// The extension is passed with its dot, unlike the metadata and save extensions, which get theirs
// added above.
std::string BaseLevelSaveManagement::PicturePath(const std::string& guid, std::string_view extension) const {
    return FolderName() + "/" + guid + std::string(extension);
}

void BaseLevelSaveManagement::Awake() { SaveCore::PrepareFolder(FolderName()); }

BaseLevelSaveManagement::MetaDataList& BaseLevelSaveManagement::Cache() {
    // Load fills the optional even when the folder is empty, so the dereference below always has a
    // list, and an empty folder is not read again on every call.
    if (!loadedLevelMetaData) Load();
    return *loadedLevelMetaData;
}

void BaseLevelSaveManagement::ValidateExistingLevelCache() {
    if (!loadedLevelMetaData) Load();
}

int BaseLevelSaveManagement::AmountOfLevels() const {
    // A const method cannot load the list, so call ValidateExistingLevelCache or another loading
    // method first; until then the answer is 0 and an error is logged.
    if (!loadedLevelMetaData) {
        Engine::Log::Error("The level list of '" + FolderName() + "' was asked for its size before it was loaded");
        return 0;
    }
    return static_cast<int>(loadedLevelMetaData->size());
}

// Null means either that no text could be read or that it did not parse; callers cannot tell the
// two apart.
std::shared_ptr<BaseLevelSaveManagement::LevelData> BaseLevelSaveManagement::ReadLevelFile(const std::string& path) {
    const std::optional<std::string> text = SaveCore::ReadTextAtMost(path, LevelTextReader::kMaxTextBytes);
    if (!text) return nullptr;
    std::optional<LevelData> level = LevelTextReader::ReadLevelData(*text, path);
    return level ? std::make_shared<LevelData>(std::move(*level)) : nullptr;
}

BaseLevelSaveManagement::MetaDataList BaseLevelSaveManagement::Load() {
    // Starts a new list of newly created records. Save and Delete match records by pointer, so
    // after a reload callers should fetch their records again.
    loadedLevelMetaData.emplace();
    MetaDataList result;
    for (const std::string& name : SaveCore::EnumerateFilesInDirectory(FolderName())) {
        if (name.find("." + metaDataExtension) == std::string::npos) continue;
        const std::string path = FolderName() + "/" + name;
        std::shared_ptr<LevelMetaData> meta;
        if (const std::optional<std::string> text = SaveCore::ReadTextAtMost(path, LevelTextReader::kMaxTextBytes)) {
            if (std::optional<LevelMetaData> read = LevelTextReader::ReadLevelMetaData(*text, path))
                meta = std::make_shared<LevelMetaData>(std::move(*read));
        }
        if (!meta) {
            Engine::Log::Error("Level list of '" + FolderName() + "': skipped '" + name + "', it cannot be read");
            continue;
        }
        // The guid inside the file, not the file's name, leads to the content file, so it is
        // checked before a path is made from it.
        if (!IsLevelId(meta->guid)) {
            Engine::Log::Error("Level list of '" + FolderName() + "': skipped '" + name +
                               "', its guid is not a level id");
            continue;
        }
        // The content is read and parsed in full just to prove that it is usable, then dropped, so
        // loading the list costs a read of each listed level.
        if (!ReadLevelFile(SaveFilePath(meta->guid))) {
            Engine::Log::Error("Level list of '" + FolderName() + "': skipped '" + name + "', its level file '" +
                               SaveFilePath(meta->guid) + "' is missing or unreadable");
            continue;
        }
        // The returned list and the cache are separate lists sharing the same records: editing a
        // record shows in both, adding or removing an entry does not.
        result.push_back(meta);
        loadedLevelMetaData->push_back(std::move(meta));
    }
    return result;
}

// Reads the disk, not the cache, so the result is a separate object and changing it leaves the
// cached record alone.
std::shared_ptr<BaseLevelSaveManagement::LevelMetaData> BaseLevelSaveManagement::LoadMetaFile(
    const std::string& guid) {
    if (!CheckId(guid, "Reading level metadata")) return nullptr;
    const std::string path = MetaFilePath(guid);
    const std::optional<std::string> text = SaveCore::ReadTextAtMost(path, LevelTextReader::kMaxTextBytes);
    if (!text) return nullptr;
    std::optional<LevelMetaData> meta = LevelTextReader::ReadLevelMetaData(*text, path);
    return meta ? std::make_shared<LevelMetaData>(std::move(*meta)) : nullptr;
}

std::shared_ptr<BaseLevelSaveManagement::LevelData> BaseLevelSaveManagement::LoadSaveFile(const std::string& guid) {
    if (!CheckId(guid, "Reading a level")) return nullptr;
    return ReadLevelFile(SaveFilePath(guid));
}

// Parses text that has no file behind it; the result is not added to the cache.
std::shared_ptr<BaseLevelSaveManagement::LevelMetaData> BaseLevelSaveManagement::SerializeLevelMetaDataFromText(
    std::string_view text) {
    std::optional<LevelMetaData> meta = LevelTextReader::ReadLevelMetaData(text);
    return meta ? std::make_shared<LevelMetaData>(std::move(*meta)) : nullptr;
}

std::shared_ptr<BaseLevelSaveManagement::LevelData> BaseLevelSaveManagement::SerializeLevelDataFromText(
    std::string_view text) {
    std::optional<LevelData> level = LevelTextReader::ReadLevelData(text);
    return level ? std::make_shared<LevelData>(std::move(*level)) : nullptr;
}

bool BaseLevelSaveManagement::Save(const std::shared_ptr<LevelMetaData>& levelMetaData, const LevelData& levelData,
                                   bool computeHash) {
    if (!levelMetaData) {
        Engine::Log::Error("Saving a level in '" + FolderName() + "' refused: no metadata was given");
        return false;
    }
    const std::string guid = levelMetaData->guid;
    if (!CheckId(guid, "Saving a level")) return false;
    // Listed before the files change, so that a first save does not find its own new file
    // and cache the level twice.
    MetaDataList& cache = Cache();
    // Has to happen before the metadata is written, or the file would carry the previous hash.
    // Without computeHash the hash already in the record is kept.
    if (computeHash) levelMetaData->hash = ComputeHash(levelData);
    // The metadata goes last: a listing shows a level only once the content it points at is
    // whole on disk.
    if (!SaveCore::Write(levelData, SaveFilePath(guid))) {
        Engine::Log::Error("Saving level '" + guid + "' failed: its level file could not be written");
        return false;
    }
    // When this write fails the new content is already on disk, but the list is left unchanged and
    // no event is raised.
    if (!SaveCore::Write(*levelMetaData, MetaFilePath(guid))) {
        Engine::Log::Error("Saving level '" + guid + "' failed: its metadata file could not be written");
        return false;
    }
    // Compares pointers, so saving a listed record again does not add it twice.
    if (std::find(cache.begin(), cache.end(), levelMetaData) == cache.end()) cache.push_back(levelMetaData);
    onLevelSaved.Invoke();
    return true;
}

void BaseLevelSaveManagement::Delete(const std::shared_ptr<LevelMetaData>& levelMetaData) {
    if (!levelMetaData) return;
    MetaDataList& cache = Cache();
    // The entry leaves the list before the id is checked, so a record with an unusable guid can
    // still be removed; its files are then left alone, and the event is raised all the same.
    cache.erase(std::remove(cache.begin(), cache.end(), levelMetaData), cache.end());
    const std::string guid = levelMetaData->guid;
    if (CheckId(guid, "Deleting a level")) {
        const std::string jpg = PicturePath(guid, ".jpg");
        const std::string picture = SaveCore::FileExists(jpg) ? jpg : PicturePath(guid, ".png");
        // Metadata first: a content file left alone is never listed.
        for (const std::string& path : {MetaFilePath(guid), SaveFilePath(guid), picture})
            if (SaveCore::FileExists(path)) SaveCore::Delete(path);
    }
    onLevelDeleted.Invoke();
}

bool BaseLevelSaveManagement::Rename(const std::string& guid, const std::string& newGuid) {
    if (!CheckId(guid, "Renaming a level") || !CheckId(newGuid, "Renaming a level")) return false;
    const std::shared_ptr<LevelMetaData> record = GetLevelWithGuid(guid);
    if (!record) {
        Engine::Log::Error("Renaming level '" + guid + "' refused: '" + FolderName() + "' holds no such level");
        return false;
    }
    // Renaming to the same guid succeeds without touching files or raising the event, but only
    // once the level is known to exist.
    if (newGuid == guid) return true;
    const std::string oldMeta = MetaFilePath(guid), newMeta = MetaFilePath(newGuid);
    const std::string oldLevel = SaveFilePath(guid), newLevel = SaveFilePath(newGuid);
    const std::string oldJpg = PicturePath(guid, ".jpg"), newJpg = PicturePath(newGuid, ".jpg");
    // Files are checked as well as the list, because a leftover file that Load skipped would
    // otherwise be in the way of the move.
    if (DoesLevelWithGuidExists(newGuid) || SaveCore::FileExists(newMeta) || SaveCore::FileExists(newLevel) ||
        SaveCore::FileExists(newJpg)) {
        Engine::Log::Error("Renaming level '" + guid + "' refused: '" + newGuid + "' is taken");
        return false;
    }

    // The order keeps exactly one listable metadata file at every step: the new one is
    // written before the content moves, the old one removed after.
    const bool movedJpg = SaveCore::FileExists(oldJpg);
    const bool movedLevel = SaveCore::FileExists(oldLevel);
    // The flags say which steps are already done; the picture needs none, since it moves before
    // any call to undo. If moving the content fails, undo(false, true) deletes the new metadata,
    // moves the picture back and leaves the content where it is.
    const auto undo = [&](bool level, bool meta) {
        if (level && movedLevel) SaveCore::Rename(newLevel, oldLevel);
        if (meta) SaveCore::Delete(newMeta);
        if (movedJpg) SaveCore::Rename(newJpg, oldJpg);
        Engine::Log::Error("Renaming level '" + guid + "' to '" + newGuid + "' failed; its files keep the old name");
    };
    if (movedJpg && !SaveCore::Rename(oldJpg, newJpg)) {
        Engine::Log::Error("Renaming level '" + guid + "' failed: its picture could not be moved");
        return false;
    }
    // The new guid goes into a copy, so the cached record keeps the old one until all file steps
    // have succeeded.
    LevelMetaData renamed = *record;
    renamed.guid = newGuid;
    if (!SaveCore::Write(renamed, newMeta)) {
        undo(false, false);
        return false;
    }
    // This move switches the listable level. Before it the new metadata has no content and Load
    // would skip it; after it the same holds for the old metadata.
    if (movedLevel && !SaveCore::Rename(oldLevel, newLevel)) {
        undo(false, true);
        return false;
    }
    if (!SaveCore::Delete(oldMeta)) {
        undo(true, true);
        return false;
    }
    // The shared record is changed in place, so everyone holding it sees the new guid and the list
    // needs no update.
    record->guid = newGuid;
    onLevelSaved.Invoke();
    return true;
}

// Gives an empty string for an unusable id. Otherwise a path always comes back, the .png one when
// no .jpg exists, without a check that the .png is there.
std::string BaseLevelSaveManagement::GetScreenShotFullPath(const std::string& guid) {
    if (!CheckId(guid, "Finding a level picture")) return {};
    const std::string jpg = PicturePath(guid, ".jpg");
    return SaveCore::GetAsPlatformPath(SaveCore::FileExists(jpg) ? jpg : PicturePath(guid, ".png"));
}

// Returns the cached record itself, loading the list if needed; changes made to it reach the disk
// only through Save.
std::shared_ptr<BaseLevelSaveManagement::LevelMetaData> BaseLevelSaveManagement::GetLevelWithGuid(
    const std::string& guid) {
    for (const auto& meta : Cache())
        if (meta && meta->guid == guid) return meta;
    return nullptr;
}

// Nothing here keeps names unique, so with two levels of the same name the earlier one in the list
// is returned.
std::shared_ptr<BaseLevelSaveManagement::LevelMetaData> BaseLevelSaveManagement::GetLevelWithName(
    const std::string& levelName) {
    for (const auto& meta : Cache())
        if (meta && meta->levelName == levelName) return meta;
    return nullptr;
}

}  // namespace Game::LevelEditor
