// Zones and the level's backdrop: looking a zone up by its id, the ids of zone files, the zone
// controller putting up and replacing backdrops, and the scatter of small decoration pieces.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "world/zones/BackgroundDetail.h"
#include "world/zones/SpawnSmallDetails.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTagGroup.h"

namespace {

using Engine::GameObject;
using Engine::Vec2;

// Checks zone lookup, the controller's choice of backdrop and the scatter of small pieces, using
// zone files from the test data and backdrop and detail templates registered in memory. Each
// fixture owns a World in which the objects are created, and the zone fixture also points the
// global asset root at its data. Starting a component and finishing a destruction wait for
// world.Step, so tests step after spawning and again after destroying. The last two tests stand
// outside the fixtures and work on plain settings or a local World.
constexpr const char* kMeadow = "6b1f0c1e-3d52-4a8e-9f1b-2c7d5e8a9b01";
// Both ids have to equal the guids in the test data's zone files, since the tests compare what
// these ids find with zones loaded by name.
constexpr const char* kHarbour = "a4e2d9c7-51b8-4f03-8c6e-7d1a2b3c4d5e";

// Loads the small test group before each test. A fatal failure in SetUp skips the test body, but
// GoogleTest still runs TearDown, so the global asset root is reset either way.
class ZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two parents up from tests/world/ZonesTest.cpp is tests, and from there the path goes
        // down into data/zones. It is built from __FILE__, so the sources must be reachable at the
        // path the compiler was given.
        Engine::Assets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "zones").string());
        group = Engine::Assets::Load<Game::ZoneTagGroup>("Test");
        ASSERT_TRUE(group);
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // Hands out a bare pointer from a temporary shared_ptr, so something else has to keep the zone
    // alive. Comparing it with zones found through the group also needs repeated loads of one name
    // to give the same object.
    const Game::ZoneTag* Zone(const char* name) { return Engine::Assets::Load<Game::ZoneTag>(name).get(); }

    // A backdrop template named after its zone, with one renderer to find it by.
    static void RegisterBackdrop(const std::string& name, Vec2 at) {
        // The position is captured by value because the builder runs later, when a backdrop is
        // instantiated and this function has long returned.
        Engine::Resources::Current().Register("TestBackdrops/" + name, [at](GameObject& root) {
            root.transform().SetLocalPosition({at, 0});
            GameObject::Create("Ground", &root.transform())->AddComponent<Engine::SpriteRenderer>();
        });
    }

    // Meadow is the fallback for ids that match no zone. A test that needs another default
    // replaces it before calling SetBackground.
    Game::ZoneController* MakeController() {
        auto* controller = GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
        controller->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Test");
        controller->defaultZone = Engine::AssetRef<Game::ZoneTag>("Meadow");
        return controller;
    }

    // Backdrops alive in the scene (top-level copies of the test templates).
    static std::vector<GameObject*> LiveBackdrops() {
        std::vector<GameObject*> out;
        // A renderer somewhere below the root marks a backdrop, which passes over the controller's
        // own object. A root already marked for destruction may still be listed until the next
        // step, so it is filtered out.
        for (GameObject* root : Engine::SceneManager::Current().ActiveScene()->GetRootGameObjects())
            if (root->GetComponentInChildren<Engine::SpriteRenderer>() && !root->IsDestroying()) out.push_back(root);
        return out;
    }

    // Declared before the group, so it is built first and destroyed last.
    Engine::World world;
    std::shared_ptr<Game::ZoneTagGroup> group;
};

// Differences in case, length or trailing space each make a miss, and a miss gives null here.
// Falling back to a default zone is the controller's job, not the group's.
TEST_F(ZonesTest, GetFindsTheFirstZoneWhoseGuidIsExactlyTheId) {
    struct Case {
        std::string id;
        const char* zone;  // null: no zone
    };
    // The same guid with its letters raised, "6B1F..." for "6b1f...". The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    const std::string upper = [] {
        std::string s = kMeadow;
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }();
    // A guid's text has 36 characters, so taking 35 drops the last one, while the entry after it
    // is one character too long.
    const std::vector<Case> cases = {
        {kMeadow, "Meadow"},
        {kHarbour, "Harbour"},  // HarbourCopy shares the id further down the list
        {upper, nullptr},
        {std::string(kMeadow).substr(0, 35), nullptr},
        {std::string(kMeadow) + " ", nullptr},
        {"", nullptr},  // a zone without a guid in its file is given one, never the empty id
        {"6b1f0c1e", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id '" + c.id + "'");
        EXPECT_EQ(group->Get(c.id), c.zone ? Zone(c.zone) : nullptr);
    }
    // Meadow, Harbour, HarbourCopy and Unsaved; the repeated id does not remove a zone from the
    // list.
    ASSERT_EQ(group->Zones().size(), 4u);
    EXPECT_EQ(group->Zones()[0].Get(), Zone("Meadow")) << "in the file's order";
}

