// The level stores on a real data folder: listing, saving, reading, deleting and renaming,
// hostile ids and files, and writes or moves that fail half way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/saving/CommonPlatformIO.h"
#include "core/saving/DataFolderFixture.h"
#include "core/saving/EngineJsonSerialization.h"
#include "engine/object/GameObject.h"
#include "level/records/CompressTest.h"
#include "level/records/HashUtil.h"
#include "level/records/LevelTextReader.h"
#include "level/stores/LevelSaveManagement.h"
#include "level/stores/PlayFabLevelSaveManagement.h"

namespace {

using Game::LevelEditor::BaseLevelSaveManagement;
using Game::LevelEditor::LevelSaveManagement;
using Game::PlayFab::PlayFabLevelSaveManagement;
using Project::SavingSystem::CommonPlatformIO;
using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::SaveCore;

constexpr const char* kGuidA = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
constexpr const char* kGuidB = "1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e";
// Unlike the two guids this id is sixteen upper-case characters without dashes. In byte order
// digits come before capitals, so the sorted lists expected below run kGuidA, kGuidB,
// kCatalogueId.
constexpr const char* kCatalogueId = "A1B2C3D4E5F60718";

// The common back end with faults on chosen operations: a write, move or delete whose target
// path ends with the given text fails (a crash stops every later write as well).
class FailingPlatformIO : public CommonPlatformIO {
public:
    // Each is matched against the end of a path, so it can be an extension for any level or a guid
    // with its extension for one file. Left empty, it makes nothing fail.
    std::string failWriteOf, failRenameTo, failDeleteOf;
    bool crashOnFailure = false;

