#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/saving/SaveCore.h"
#include "core/wallet/Inventory.h"
#include "engine/gfx/Screen.h"
#include "engine/object/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pooling/PoolManager.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/progress/LevelProgressCoinsReward.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"
#include "world/taps/SpecialChestInteraction.h"

namespace LevelTest {
namespace {

using Game::Scripts::HiddenSystem::HiddenObjectsController;
using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;
using Project::SavingSystem::LevelProgressData;
using Project::SavingSystem::LevelProgressHiddenObjectsFoundData;
using Project::SavingSystem::LevelProgressTracker;

constexpr const char* kMeadow = "00000000-0000-4000-8000-0000000000f1";

// "definition:instance,instance:allFound" per entry, to compare whole records at a glance.
std::vector<std::string> Describe(const std::vector<LevelProgressHiddenObjectsFoundData>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) {
        std::string line = entry.entityDefinitionGuid + ":";
        for (std::size_t i = 0; i < entry.entitiesFoundInstanceGuid.size(); ++i)
            line += (i ? "," : "") + entry.entitiesFoundInstanceGuid[i];
        out.push_back(line + (entry.allFound ? ":all" : ":open"));
    }
    return out;
}

// The Meadow story level (a table with a cup on it, a tray that also hides the fairy, a cup on
// the ground; hidden: cups, then trays) in a play scene with the level's hidden objects, its
// fairies and the progress components.
class LevelProgressFixture : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Engine::Screen::SetFallbackSize(1280, 720);
        Game::RegisterModalWindowTemplates();
        world.scenes().Register("Game_Loader", [this](Engine::Scene&) {
            registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
            registry->entitiesDatabase = database;
            BuildSceneParts();
            Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
            Engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
            Engine::GameObject::Create("Grabber")->AddComponent<Game::Grabber>();
            sceneLoader = MakeLoader();
            Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(sceneLoader.Get());
            // Chests are made once the items stand, before the level is ready.
            sceneLoader->hooks.registerHiddenObject = [this, next = sceneLoader->hooks.registerHiddenObject](
                                                          const std::shared_ptr<Game::EntityDefinition>& definition) {
                MakeChests();
                next(definition);
            };
            Engine::GameObject* hud = Engine::GameObject::Create("HUD");
            hud->AddComponent<Engine::RectTransform>();
            hud->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
            hud->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1920, 1080});
            Game::Fairies::FairiesController::AddTo(*hud);
            PhotoSetsManager::AddTo(sceneLoader.Get());
            LevelProgressTracker::AddTo();
        });
    }

    void Open(bool story = true) {
        if (story) Configuration().SetDesignLevel(Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow"));
        Scenes().ChangeScene("Game_Loader");
        for (int i = 0; i < 400 && (Scenes().IsChangingScene() || (sceneLoader && sceneLoader->IsLoading())); ++i)
            world.Step(kDt);
        Frames(1);
    }
    void Leave() {
        Scenes().ChangeScene("MainMenu_Landscape");
        for (int i = 0; i < 400 && Scenes().IsChangingScene(); ++i) world.Step(kDt);
    }

    Game::Entity* Item(const std::string& instanceId) { return Game::InstancedEntities::Get(instanceId); }
    void FindHidden(const std::string& instanceId) {
        Game::Entity* item = Item(instanceId);
        ASSERT_NE(item, nullptr) << instanceId;
        EXPECT_TRUE(HiddenObjectsController::Instance()->RegisterFoundEntity(*item)) << instanceId;
    }
    // The fairies' own signal, as their controller raises it when the fairy is counted.
    void FairyCounted(Game::Entity& item) { Game::Fairies::FairiesController::Instance()->onFairyFound.Invoke(item); }
    // A live snap with that record, as the snap registry announces its completion.
    static std::shared_ptr<RuntimePhotoSet> Completion(const char* guid, int coins, int tickets) {
        auto data = std::make_shared<Project::SavingSystem::PhotoSetData>();
        data->guid = guid;
        data->coinsValue = coins;
        data->ticketsValue = tickets;
        auto snap = std::make_shared<RuntimePhotoSet>();
        snap->Setup(data, Game::ThumbnailCreatorUtilities::SnapRequirements::Skip, nullptr,
                    Game::ThumbnailCreatorUtilities::SnapPictures::RuntimeOnly,
                    Game::ThumbnailCreatorUtilities::SnapRegistration::None);
        return snap;
    }
    // Steps the game clock by about that many seconds.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    LevelProgressTracker& Tracker() { return *LevelProgressTracker::Instance(); }
    Game::Inventory& Wallet() { return *Game::Global::Get<Game::Inventory>(); }
    std::shared_ptr<LevelProgressData> SavedRecord() {
        for (const auto& level : Save().levels)
            if (level && level->levelGuid == kMeadow) return level;
        return nullptr;
    }
    // The record as the save file holds it (what the next run starts from).
    std::optional<Project::SavingSystem::SaveData> SaveFile() {
        return Project::SavingSystem::SaveCore::Read<Project::SavingSystem::SaveData>(
            Project::SavingSystem::SaveProgressManager::SaveFilePath());
    }
    // As a reset of the level leaves it: the current finds moved into the archive.
    void ArchiveAndResetMeadow() {
        auto current = Save().GetLevelProgress(kMeadow);
        Save().GetLevelArchivedProgress(kMeadow)->Add(*current);
        current->Clear();
    }

    // Turns placed items into treasure chests while the level builds: instance, coins, tickets.
    void MakeChests() {
        if (chestsMade) return;
        chestsMade = true;
        for (const auto& [instance, coins, tickets] : chests) {
            Game::Entity* item = Item(instance);
            ASSERT_NE(item, nullptr) << instance;
            item->SetCoinsValue(coins);
            item->SetTicketsValue(tickets);
            item->gameObject().AddComponent<Game::SpecialChestInteraction>()->entity = item;
        }
    }

    std::vector<std::tuple<std::string, int, int>> chests;
    bool chestsMade = false;
};

