// The wallet: events and refusals of every add and spend, unlocked items, and rewards paid
// through the particle effect (credited per arrival, saved, never lost when the effect dies).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WalletFixture.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "core/audio/Audios.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "core/wallet/CoinsDisplay.h"
#include "core/wallet/TicketDisplay.h"
#include "engine/object/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/definitions/BaseDefinition.h"

using namespace Game;

namespace {

class InventoryTest : public WalletFixture {
protected:
    // Adds four subscriptions to the set on every call. Calling it again without clearing subs
    // first would log each event twice.
    void Record() {
        subs += inventory->onCoinsAdded.Subscribe([this] { events.push_back("coinsAdded"); });
        subs += inventory->onCoinsAmountChanged.Subscribe([this] { events.push_back("coinsChanged"); });
        subs += inventory->onTicketsAdded.Subscribe([this] { events.push_back("ticketsAdded"); });
        subs += inventory->onTicketsAmountChanged.Subscribe([this] { events.push_back("ticketsChanged"); });
    }
    int CountOf(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    std::vector<std::string> events;
    // Declared after events, so the subscriptions end before the list they write to is destroyed.
    Engine::SubscriptionSet subs;
};

enum class Op { AddCoins, SpendCoins, AddTickets, SpendTickets };

// One add or spend on a wallet with a known balance. Adds return nothing, so their rows carry true
// as the result.
struct WalletCase {
    const char* name;
    Op op;
    int balance;     // before
    int amount;
    bool result;     // of a spend
    int after;       // balance after
    int total;       // earned (adds) or spent (spends) total after, starting from `balance`
    // Compared as a whole list, so the order counts too: the added notice comes before the changed
    // one.
    std::vector<std::string> events;
    // Separates two kinds of refusal: a negative amount is logged as an error, while a spend above
    // the balance just returns false.
    bool refusedWithError;
};

TEST_F(InventoryTest, AddsAndSpendsRaiseTheirEventsAndRefuseWhatTheyMust) {
    const std::vector<WalletCase> cases = {
        {"add coins", Op::AddCoins, 3, 5, true, 8, 8, {"coinsAdded", "coinsChanged"}, false},
        {"add zero coins", Op::AddCoins, 3, 0, true, 3, 3, {"coinsAdded", "coinsChanged"}, false},
        {"negative coin add", Op::AddCoins, 3, -2, true, 3, 3, {}, true},
        {"coins stop at the top", Op::AddCoins, INT_MAX - 1, 5, true, INT_MAX, INT_MAX, {"coinsAdded", "coinsChanged"}, false},
        {"spend zero of zero", Op::SpendCoins, 0, 0, true, 0, 0, {"coinsChanged"}, false},
        {"spend all", Op::SpendCoins, 4, 4, true, 0, 4, {"coinsChanged"}, false},
        {"spend too much", Op::SpendCoins, 4, 5, false, 4, 0, {}, false},
        {"negative coin spend", Op::SpendCoins, 4, -5, false, 4, 0, {}, true},
        {"add tickets", Op::AddTickets, 1, 2, true, 3, 3, {"ticketsAdded", "ticketsChanged"}, false},
        {"negative ticket add", Op::AddTickets, 1, -1, true, 1, 1, {}, true},
        {"tickets stop at the top", Op::AddTickets, INT_MAX, 1, true, INT_MAX, INT_MAX, {"ticketsAdded", "ticketsChanged"}, false},
        {"spend tickets", Op::SpendTickets, 3, 2, true, 1, 2, {"ticketsChanged"}, false},
        {"spend too many tickets", Op::SpendTickets, 1, 2, false, 1, 0, {}, false},
        {"negative ticket spend", Op::SpendTickets, 1, -7, false, 1, 0, {}, true},
    };
    Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& data = Data();
        // Assigns through the reference to the live record, so the wallet sees the reset and the
        // balance written below without any event being raised.
        data = {};
        const bool coins = c.op == Op::AddCoins || c.op == Op::SpendCoins;
        (coins ? data.coins : data.tickets) = c.balance;
        // Earned totals start at the balance so saturation shows on them too.
        (coins ? data.playerStats.coinsEarned : data.playerStats.ticketsEarned) = c.balance;
        events.clear();
        log.Clear();
        // Stays true for the adds, which leave it untouched and so match their rows.
        bool result = true;
        switch (c.op) {
            case Op::AddCoins: inventory->AddCoins(c.amount); break;
            case Op::SpendCoins: result = inventory->SpendCoins(c.amount); break;
            case Op::AddTickets: inventory->AddTickets(c.amount); break;
            case Op::SpendTickets: result = inventory->SpendTickets(c.amount); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(coins ? inventory->Coins() : inventory->Tickets(), c.after);
        const bool spend = c.op == Op::SpendCoins || c.op == Op::SpendTickets;
        const auto& stats = data.playerStats;
        // Picks the one total the operation should move. Earned starts at the balance, so adding 5
        // to 3 gives 8; spent starts at zero, so spending 4 of 4 gives 4 and a refused spend
        // leaves 0.
        EXPECT_EQ(spend ? (coins ? stats.coinsSpent : stats.ticketsSpent) : (coins ? stats.coinsEarned : stats.ticketsEarned),
                  c.total);
        EXPECT_EQ(events, c.events);
        // Compared with the expected flag rather than just tested, so an error logged for an
        // ordinary refusal fails as well as a missing one.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "Refused a negative amount"), c.refusedWithError);
    }
    // Nothing of this reaches the file: only an effect saves.
    EXPECT_FALSE(std::filesystem::exists(root / "saves" / "savedata.save"));
}

TEST_F(InventoryTest, AffordTestsCompareWithTheBalance) {
    Data().coins = 5;
    Data().tickets = 0;
    // A cost equal to the balance is affordable, and a cost of zero is affordable with nothing in
    // the wallet.
    EXPECT_TRUE(inventory->CanAffordCoinCost(5));
    EXPECT_FALSE(inventory->CanAffordCoinCost(6));
    EXPECT_TRUE(inventory->CanAffordTicketsCost(0));
    EXPECT_FALSE(inventory->CanAffordTicketsCost(1));
}

// Adds nothing to the base: the wallet only needs the id to tell items apart.
struct ItemDefinition : Quellis::Definitions::BaseDefinition {};

// The least a pack needs for the unlock test, which looks through its entities.
struct Pack {
    std::vector<std::shared_ptr<ItemDefinition>> entities;
};

TEST_F(InventoryTest, UnlockedItemsAndPacks) {
    auto a = std::make_shared<ItemDefinition>();
    auto b = std::make_shared<ItemDefinition>();
    // The ids are what the unlocked list stores, so both items need one before they are added or
    // looked up.
    a->EnsureId();
    b->EnsureId();
    Record();
    inventory->AddEntity(*a);
    inventory->AddEntity(*a);
    // Adding is not filtered for duplicates: the same item added twice is listed twice, and
    // neither add raises a coin or ticket event.
    EXPECT_EQ(Data().unlockedEntitiesDefinitionsGuids, (std::vector<std::string>{a->Id(), a->Id()}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(inventory->IsAlreadyUnlocked(*a));
    EXPECT_FALSE(inventory->IsAlreadyUnlocked(*b));

    // An empty pack counts as unlocked, since nothing in it is missing.
    EXPECT_TRUE(inventory->IsAlreadyUnlocked(Pack{}));
    EXPECT_TRUE(inventory->IsAlreadyUnlocked(Pack{{a, a}}));
    EXPECT_FALSE(inventory->IsAlreadyUnlocked(Pack{{a, b}}));
    // A null entry counts as locked, even beside an item that is unlocked.
    EXPECT_FALSE(inventory->IsAlreadyUnlocked(Pack{{a, nullptr}}));
    inventory->AddEntity(*b);
    EXPECT_TRUE(inventory->IsAlreadyUnlocked(Pack{{a, b}}));
}

TEST_F(InventoryTest, AnEffectCreditsOneUnitPerArrivalAndSavesAfterThreeSeconds) {
    // Arrivals spread over 0.5 s to 5.5 s, so the save at 3 s catches only some of them.
    MakeEffects(0.5f, 5.f);
    Record();
    inventory->AddCoinsWithEffect(10, {0, 0, 0});
    EXPECT_EQ(inventory->Coins(), 0);  // nothing at once
    // Goes 0.1 s beyond the save at 3 s, so that the write has surely happened by the time the
    // file is read.
    Run(3.1f);
    const int arrivedBySave = inventory->Coins();
    EXPECT_GT(arrivedBySave, 0);
    EXPECT_LT(arrivedBySave, 10);
    // At most equal, not exactly equal: a coin may land between the save and the end of this run.
    EXPECT_LE(OnDisk().coins, arrivedBySave);
    EXPECT_GT(OnDisk().coins, 0);
    // Brings the time to 6.1 s, past the last possible arrival at 5.5 s.
    Run(3.f);
    EXPECT_EQ(inventory->Coins(), 10);
    EXPECT_EQ(Data().playerStats.coinsEarned, 10);
    // Ten notices for ten coins show that every arrival is credited singly and not as one sum.
    EXPECT_EQ(CountOf("coinsAdded"), 10);
    EXPECT_EQ(CountOf("coinsChanged"), 10);
    EXPECT_LT(OnDisk().coins, 10);  // later arrivals wait for the next save

    // The effect went back to its pool and can pay again, for tickets likewise.
    inventory->AddTicketsWithEffect(3, {0, 0, 0});
    Run(6.f);
    EXPECT_EQ(inventory->Tickets(), 3);
    EXPECT_EQ(CountOf("ticketsAdded"), 3);
}

TEST_F(InventoryTest, CoinsInFlightAreCreditedAndSavedWhenTheEffectDies) {
    MakeEffects(0.5f, 5.f);
    inventory->AddCoinsWithEffect(10, {0, 0, 0});
    inventory->AddTicketsWithEffect(4, {0, 0, 0});
    Run(1.5f);
    // Makes sure that coins are still flying; otherwise destroying the effect would prove nothing.
    ASSERT_LT(inventory->Coins(), 10);
    // A scene change takes the heads-up display, and the flying effects with it.
    Engine::Destroy(hud.Get());
    world.Step(0.05f);
    EXPECT_EQ(inventory->Coins(), 10);
    EXPECT_EQ(inventory->Tickets(), 4);
    EXPECT_EQ(Data().playerStats.coinsEarned, 10);
    // Only about 1.55 s have passed, so this cannot be the delayed save. The dying effect credits
    // what is left and writes the record itself.
    EXPECT_EQ(OnDisk().coins, 10);
    EXPECT_EQ(OnDisk().tickets, 4);
    // Long enough for the original arrivals and the 3 s save to have come due, so that a leftover
    // timer paying a second time would show.
    Run(6.f);
    EXPECT_EQ(inventory->Coins(), 10);  // and nothing twice
}

TEST_F(InventoryTest, WithoutACounterToFlyToTheRewardIsPaidAtOnce) {
    Record();
    // MakeEffects was not called, so there is neither a target nor a controller, and the whole
    // amount is credited within the call.
    inventory->AddCoinsWithEffect(6, {0, 0, 0});
    inventory->AddCoinsWithEffect(-6, {0, 0, 0});
    EXPECT_EQ(inventory->Coins(), 6);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Refused a negative amount"));
    // The immediate credit still goes through the delayed save, so the file has the 6 coins only
    // after 3 s.
    Run(3.1f);
    EXPECT_EQ(OnDisk().coins, 6);
}

// Every reward paid with an effect sounds and writes the record 3 s later, an empty one too:
// that one flies nothing and credits nothing, with or without a counter to fly to.
TEST_F(InventoryTest, EveryEffectRewardSoundsAndSavesEvenForNothing) {
    auto configuration = std::make_shared<Audio::AudioSettingsConfiguration>();
    for (const char* id : {Audio::Audios::Coin_Earned, Audio::Audios::Ticket_Earned}) {
        Audio::AudioSettings settings;
        settings.id = id;
        // The clip takes the name of its audio id, so the history entry can be compared directly
        // with the id.
        settings.clips = {Engine::AudioClip::Silent(id, 0.2f)};
        configuration->audios.push_back(std::move(settings));
    }
    auto* audioObject = Engine::GameObject::Create("Audio");
    // Kept inactive until the configuration is assigned, so the manager already has its sounds
    // when it wakes.
    audioObject->SetActive(false);
    audioObject->AddComponent<Audio::AudioManager>()->configuration = configuration;
    audioObject->SetActive(true);

    struct Case {
        const char* name;
        bool tickets;
        int amount;
        bool withEffects;
    };
    // The counters are built once, when the first row needs them. The rows without effects must
    // therefore stay ahead of the others.
    bool effectsMade = false;
    for (const Case& c : {Case{"no coins", false, 0, false}, Case{"no tickets", true, 0, false},
                          Case{"no coins, counters shown", false, 0, true},
                          Case{"no tickets, counters shown", true, 0, true}, Case{"some tickets", true, 2, true}}) {
        SCOPED_TRACE(c.name);
        if (c.withEffects && !effectsMade) {
            MakeEffects(0.5f, 0.f);
            effectsMade = true;
        }
        events.clear();
        Record();
        const int coins = inventory->Coins(), tickets = inventory->Tickets();
        // Rewards never touch the spent total, so it can serve as a mark. Being one above the last
        // value, it also differs from what the previous row saved: 1 in the first row, 2 in the
        // second.
        const int marker = Data().playerStats.coinsSpent + 1;  // written only by a save
        Data().playerStats.coinsSpent = marker;
        const std::size_t heard = Engine::AudioSystem::Current().History().size();

        if (c.tickets)
            inventory->AddTicketsWithEffect(c.amount, {0, 0, 0});
        else
            inventory->AddCoinsWithEffect(c.amount, {0, 0, 0});
        // Checked before the world steps: the sound belongs to the call and not to an arrival, and
        // there is exactly one.
        ASSERT_EQ(Engine::AudioSystem::Current().History().size(), heard + 1);
        EXPECT_EQ(Engine::AudioSystem::Current().History().back().clip,
                  c.tickets ? Audio::Audios::Ticket_Earned : Audio::Audios::Coin_Earned);
        // The two runs close in on the save: not yet on disk at 2.9 s, there at 3.1 s.
        Run(2.9f);
        EXPECT_NE(OnDisk().playerStats.coinsSpent, marker);
        Run(0.2f);
        EXPECT_EQ(OnDisk().playerStats.coinsSpent, marker);
        Run(1.f);
        EXPECT_EQ(inventory->Coins(), coins);
        EXPECT_EQ(inventory->Tickets(), tickets + c.amount);
        EXPECT_EQ(CountOf("ticketsAdded"), c.amount);
        // Each credited unit raises an added and a changed notice, so 2 tickets give 4 events and
        // an empty reward gives none.
        EXPECT_EQ(static_cast<int>(events.size()), 2 * c.amount);
        // The next row subscribes again, so these must go first or its events would be counted
        // twice.
        subs.Clear();
    }
    // The log is not cleared between rows, so this covers the empty rewards without a counter too:
    // they must not be reported as credited at once.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "credited at once"));
}

TEST_F(InventoryTest, DisplaysShowTheBalanceAsArrivalsComeIn) {
    // Written directly, which raises no event, so the first text must come from the display
    // reading the balance by itself.
    Data().coins = 1234;
    auto* hud = Engine::GameObject::Create("Counters");
    auto* coins = hud->AddComponent<CoinsDisplay>();
    coins->label = Engine::GameObject::Create("CoinLabel", &hud->transform())->AddComponent<Engine::Text>();
    auto* tickets = hud->AddComponent<TicketDisplay>();
    tickets->label = Engine::GameObject::Create("TicketLabel", &hud->transform())->AddComponent<Engine::Text>();
    world.Step(0.05f);
    EXPECT_EQ(coins->label->text(), "1234");  // no grouping
    EXPECT_EQ(tickets->label->text(), "0");
    inventory->SpendCoins(34);
    inventory->AddTickets(2);
    // No world step lies between the change and this check, so the label has to be updated by the
    // wallet's event and not by a later frame.
    EXPECT_EQ(coins->label->text(), "1200");
    EXPECT_EQ(tickets->label->text(), "2");
    Engine::Destroy(hud);
    world.Step(0.05f);
    inventory->AddCoins(1);  // a destroyed display is no longer called
    EXPECT_EQ(inventory->Coins(), 1201);
}

}  // namespace