    bool WriteText(const std::string& text, const std::string& path) override {
        // Reads are not overridden, so the store can still look at its files after a fault.
        if (dead_ || Matches(failWriteOf, path)) return Fail();
        return CommonPlatformIO::WriteText(text, path);
    }
    bool Rename(const std::string& path, const std::string& newPath) override {
        // Matched on the new path, not the old one, so moving a file back to a name with the same
        // ending fails as well.
        if (dead_ || Matches(failRenameTo, newPath)) return Fail();
        return CommonPlatformIO::Rename(path, newPath);
    }
    bool Delete(const std::string& path) override {
        if (dead_ || Matches(failDeleteOf, path)) return Fail();
        return CommonPlatformIO::Delete(path);
    }

private:
    static bool Matches(const std::string& suffix, const std::string& path) {
        // Every string ends with the empty string, so without the first test an unset fault would
        // fail every operation.
        return !suffix.empty() && path.ends_with(suffix);
    }
    // Without crashOnFailure only matching calls fail, and the store can still undo its earlier
    // steps. With it, the first fault sets dead_ for good, and each later write, move or delete
    // fails too, so nothing can be tidied up.
    bool Fail() {
        dead_ = dead_ || crashOnFailure;
        return false;
    }
    bool dead_ = false;
};

// The same zone gives the same content each time, so tests can build the level again and compare
// its JSON instead of keeping a copy.
LevelData SomeLevel(const std::string& zone) {
    LevelData level;
    level.zoneId = zone;
    EntityData item;
    item.definitionGuid = "def-chair";
    item.instanceGuid = "i-1";
    item.locationInstanceGuid = "DefaultGroundLocation";
    item.position = EntityData::GetRoundedPosition(0.03125f, 1);
    level.entities.push_back(item);
    level.hiddenObjects.definitionsGuid = {"def-chair"};
    return level;
}

// The hash is left for Save to fill in. Two calls with one guid give two separate records, which
// the cache tells apart.
std::shared_ptr<LevelMetaData> Meta(const std::string& guid, const std::string& name) {
    auto meta = std::make_shared<LevelMetaData>();
    meta->guid = guid;
    meta->levelName = name;
    return meta;
}

// The log, the root and the file helpers come from DataFolderFixture; the paths given to those
// helpers are relative to the data folder.
class LevelStoreTest : public DataFolderFixture {
protected:
    template <class Store = LevelSaveManagement>
    Store* MakeStore() {
        // Each call makes a new component with its own cache, so a second store can play the next
        // run of the game. The game object owns it; callers only borrow the pointer.
        return Engine::GameObject::Create("Store")->AddComponent<Store>();
    }
    // Saves a level with its picture.
    void Stored(BaseLevelSaveManagement& store, const std::string& guid, const std::string& name,
                const char* picture = ".jpg") {
        // A failed ASSERT leaves this helper only, and the calling test goes on. The zone follows
        // the name: "Barn" is stored with "zone-Barn".
        ASSERT_TRUE(store.Save(Meta(guid, name), SomeLevel("zone-" + name), true));
        // Written straight into the folder because Save produces only the content and the
        // metadata. A null picture leaves the level without one.
        if (picture) WriteFile(store.FolderName() + "/" + guid + picture, "picture");
    }
    std::vector<std::string> Guids(const BaseLevelSaveManagement::MetaDataList& list) {
        std::vector<std::string> out;
        for (const auto& m : list) out.push_back(m->guid);
        // Sorted so that the checks do not depend on the order in which the folder is listed.
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(LevelStoreTest, EachStoreMakesItsFolderAndStartsEmpty) {
    auto* own = MakeStore<LevelSaveManagement>();
    auto* downloaded = MakeStore<PlayFabLevelSaveManagement>();
    EXPECT_EQ(own->FolderPath(), "levels");
    EXPECT_EQ(downloaded->FolderPath(), "downloaded_levels");
    EXPECT_TRUE(std::filesystem::is_directory(Full("levels")));
    EXPECT_TRUE(std::filesystem::is_directory(Full("downloaded_levels")));
    // A null cache means "not listed yet", which differs from the empty list that Load leaves
    // behind for an empty folder.
    EXPECT_FALSE(own->loadedLevelMetaData) << "no listing before it is asked for";
    EXPECT_TRUE(own->Load().empty());
    EXPECT_EQ(own->AmountOfLevels(), 0);
}

TEST_F(LevelStoreTest, SaveWritesBothFilesInFileFormAndCachesTheRecordOnce) {
    auto* store = MakeStore();
    int saved = 0;
    auto subscription = store->onLevelSaved.Subscribe([&] { ++saved; });
    const LevelData level = SomeLevel("zone-forest");
    const auto meta = Meta(kGuidA, "Glade");
    ASSERT_TRUE(store->Save(meta, level, true));
    // The hash covers the ToJson(level, false) form, while the file holds the ToJson(level, true)
    // form, so the file's text is not what gets hashed.
    EXPECT_EQ(meta->hash, Game::Scripts::Utils::HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(level, false)));
    EXPECT_EQ(meta->hash.size(), 32u);
    EXPECT_EQ(ReadFile(std::string("levels/") + kGuidA + ".level"), EngineJsonSerialization::ToJson(level, true));
    // The record already carries its hash here, so equality also shows that the hash was set
    // before the metadata was written.
    EXPECT_EQ(ReadFile(std::string("levels/") + kGuidA + ".lmeta"), EngineJsonSerialization::ToJson(*meta, true));
    EXPECT_EQ(saved, 1);

    ASSERT_TRUE(store->Save(meta, level, true));
    EXPECT_EQ(store->AmountOfLevels(), 1) << "the very same record is cached once";
    // Same guid but another object: the files are overwritten, while the cache gains a second
    // entry.
    const auto twin = Meta(kGuidA, "Glade again");
    twin->hash = "KEPT";
    ASSERT_TRUE(store->Save(twin, level, false));
    EXPECT_EQ(twin->hash, "KEPT") << "without computeHash the caller's hash stays";
    EXPECT_EQ(store->AmountOfLevels(), 2) << "another record with the same guid is another entry";
    EXPECT_EQ(ReadFile(std::string("levels/") + kGuidA + ".lmeta"), EngineJsonSerialization::ToJson(*twin, true));
    EXPECT_EQ(saved, 3);
    // Lookup by guid therefore returns the older record although the metadata file now holds the
    // twin's.
    EXPECT_EQ(store->GetLevelWithGuid(kGuidA), meta) << "the first entry with that guid";
    EXPECT_EQ(store->GetLevelWithName("Glade again"), twin);
    EXPECT_FALSE(store->DoesLevelWithNameExists("glade")) << "names compare exactly";
    // The first 35 of the guid's 36 characters: a prefix is no match.
    EXPECT_FALSE(store->DoesLevelWithGuidExists(std::string(kGuidA).substr(0, 35)));
}

TEST_F(LevelStoreTest, ReadersReturnTheStoredRecordsOrNothing) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Barn");
    // Dropping the cache rules out an answer from memory, and the check further down can then see
    // whether a reader filled it again.
    store->loadedLevelMetaData.reset();
    const auto meta = store->LoadMetaFile(kGuidA);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->levelName, "Barn");
    const auto level = store->LoadSaveFile(kGuidA);
    ASSERT_TRUE(level);
    // Comparing the JSON covers every serialized field at once.
    EXPECT_EQ(EngineJsonSerialization::ToJson(*level, false),
              EngineJsonSerialization::ToJson(SomeLevel("zone-Barn"), false));
    EXPECT_FALSE(store->loadedLevelMetaData) << "reading one file leaves the cache alone";
    EXPECT_FALSE(store->LoadMetaFile(kGuidB));
    EXPECT_FALSE(store->LoadSaveFile(kGuidB));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "a missing file is no error for the store";
    // An object with nothing but a guid is enough for metadata, while an array at the top level is
    // refused as a level.
    EXPECT_TRUE(BaseLevelSaveManagement::SerializeLevelMetaDataFromText(R"({"guid":"g"})"));
    EXPECT_FALSE(BaseLevelSaveManagement::SerializeLevelDataFromText("[]"));
}