TEST_F(ZonesTest, AZoneWithoutGuidGetsOneOnceAndASetGuidNeverChanges) {
    // Opened after SetUp has loaded the group, so the single warning expected below has to arise
    // from here on.
    Engine::LogCapture log;
    const Game::ZoneTag* unsaved = Zone("Unsaved");
    ASSERT_NE(unsaved, nullptr);
    const std::string first = unsaved->Guid();
    // The given id is not known beforehand, so its form and its stability are checked rather than
    // its value.
    EXPECT_TRUE(Engine::Guid::IsValidText(first));
    EXPECT_EQ(unsaved->Guid(), first) << "kept at every later read";
    unsaved->EnsureGuid();
    EXPECT_EQ(unsaved->Guid(), first);
    EXPECT_EQ(group->Get(first), unsaved) << "found by the id it was given";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << "the missing id is a content fault, said once";

    // Meadow's file has a guid, so ensuring it changes nothing and the warning count stays at one.
    const Game::ZoneTag* meadow = Zone("Meadow");
    meadow->EnsureGuid();
    EXPECT_EQ(meadow->Guid(), kMeadow);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

// The two templates sit at different positions, so the position as well as the name tells which
// one was put up. An id that matches no zone, such as Harbour's with its first character cut off,
// ends at the default.
TEST_F(ZonesTest, SetBackgroundPutsUpTheZoneNamedOrTheDefault) {
    RegisterBackdrop("Meadow", {1, 2});
    RegisterBackdrop("Harbour", {-3, 0.5f});
    struct Case {
        std::string id;
        const char* zone;
        Vec2 at;
    };
    const std::vector<Case> cases = {
        {kHarbour, "Harbour", {-3, 0.5f}},
        {kMeadow, "Meadow", {1, 2}},
        {"", "Meadow", {1, 2}},  // an old or blank level
        {"00000000-0000-4000-8000-000000000000", "Meadow", {1, 2}},
        {std::string(kHarbour).substr(1), "Meadow", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id '" + c.id + "'");
        Game::ZoneController* controller = MakeController();
        controller->SetBackground(c.id);
        EXPECT_EQ(controller->CurrentZone(), Zone(c.zone));
        GameObject* backdrop = controller->currentBackground.Get();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->GetName(), c.zone);
        EXPECT_EQ(backdrop->parentObject(), nullptr) << "at the top level of the scene";
        EXPECT_EQ(backdrop->transform().position().xy(), c.at) << "placed as the template is";
        // The backdrop is a root object rather than a child of the controller, so both are
        // destroyed by hand. The step completes the removal before the next case looks at the
        // scene.
        Engine::Destroy(&controller->gameObject());
        Engine::Destroy(backdrop);
        world.Step(1.0f / 60);
    }
}

TEST_F(ZonesTest, ANewBackgroundReplacesTheOldOne) {
    RegisterBackdrop("Meadow", {0, 0});
    RegisterBackdrop("Harbour", {0, 0});
    Game::ZoneController* controller = MakeController();
    EXPECT_EQ(Game::ZoneController::Intance(), controller);
    controller->SetBackground(kHarbour);
    world.Step(1.0f / 60);
    GameObject* harbour = controller->currentBackground.Get();
    ASSERT_NE(harbour, nullptr);
    // A Ref turns empty once its object is gone, so it can be tested after the step, when the raw
    // pointer must no longer be followed.
    const Engine::Ref<GameObject> old = harbour;

    controller->SetBackground("no such zone");
    // Destruction is deferred to the step, so the raw pointer is still good for this one question.
    EXPECT_TRUE(harbour->IsDestroying()) << "the old backdrop goes";
    world.Step(1.0f / 60);
    EXPECT_FALSE(old) << "and is gone after the frame";
    ASSERT_EQ(LiveBackdrops().size(), 1u);
    EXPECT_EQ(LiveBackdrops()[0], controller->currentBackground.Get());
    EXPECT_EQ(LiveBackdrops()[0]->GetName(), "Meadow");
    EXPECT_EQ(controller->CurrentZone(), Zone("Meadow"));

    // A later controller (a new level scene) is the one everybody reaches.
    Game::ZoneController* second = MakeController();
    EXPECT_EQ(Game::ZoneController::Intance(), second);
    Engine::Destroy(&second->gameObject());
    world.Step(1.0f / 60);
    // The first controller is still alive at this point, yet it is not handed out again: the
    // instance is the latest one or none.
    EXPECT_EQ(Game::ZoneController::Intance(), nullptr) << "a destroyed controller is not handed out";
}

TEST_F(ZonesTest, AMissingDefaultZoneShowsNoBackdropAndSaysSo) {
    Game::ZoneController* controller = MakeController();
    // Replaced before SetBackground, so neither the id nor the default leads to a zone.
    controller->defaultZone = Engine::AssetRef<Game::ZoneTag>("Nowhere");
    Engine::LogCapture log;
    controller->SetBackground("");
    EXPECT_EQ(controller->CurrentZone(), nullptr);
    EXPECT_FALSE(controller->currentBackground);
    // A lower bound, so the number of messages is left open.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1);
}

// ---- the scatter ----------------------------------------------------------------------------

class SmallDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same draws on each run. The tests below compare counts of
        // random outcomes with thresholds, and those could fail by chance if the draws changed.
        Engine::Random::Seed(20261226);
        for (const char* name : {"A", "B", "C"}) {
            // Two pictures for each piece, so that a test can see whether they are mirrored
            // separately.
            Engine::Resources::Current().Register(std::string("TestDetails/") + name, [](GameObject& root) {
                GameObject::Create("Left", &root.transform())->AddComponent<Engine::SpriteRenderer>();
                GameObject::Create("Right", &root.transform())->AddComponent<Engine::SpriteRenderer>();
                root.AddComponent<Game::BackgroundDetail>();
            });
        }
    }

    // Takes short names and adds the prefix they were registered under, so "B" becomes
    // "TestDetails/B". Equal scale limits fix the scale.
    static Game::PieceSettings Piece(std::vector<std::string> templates, int amount, float minScale, float maxScale) {
        Game::PieceSettings piece;
        for (auto& t : templates) piece.templates.push_back("TestDetails/" + t);
        piece.amountPerSector = amount;
        piece.minScale = minScale;
        piece.maxScale = maxScale;
        return piece;
    }

    // A backdrop with a spawner over a details object; the pieces appear at its start.
    GameObject* Spawn(std::vector<Game::PieceSettings> pieces, int order = -7) {
        GameObject* backdrop = GameObject::Create("Backdrop");
        GameObject* details = GameObject::Create("Details", &backdrop->transform());
        auto* spawner = backdrop->AddComponent<Game::SpawnSmallDetails>();
        spawner->parent = details;
        spawner->orderInLayer = order;
        spawner->pieces = std::move(pieces);
        // The scatter runs when the spawner starts, so parent, order and pieces must all be set
        // before this step.
        world.Step(1.0f / 60);
        // Returns the parent of the pieces; the backdrop that has to be destroyed afterwards is
        // reached through parentObject.
        return details;
    }

    Engine::World world;
};