// Binding and the record: the story level's records are the save data's own; each find
// rewrites the hidden-object list whole in registration order (definitions without a find
// included) and writes the save file; chests, snaps and fairies are recorded once.
TEST_F(LevelProgressFixture, EachFindRewritesTheRecordWholeAndSavesIt) {
    Open();
    ASSERT_TRUE(Tracker().IsTrackingData());
    EXPECT_EQ(Game::ILevelProgressTracker::Installed(), &Tracker());
    EXPECT_EQ(Tracker().ArchivedLevelProgressData(), Save().GetLevelArchivedProgress(kMeadow));
    EXPECT_EQ(Tracker().CurrentLevelProgressData()->totalChestCountInLevel, 0);
    std::vector<std::string> registered;
    for (const auto& definition : HiddenObjectsController::Instance()->HiddenEntityDefinitions())
        registered.push_back(definition->Id());
    ASSERT_EQ(registered, (std::vector<std::string>{kCup, kTray}));

    FindHidden("cup-1");
    ASSERT_NE(SavedRecord(), nullptr);
    EXPECT_EQ(SavedRecord(), Tracker().CurrentLevelProgressData());
    const std::vector<std::string> afterCup{std::string(kCup) + ":cup-1:open", std::string(kTray) + "::open"};
    EXPECT_EQ(Describe(SavedRecord()->hiddenObjectsFoundData), afterCup);

    FindHidden("cup-on-table");
    FindHidden("tray-1");
    const std::vector<std::string> afterAll{std::string(kCup) + ":cup-1,cup-on-table:all",
                                            std::string(kTray) + ":tray-1:all"};
    EXPECT_EQ(Describe(SavedRecord()->hiddenObjectsFoundData), afterAll);
    auto file = SaveFile();
    ASSERT_TRUE(file);
    auto filed = file->GetLevelProgress(kMeadow);
    EXPECT_EQ(Describe(filed->hiddenObjectsFoundData), afterAll);

    int saves = 0;
    auto counting = Project::SavingSystem::SaveProgressManager::Instance()->onSavingStarted.Subscribe([&] { ++saves; });
    const auto snap = Completion("snap-a", 0, 0);
    for (int i = 0; i < 2; ++i) {
        PhotoSetsManager::Instance()->onPhotoSetCompleted.Invoke(snap.get(), {0, 0, 0});
        FairyCounted(*Item("tray-1"));
        Game::ILevelProgressTracker::Installed()->AddSpecialInteraction("chest-1");
    }
    EXPECT_EQ(saves, 3);  // the repeats change nothing and do not save
    EXPECT_EQ(SavedRecord()->completedSnapsGuids, (std::vector<std::string>{"snap-a"}));
    EXPECT_EQ(SavedRecord()->foundFairiesInstanceGuids, (std::vector<std::string>{"tray-1"}));
    EXPECT_EQ(SavedRecord()->specialInteractionsCompletedGuis, (std::vector<std::string>{"chest-1"}));
    EXPECT_TRUE(SavedRecord()->foundAllTreasures);  // the level has no chest with rewards
    Seconds(2);  // the finds' payments
}