TEST_F(LevelStoreTest, ListingSkipsAndLogsBrokenLevelsAndListsTheRest) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Good");
    Stored(*store, kCatalogueId, "Downloaded");
    const std::string good = ReadFile(std::string("levels/") + kGuidA + ".lmeta");
    struct Case {
        const char* name;
        std::string file;
        std::string content;
        const char* logged;
    };
    // A well-formed id, so the cases using it get past the id check and fail for the reason they
    // name.
    const std::string other = "2c3d4e5f-6a7b-4c8d-8e9f-1a2b3c4d5e6f";
    // The last two cases have harmless file names: the guid inside the metadata is what gets
    // checked, as the content file is found through it.
    const Case cases[] = {
        {"metadata that is not JSON", other + ".lmeta", "{\"guid\":", "cannot be read"},
        {"metadata whose level is missing", other + ".lmeta", R"({"guid":")" + other + R"("})", "is missing or unreadable"},
        {"metadata whose guid climbs out", "evil.lmeta", R"({"guid":"../../etc/x"})", "not a level id"},
        {"metadata with an empty guid", "blank.lmeta", R"({"guid":""})", "not a level id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("levels/" + c.file, c.content);
        log.Clear();
        // The cache is already filled at this point, so the case only works because Load reads the
        // folder again on each call.
        const auto listed = store->Load();
        EXPECT_EQ(Guids(listed), (std::vector<std::string>{kGuidA, kCatalogueId}));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        // Removed so that the next case meets one broken file, not a growing pile.
        std::filesystem::remove(Full("levels/" + c.file));
    }
    // A level file that does not parse hides its metadata too.
    const std::string broken = "3d4e5f6a-7b8c-4d9e-8f0a-2b3c4d5e6f7a";
    // The metadata is fine and the content is cut off. It is reported with the same message as a
    // missing content file.
    WriteFile("levels/" + broken + ".lmeta", R"({"guid":")" + broken + R"("})");
    WriteFile("levels/" + broken + ".level", "{\"entities\":[{");
    log.Clear();
    EXPECT_EQ(store->Load().size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is missing or unreadable"));
}

TEST_F(LevelStoreTest, OversizeOrOddLevelFilesAreRefusedUnreadAndLeftInPlace) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Big");
    const std::string level = std::string("levels/") + kGuidA + ".level";
    const std::string meta = std::string("levels/") + kGuidA + ".lmeta";
    // One byte past the largest level text: a real level never comes near it.
    std::string oversize = "{\"entities\":[]," + std::string(Project::SavingSystem::LevelTextReader::kMaxTextBytes, ' ') + "}";
    // The padding alone has kMaxTextBytes characters; the 15 before it and the closing brace after
    // it bring the text to 16 bytes over the limit.
    WriteFile(level, oversize);
    log.Clear();
    EXPECT_FALSE(store->LoadSaveFile(kGuidA));
    // The message tells a refusal by size from a parse error, which would also return nothing.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "it was not read"));
    EXPECT_EQ(std::filesystem::file_size(Full(level)), oversize.size()) << "the file stays as it was";

    // The file has to go first, since a directory cannot be created over it. A folder under a
    // level's name is an error, unlike a missing file, which is passed over silently.
    std::filesystem::remove(Full(level));
    std::filesystem::create_directory(Full(level));
    log.Clear();
    EXPECT_FALSE(store->LoadSaveFile(kGuidA));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "A folder stands at"));
    EXPECT_TRUE(std::filesystem::is_directory(Full(level)));

    // The metadata reader has to make the same distinction, so it gets its own folder.
    std::filesystem::remove(Full(meta));
    std::filesystem::create_directory(Full(meta));
    log.Clear();
    EXPECT_FALSE(store->LoadMetaFile(kGuidA));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "A folder stands at"));
}