// The first index runs along x and the second along y, and together the sectors cover -24 to 24 on
// both axes. Sector [2][5] goes from (-8, 16) to (0, 24).
TEST_F(SmallDetailsTest, SetupMakesSixBySixSectorsOfEightUnits) {
    Game::SpawnSmallDetails spawner;
    spawner.Setup();
    ASSERT_EQ(spawner.sectors.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(spawner.sectors[i].size(), 6u);
        for (int j = 0; j < 6; ++j) {
            const auto& sector = spawner.sectors[i][j];
            EXPECT_EQ(sector.minPosition, Vec2(-24.0f + 8 * i, -24.0f + 8 * j)) << i << "," << j;
            EXPECT_EQ(sector.maxPosition(), sector.minPosition + Vec2(8, 8));
        }
    }
}

// Pieces come column by column, each sector's entries in order, amountPerSector of each; every
// piece lies inside its sector (edges included), with a scale in the entry's range.
TEST_F(SmallDetailsTest, EverySectorGetsItsShareInsideItsBoundsAtTheEntrysScale) {
    struct Case {
        const char* what;
        std::vector<Game::PieceSettings> pieces;
    };
    const std::vector<Case> cases = {
        {"two entries of two", {Piece({"A"}, 2, 0.9f, 1.1f), Piece({"B", "C"}, 2, 0.9f, 1.1f)}},
        {"one fixed scale", {Piece({"C"}, 3, 1.5f, 1.5f)}},
        {"an empty entry and none of another",
         {Piece({}, 4, 1, 1), Piece({"A"}, 0, 1, 1), Piece({"B"}, 1, 0.5f, 2.0f)}},
        {"nothing to scatter", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What one sector receives, in order: (entry, allowed templates).
        std::vector<const Game::PieceSettings*> perSector;
        // An entry without templates yields nothing even when it asks for four, and an amount of
        // zero adds nothing. The third case therefore expects one piece per sector, from its last
        // entry.
        for (const auto& piece : c.pieces)
            if (!piece.templates.empty())
                for (int n = 0; n < piece.amountPerSector; ++n) perSector.push_back(&piece);

        GameObject* details = Spawn(c.pieces);
        const auto& pieces = details->children();
        // The first case has 4 pieces per sector, 144 in all. With nothing to scatter both sides
        // are 0 and the loop below does not run, so its division by perSector.size() never meets a
        // zero.
        ASSERT_EQ(pieces.size(), perSector.size() * 36);
        std::map<std::string, int> templatesUsed;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const GameObject& piece = *pieces[k];
            // Turns the position in the child list back into sector and entry. With 4 per sector,
            // piece 29 is in sector 7 and has slot 1, the second piece of the first entry.
            const std::size_t sector = k / perSector.size();
            const Game::PieceSettings& entry = *perSector[k % perSector.size()];
            // The division by 6 has to stay in integers before the cast, as it gives the column.
            // Sector 7 is column 1, row 1, with its corner at (-16, -16).
            const Vec2 min(-24.0f + 8 * static_cast<float>(sector / 6), -24.0f + 8 * static_cast<float>(sector % 6));
            const Engine::Vec3 at = piece.transform().position();
            EXPECT_TRUE(at.x >= min.x && at.x <= min.x + 8 && at.y >= min.y && at.y <= min.y + 8 && at.z == 0)
                << "piece " << k << " at (" << at.x << ", " << at.y << ") outside sector " << sector;
            const Engine::Vec3 scale = piece.transform().localScale();
            EXPECT_TRUE(scale.x >= entry.minScale && scale.x <= entry.maxScale) << scale.x;
            // The scale is the same on all axes, so the range check on x covers y and z too.
            EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z);
            EXPECT_EQ(piece.transform().localEulerAngles(), Engine::Vec3(0, 0, 0));
            bool allowed = false;
            // A piece carries the last part of its template's path as its name.
            for (const std::string& path : entry.templates) allowed = allowed || path == "TestDetails/" + piece.GetName();
            EXPECT_TRUE(allowed) << "piece " << k << " is a " << piece.GetName();
            ++templatesUsed[piece.GetName()];
        }
        for (const auto& piece : c.pieces) {
            if (piece.amountPerSector <= 0) continue;
            for (const std::string& path : piece.templates) {
                // Cutting at the slash turns "TestDetails/B" into "B", the key used for counting.
                // Entries with an amount of zero were skipped above, since their templates are
                // rightly absent.
                EXPECT_GT(templatesUsed[path.substr(path.find('/') + 1)], 0) << path << " is never chosen";
            }
        }
        // Picks out the first case by its shape. Each of its entries gives 2 pieces in 36 sectors,
        // 72 in all; how B and C share theirs is random, so their sum is checked.
        if (c.pieces.size() == 2 && c.pieces[0].amountPerSector == 2) {
            EXPECT_EQ(templatesUsed["A"], 72);
            EXPECT_EQ(templatesUsed["B"] + templatesUsed["C"], 72);
        }
        // Destroying the backdrop takes the details object and its pieces along, so the references
        // into the child list must not be used after the step.
        Engine::Destroy(details->parentObject());
        world.Step(1.0f / 60);
    }
}