// The level's chests are counted when it is bound; all treasures are found once every chest
// that carries rewards is opened (a chest without rewards does not count).
TEST_F(LevelProgressFixture, AllTreasuresAreTheChestsWithRewards) {
    chests = {{"cup-1", 5, 0}, {"cup-on-table", 0, 2}, {"tray-1", 0, 0}};
    Open();
    ASSERT_TRUE(Tracker().IsTrackingData());
    EXPECT_EQ(Tracker().CurrentLevelProgressData()->totalChestCountInLevel, 3);
    struct Row {
        const char* opened;
        bool allFound;
    };
    for (const Row& row : {Row{"cup-1", false}, Row{"tray-1", false}, Row{"cup-on-table", true}}) {
        Game::ILevelProgressTracker::Installed()->AddSpecialInteraction(row.opened);
        EXPECT_EQ(SavedRecord()->foundAllTreasures, row.allFound) << row.opened;
    }
    auto file = SaveFile();
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->GetLevelProgress(kMeadow)->foundAllTreasures);
}

// Outside a story level (here an online level held in memory) nothing is bound, recorded or
// paid, though the level has hidden objects and a fairy.
TEST_F(LevelProgressFixture, AnOwnLevelRecordsAndPaysNothing) {
    auto level = std::make_shared<LevelData>();
    level->entities = {LevelTest::Item(kCup, "own-cup", {1, 0}), LevelTest::Item(kTray, "own-tray", {3, 0})};
    level->hiddenObjects.definitionsGuid = {kCup};
    level->hiddenFairies.instanceGuids = {"own-tray"};
    Configuration().SetOnlineLevel(level);
    Open(false);
    ASSERT_NE(Item("own-cup"), nullptr);
    FindHidden("own-cup");
    FairyCounted(*Item("own-tray"));
    Seconds(3);
    EXPECT_FALSE(Tracker().IsTrackingData());
    EXPECT_TRUE(Save().levels.empty());
    EXPECT_EQ(Wallet().Coins(), 0);
}

struct PaymentCase {
    const char* name;
    int coinsValue;
    bool foundBeforeReset;
    int coins;  // paid 1.5 s after the find
};
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }

class HiddenObjectPayment : public LevelProgressFixture, public ::testing::WithParamInterface<PaymentCase> {};

// A first find pays the item's coins (the default 10 when it carries none) 1.5 s later, not
// before; a find made again after a reset is recorded again and pays nothing.
TEST_P(HiddenObjectPayment, PaysFirstFindsAfterTheDelay) {
    const PaymentCase& c = GetParam();
    if (c.foundBeforeReset) {
        Open();
        FindHidden("cup-1");
        Seconds(2);
        Leave();
        ArchiveAndResetMeadow();
    }
    const int before = Wallet().Coins();
    Open();
    Item("cup-1")->SetCoinsValue(c.coinsValue);
    FindHidden("cup-1");
    Frames(14);  // 1.4 s
    EXPECT_EQ(Wallet().Coins(), before);
    Frames(2);
    EXPECT_EQ(Wallet().Coins() - before, c.coins);
    Seconds(2);
    EXPECT_EQ(Wallet().Coins() - before, c.coins);  // once
    ASSERT_NE(SavedRecord(), nullptr);
    EXPECT_EQ(SavedRecord()->hiddenObjectsFoundData.front().entitiesFoundInstanceGuid,
              (std::vector<std::string>{"cup-1"}));  // the archive never stops the record
}