TEST_F(LevelStoreTest, ListingTakesEveryNameWithTheMetadataExtensionAndNothingElse) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "One");
    // A copy whose name goes on after the extension is listed as metadata as well.
    WriteFile(std::string("levels/") + kGuidA + ".lmeta.bak", ReadFile(std::string("levels/") + kGuidA + ".lmeta"));
    // Content without metadata, pictures and other files are not levels.
    WriteFile(std::string("levels/") + kGuidB + ".level", EngineJsonSerialization::ToJson(LevelData{}, true));
    WriteFile("levels/notes.txt", "hello");
    store->loadedLevelMetaData.reset();
    const auto listed = store->Load();
    // The guid is read from the content, so the copy counts as kGuidA a second time. Duplicates
    // are kept, and kGuidB is absent because only its content file exists.
    EXPECT_EQ(Guids(listed), (std::vector<std::string>{kGuidA, kGuidA}));
    EXPECT_EQ(store->AmountOfLevels(), 2);
    // Shared pointers compare by address, so this holds only if both lists share the same records;
    // equal copies would fail.
    EXPECT_EQ(*store->loadedLevelMetaData, listed) << "the result holds the cached records themselves";
    EXPECT_NE(&*store->loadedLevelMetaData, &listed);
}

TEST_F(LevelStoreTest, DeleteRemovesTheLevelsFilesAndItsEntryOnly) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Jpg", ".jpg");
    Stored(*store, kGuidB, "Png", ".png");
    int deleted = 0, saved = 0;
    auto d = store->onLevelDeleted.Subscribe([&] { ++deleted; });
    auto s = store->onLevelSaved.Subscribe([&] { ++saved; });
    store->Delete(store->GetLevelWithGuid(kGuidA));
    // Only the first level's three files are gone; the second keeps its picture, which has the
    // other extension.
    EXPECT_EQ(Listing("levels"), (std::vector<std::string>{std::string(kGuidB) + ".level", std::string(kGuidB) + ".lmeta",
                                                           std::string(kGuidB) + ".png"}));
    EXPECT_EQ(Guids(*store->loadedLevelMetaData), (std::vector<std::string>{kGuidB}));
    // Its picture is a png, so the empty folder below shows that both extensions are cleaned up.
    store->Delete(store->GetLevelWithGuid(kGuidB));
    EXPECT_TRUE(Listing("levels").empty());
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(saved, 0);
    // A level whose files are already gone deletes without a word.
    log.Clear();
    // This record was never cached and has no files, yet the deletion is still announced: the
    // count goes from 2 to 3.
    store->Delete(Meta(kGuidA, "gone"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(deleted, 3);
}

TEST_F(LevelStoreTest, PicturePathPrefersJpg) {
    auto* store = MakeStore<PlayFabLevelSaveManagement>();
    const std::string base = Full(std::string("downloaded_levels/") + kGuidA).string();
    // The png path is also the answer when neither picture exists, so a path returned here does
    // not mean there is a file.
    EXPECT_EQ(store->GetScreenShotFullPath(kGuidA), base + ".png") << "no picture yet";
    WriteFile(std::string("downloaded_levels/") + kGuidA + ".png", "p");
    EXPECT_EQ(store->GetScreenShotFullPath(kGuidA), base + ".png");
    // Both pictures exist now, and the jpg wins.
    WriteFile(std::string("downloaded_levels/") + kGuidA + ".jpg", "j");
    EXPECT_EQ(store->GetScreenShotFullPath(kGuidA), base + ".jpg");
}

TEST_F(LevelStoreTest, RenameMovesTheLevelToItsNewGuid) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Jpg", ".jpg");
    Stored(*store, kGuidB, "Png", ".png");
    // Held across the rename to see whether the cached object itself changes or is replaced.
    const auto jpgLevel = store->GetLevelWithGuid(kGuidA);
    const std::string level = ReadFile(std::string("levels/") + kGuidA + ".level");
    int saved = 0, deleted = 0;
    auto s = store->onLevelSaved.Subscribe([&] { ++saved; });
    auto d = store->onLevelDeleted.Subscribe([&] { ++deleted; });

    ASSERT_TRUE(store->Rename(kGuidA, kCatalogueId));
    EXPECT_EQ(jpgLevel->guid, kCatalogueId) << "the cache entry changes in place";
    EXPECT_EQ(store->GetLevelWithGuid(kCatalogueId), jpgLevel);
    // The content moves unchanged, whereas the metadata has to be written anew because it contains
    // the guid.
    EXPECT_EQ(ReadFile(std::string("levels/") + kCatalogueId + ".level"), level);
    EXPECT_EQ(ReadFile(std::string("levels/") + kCatalogueId + ".lmeta"), EngineJsonSerialization::ToJson(*jpgLevel, true));
    EXPECT_EQ(ReadFile(std::string("levels/") + kCatalogueId + ".jpg"), "picture");

    ASSERT_TRUE(store->Rename(kGuidB, "B2C3D4E5F6071829"));
    // The listing is in byte order, so the png left under its old guid comes first.
    EXPECT_EQ(Listing("levels"),
              (std::vector<std::string>{std::string(kGuidB) + ".png", "A1B2C3D4E5F60718.jpg", "A1B2C3D4E5F60718.level",
                                        "A1B2C3D4E5F60718.lmeta", "B2C3D4E5F6071829.level", "B2C3D4E5F6071829.lmeta"}))
        << "a png picture keeps its old name";
    // Each rename raises the saved event once and never the deleted one, so a listener on
    // onLevelDeleted does not see the old guid go.
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(deleted, 0);
    // A fresh listing shows that the files agree with the cache, including the new guid inside
    // each metadata file.
    store->loadedLevelMetaData.reset();
    EXPECT_EQ(Guids(store->Load()), (std::vector<std::string>{"A1B2C3D4E5F60718", "B2C3D4E5F6071829"}));
}