TEST_F(SmallDetailsTest, PiecesLieOnTheGroundLayerAndAreMirroredAtRandom) {
    GameObject* details = Spawn({Piece({"A"}, 3, 1, 1)}, -7);
    int mirrored = 0, plain = 0, mixed = 0;
    for (const auto& piece : details->children()) {
        const auto renderers = piece->GetComponentsInChildren<Engine::SpriteRenderer>();
        ASSERT_EQ(renderers.size(), 2u);
        for (const Engine::SpriteRenderer* r : renderers) {
            EXPECT_EQ(r->sortingLayerName(), "Ground");
            EXPECT_EQ(r->sortingOrder(), -7);
            (r->flipX() ? mirrored : plain)++;
        }
        // Stays at zero if one flip is drawn for the whole piece. With even odds for each picture,
        // about half of the 108 pieces would be mixed, far above the threshold.
        if (renderers[0]->flipX() != renderers[1]->flipX()) ++mixed;
    }
    // 216 renderers: both outcomes come up often, and the two pictures of a piece flip apart.
    EXPECT_GT(mirrored, 60);
    // With even odds about 108 of the 216 would fall on each side, so 60 leaves wide room for
    // chance.
    EXPECT_GT(plain, 60);
    EXPECT_GT(mixed, 20);
}