INSTANTIATE_TEST_SUITE_P(Table, HiddenObjectPayment,
                         ::testing::Values(PaymentCase{"NoCoinsPaysTheDefault", 0, false, 10},
                                           PaymentCase{"OwnCoins", 25, false, 25},
                                           PaymentCase{"FoundAgainAfterAReset", 25, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Snaps and fairies pay at once what they carry, tickets too; no default; the archive stops
// the payment only.
TEST_F(LevelProgressFixture, SnapsAndFairiesPayWhatTheyCarryUnlessArchived) {
    Save().GetLevelArchivedProgress(kMeadow)->completedSnapsGuids = {"snap-old"};
    Save().GetLevelArchivedProgress(kMeadow)->foundFairiesInstanceGuids = {"cup-on-table"};
    Open();
    struct Row {
        const char* guid;
        int coins, tickets;
        int paidCoins, paidTickets;
    };
    for (const Row& row : {Row{"snap-tickets", 0, 3, 0, 3}, Row{"snap-both", 40, 2, 40, 2}, Row{"snap-old", 40, 2, 0, 0}}) {
        const int coins = Wallet().Coins(), tickets = Wallet().Tickets();
        const auto snap = Completion(row.guid, row.coins, row.tickets);
        PhotoSetsManager::Instance()->onPhotoSetCompleted.Invoke(snap.get(), {1, 2, 0});
        EXPECT_EQ(Wallet().Coins() - coins, row.paidCoins) << row.guid;
        EXPECT_EQ(Wallet().Tickets() - tickets, row.paidTickets) << row.guid;
    }
    EXPECT_EQ(SavedRecord()->completedSnapsGuids,
              (std::vector<std::string>{"snap-tickets", "snap-both", "snap-old"}));

    struct FairyRow {
        const char* instance;
        int coins, tickets;
        int paidCoins, paidTickets;
    };
    for (const FairyRow& row : {FairyRow{"tray-1", 0, 0, 0, 0}, FairyRow{"cup-1", 5, 1, 5, 1},
                                FairyRow{"cup-on-table", 5, 1, 0, 0}}) {
        const int coins = Wallet().Coins(), tickets = Wallet().Tickets();
        Game::Entity* item = Item(row.instance);
        ASSERT_NE(item, nullptr);
        item->SetCoinsValue(row.coins);
        item->SetTicketsValue(row.tickets);
        FairyCounted(*item);
        EXPECT_EQ(Wallet().Coins() - coins, row.paidCoins) << row.instance;
        EXPECT_EQ(Wallet().Tickets() - tickets, row.paidTickets) << row.instance;
    }
    EXPECT_EQ(SavedRecord()->foundFairiesInstanceGuids, (std::vector<std::string>{"tray-1", "cup-1", "cup-on-table"}));
}

// The find's payment is owed from the moment of the find: an item gone before the delay ends
// still pays from where it stood, and leaving the level before the delay ends pays at once and
// saves it, never twice.
TEST_F(LevelProgressFixture, APaymentOwedIsPaidWhenTheItemOrTheLevelGoesFirst) {
    Open();
    FindHidden("cup-1");
    Engine::Destroy(&Item("cup-1")->gameObject());
    Seconds(2);
    EXPECT_EQ(Wallet().Coins(), 10);

    FindHidden("cup-on-table");
    Frames(5);
    Engine::LogCapture log;
    Leave();
    EXPECT_EQ(Wallet().Coins(), 20);
    EXPECT_FALSE(log.Contains("coin effect"));  // paid at the leaving, not by the delayed call
    Seconds(3);
    EXPECT_EQ(Wallet().Coins(), 20);
    auto file = SaveFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->coins, 20);
}

// Quitting and coming back: the finds and the coins are in the save file, and a run that
// starts from that file opens the level with them.
TEST_F(LevelProgressFixture, TheLevelsProgressSurvivesARestart) {
    Open();
    FindHidden("cup-on-table");
    Seconds(5);  // paid, and the wallet's own save after the coins' flight
    Leave();
    auto file = SaveFile();
    ASSERT_TRUE(file);
    const std::vector<std::string> expected{std::string(kCup) + ":cup-on-table:open", std::string(kTray) + "::open"};
    EXPECT_EQ(Describe(file->GetLevelProgress(kMeadow)->hiddenObjectsFoundData), expected);
    EXPECT_EQ(file->coins, 10);

    // A new run: the record in memory is forgotten and read back from the file.
    auto* saves = Project::SavingSystem::SaveProgressManager::Instance();
    saves->DeleteCurrentSaveFile();
    ASSERT_TRUE(Project::SavingSystem::SaveCore::Write(*file, Project::SavingSystem::SaveProgressManager::SaveFilePath()));
    EXPECT_EQ(Wallet().Coins(), 10);
    Open();
    const auto* cups = HiddenObjectsController::Instance()->GetTrackData(Item("cup-on-table")->Definition());
    ASSERT_NE(cups, nullptr);
    ASSERT_EQ(cups->CurrentFoundAmount(), 1);
    EXPECT_EQ(cups->foundEntities.front().Get(), Item("cup-on-table"));
    EXPECT_EQ(Describe(Tracker().CurrentLevelProgressData()->hiddenObjectsFoundData), expected);
}

}  // namespace
}  // namespace LevelTest