TEST_F(LevelStoreTest, RenameMovesEveryFileOrNone) {
    struct Case {
        const char* name;
        // Sets up a new back end for its case, so no fault carries over to the next.
        std::function<void(FailingPlatformIO&)> fault;
        const char* logged;
    };
    // One fault for each step of the rename. The write and delete faults name a guid as well as
    // the extension: a bare ".lmeta" delete fault would also stop the new metadata from being
    // removed when the rename is undone.
    const Case cases[] = {
        {"the picture cannot move", [](FailingPlatformIO& io) { io.failRenameTo = ".jpg"; }, "picture could not be moved"},
        {"the new metadata cannot be written", [](FailingPlatformIO& io) { io.failWriteOf = kCatalogueId + std::string(".lmeta"); },
         "keep the old name"},
        {"the level cannot move", [](FailingPlatformIO& io) { io.failRenameTo = ".level"; }, "keep the old name"},
        {"the old metadata cannot be removed", [](FailingPlatformIO& io) { io.failDeleteOf = kGuidA + std::string(".lmeta"); },
         "keep the old name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data folder and the ordinary back end. The store is made
        // afterwards because it creates its folder when it is made.
        std::filesystem::remove_all(root);
        SaveCore::SetPlatform(nullptr);
        auto* store = MakeStore();
        Stored(*store, kGuidA, "Move me");
        const std::vector<std::string> before = Listing("levels");
        auto io = std::make_shared<FailingPlatformIO>();
        c.fault(*io);
        // Installed only after the level is stored, so that the fault hits the rename and not the
        // preparation.
        SaveCore::SetPlatform(io);
        int saved = 0;
        auto s = store->onLevelSaved.Subscribe([&] { ++saved; });
        log.Clear();
        EXPECT_FALSE(store->Rename(kGuidA, kCatalogueId));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        // Neither a leftover under the new id nor a loss under the old one is allowed, whichever
        // step failed.
        EXPECT_EQ(Listing("levels"), before);
        // The record in memory has to keep the old guid too, or it would point at files that do
        // not exist.
        EXPECT_EQ(store->GetLevelWithGuid(kGuidA)->guid, kGuidA);
        EXPECT_EQ(saved, 0);
        SaveCore::SetPlatform(nullptr);
        // Lists again from disk through the ordinary back end, which also checks the guid inside
        // the metadata.
        store->loadedLevelMetaData.reset();
        EXPECT_EQ(Guids(store->Load()), (std::vector<std::string>{kGuidA}));
    }
}

TEST_F(LevelStoreTest, RenameRefusesATakenOrUnknownGuid) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "A");
    Stored(*store, kGuidB, "B");
    const std::vector<std::string> before = Listing("levels");
    EXPECT_FALSE(store->Rename(kGuidA, kGuidB));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is taken"));
    // A lone picture is enough to make an id taken; moving the jpg there would overwrite it.
    WriteFile(std::string("levels/") + kCatalogueId + ".jpg", "someone else's picture");
    EXPECT_FALSE(store->Rename(kGuidA, kCatalogueId));
    // Here the source is the unknown one: kCatalogueId has a picture but no level.
    EXPECT_FALSE(store->Rename(kCatalogueId, "C3D4E5F607182930"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "holds no such level"));
    // The stray picture was put there after the first listing, so it has to go before the two can
    // be compared.
    std::filesystem::remove(Full(std::string("levels/") + kCatalogueId + ".jpg"));
    EXPECT_EQ(Listing("levels"), before);
}