TEST_F(SmallDetailsTest, AMissingPieceTemplateLeavesAGapAndIsReportedOnce) {
    Engine::LogCapture log;
    // Asks for 2 pieces in each of 36 sectors, 72 in all. A draw of the missing template is not
    // made up for with another one, so the count ends between 0 and 72.
    GameObject* details = Spawn({Piece({"A", "Missing"}, 2, 1, 1)});
    // The missing template is drawn again and again during the scatter, but the error is logged a
    // single time.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_GT(details->children().size(), 0u);
    EXPECT_LT(details->children().size(), 72u);
    for (const auto& piece : details->children()) EXPECT_EQ(piece->GetName(), "A");
}

// The name is what follows the last slash of the first template, or the whole text if there is no
// slash. A title already set is kept, and without templates the title stays empty.
TEST(PieceSettingsTest, AnUntitledEntryTakesItsFirstTemplatesName) {
    struct Case {
        std::string title;
        std::vector<std::string> templates;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", {"Backdrops/Details/Forest_GrassTuft", "Backdrops/Details/Forest_Clover"}, "Forest_GrassTuft"},
        {"Tufts", {"Backdrops/Details/Forest_GrassTuft"}, "Tufts"},
        {"", {}, ""},
        {"", {"Plain"}, "Plain"},
    };
    for (const Case& c : cases) {
        Game::PieceSettings piece;
        piece.title = c.title;
        piece.templates = c.templates;
        piece.Validate();
        EXPECT_EQ(piece.title, c.expected);
    }
}

TEST(BackgroundDetailTest, SortingOrderReachesEveryActivePictureBeforeItStarts) {
    Engine::World world;
    GameObject* piece = GameObject::Create("Piece");
    auto* a = GameObject::Create("A", &piece->transform())->AddComponent<Engine::SpriteRenderer>();
    auto* b = GameObject::Create("B", &piece->transform())->AddComponent<Engine::SpriteRenderer>();
    GameObject* hidden = GameObject::Create("Hidden", &piece->transform());
    auto* c = hidden->AddComponent<Engine::SpriteRenderer>();
    // Switched off before the detail is added, so it is inactive whenever the detail gathers its
    // renderers.
    hidden->SetActive(false);
    auto* detail = piece->AddComponent<Game::BackgroundDetail>();
    // The world has not been stepped, so the call has to reach the pictures without relying on the
    // component's start.
    detail->SetSortingOrder(12);
    for (const Engine::SpriteRenderer* r : {a, b}) {
        EXPECT_EQ(r->sortingLayerName(), "Ground");
        EXPECT_EQ(r->sortingOrder(), 12);
    }
    EXPECT_EQ(c->sortingLayerName(), "Default") << "only the piece's active pictures";
    // The hidden picture is left out of the stored list as well, not just passed over when the
    // order is set.
    EXPECT_EQ(detail->renderers.size(), 2u);
}

}  // namespace