TEST_F(LevelStoreTest, IdsThatAreNotLevelIdsNeverReachTheFileStore) {
    auto* store = MakeStore();
    Stored(*store, kGuidA, "Victim");
    // These stand beside the levels folder, just where "../outside" leads from inside it, so an id
    // that got through would find real files to read, overwrite or delete.
    WriteFile("outside.level", EngineJsonSerialization::ToJson(LevelData{}, true));
    WriteFile("outside.lmeta", R"({"guid":"x"})");
    const std::vector<std::string> before = Listing("levels");
    // The id with a zero byte is built with its length, since otherwise the string would stop at
    // "a". The last one begins with a valid guid, so checking only the start would accept it.
    const std::string hostile[] = {
        "../outside", "..", "a/b", "/tmp/x", std::string("a\0b", 3), "", ".", "x.y", "name with space",
        "\xc3\xa9t\xc3\xa9", std::string(65, 'a'), std::string(kGuidA) + "/../../outside",
    };
    for (const std::string& id : hostile) {
        SCOPED_TRACE(id);
        // Cleared for each id, so the error found at the end belongs to this one.
        log.Clear();
        EXPECT_FALSE(BaseLevelSaveManagement::IsLevelId(id));
        EXPECT_FALSE(store->LoadMetaFile(id));
        EXPECT_FALSE(store->LoadSaveFile(id));
        EXPECT_FALSE(store->Save(Meta(id, "evil"), LevelData{}, true));
        // The source is a real level here, so only the new id can be the reason for the refusal.
        EXPECT_FALSE(store->Rename(kGuidA, id));
        // An empty path, not the png fallback that a valid id without a picture gets.
        EXPECT_EQ(store->GetScreenShotFullPath(id), "");
        store->Delete(Meta(id, "evil"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is not a level id"));
    }
    EXPECT_EQ(Listing("levels"), before);
    EXPECT_TRUE(std::filesystem::exists(Full("outside.level")));
    EXPECT_TRUE(std::filesystem::exists(Full("outside.lmeta")));
    // The refused saves left no entry in the cache either.
    EXPECT_EQ(Guids(*store->loadedLevelMetaData), (std::vector<std::string>{kGuidA}));
    // Capitals, digits, dashes and underscores are all accepted, and an id need not have the shape
    // of a guid.
    for (const char* id : {kGuidA, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", kCatalogueId, "level_01-b"}) {
        EXPECT_TRUE(BaseLevelSaveManagement::IsLevelId(id)) << id;
    }
}

TEST_F(LevelStoreTest, AnInterruptedSaveLeavesAReadablePair) {
    struct Case {
        const char* name;
        bool storedBefore;        // the level was saved once already
        const char* failingFile;  // the write that stops the save
        bool listedAfter;
        const char* zoneAfter;    // the content a fresh listing and reader see
    };
    // The outcomes depend on the content being written before the metadata. Stopped in between, a
    // new level is content without metadata and stays unlisted, and a stored one shows its new
    // content under its old metadata. In the other order, a new level could leave metadata without
    // content, which the listing logs as an error.
    const Case cases[] = {
        {"new level, stopped before its metadata", false, ".lmeta", false, nullptr},
        {"new level, stopped writing its content", false, ".level", false, nullptr},
        {"stored level, stopped before its metadata", true, ".lmeta", true, "zone-new"},
        {"stored level, stopped writing its content", true, ".level", true, "zone-old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root);
        SaveCore::SetPlatform(nullptr);
        auto* store = MakeStore();
        // An untouched level that has to survive each interruption.
        Stored(*store, kGuidB, "Bystander", nullptr);
        if (c.storedBefore) {
            ASSERT_TRUE(store->Save(Meta(kGuidA, "Old name"), SomeLevel("zone-old"), true));
        }
        auto io = std::make_shared<FailingPlatformIO>();
        io->failWriteOf = c.failingFile;
        // After the first fault nothing more can be written, moved or deleted, as if the game had
        // ended there, so the store gets no chance to repair the files.
        io->crashOnFailure = true;
        SaveCore::SetPlatform(io);
        int saved = 0;
        auto s = store->onLevelSaved.Subscribe([&] { ++saved; });
        const auto meta = Meta(kGuidA, "New name");
        EXPECT_FALSE(store->Save(meta, SomeLevel("zone-new"), true));
        EXPECT_EQ(saved, 0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Saving level"));

        // The next run of the game.
        SaveCore::SetPlatform(nullptr);
        // A new store has an empty cache, so it sees only what reached the disk.
        auto* next = MakeStore();
        log.Clear();
        const auto listed = next->Load();
        // An interrupted save must not show up as a broken level in the next run, not even in the
        // log.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(next->DoesLevelWithGuidExists(kGuidA), c.listedAfter);
        EXPECT_TRUE(next->DoesLevelWithGuidExists(kGuidB));
        // Null for levels that are not expected in the listing, which have no content to compare.
        if (c.zoneAfter) {
            const auto content = next->LoadSaveFile(kGuidA);
            ASSERT_TRUE(content);
            EXPECT_EQ(content->zoneId, c.zoneAfter);
        }
    }
}

TEST_F(LevelStoreTest, CompressTestWritesBothFormsToTheDataFolder) {
    auto* check = Engine::GameObject::Create("CompressTest")->AddComponent<Game::Compressing::CompressTest>();
    check->source = "hello";
    check->Test();
    EXPECT_EQ(ReadFile("file_compressed.txt"), "H4sIAAAAAAACA8tIzcnJBwCGphA2BQAAAA==");
    EXPECT_EQ(ReadFile("file_uncompressed.txt"), "hello");
    // The compressed text is also logged, at error level, so a check that counts errors after
    // Test() would include it.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "H4sIAAAAAAACA8tIzcnJBwCGphA2BQAAAA=="));
}
