/*
 * Checks the state that lives as long as the process, and that one reset call brings it back to
 * its start. The guid source is seeded and drawn from to show whether it repeats, a counting hook
 * shows that registered hooks run, and the object registry is reset with and without live objects.
 * Since this state is shared by all tests in the process, each test first sets or resets what it
 * relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/ProcessState.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

std::vector<std::string> Draw(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Guid::NewText());
    return out;
}

TEST(GuidTest, SeededSourceRepeatsAndTheDefaultIsRandom) {
    Guid::Seed(42);
    const auto first = Draw(4);
    Guid::Seed(42);
    EXPECT_EQ(Draw(4), first);
    Guid::Seed(43);
    EXPECT_NE(Draw(4), first);
    for (const auto& g : first) {
        EXPECT_TRUE(Guid::IsValidText(g)) << g;
        // The text is grouped 8-4-4-4-12, so index 14 opens the third group, which holds the
        // version, and index 19 opens the fourth, whose first digit holds the variant.
        EXPECT_EQ(g[14], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        EXPECT_EQ(g, [&] { std::string l = g; std::transform(l.begin(), l.end(), l.begin(), ::tolower); return l; }());
    }
    Guid::Unseed();
    const auto a = Draw(2), b = Draw(2);
    EXPECT_NE(a, b);
    EXPECT_NE(a, first);
}

int gHookRuns = 0;

TEST(ProcessStateTest, OneResetRunsEveryRegisteredHook) {
    // Static, so the hook is registered once and its registrar outlives the test. Later resets run
    // the hook too, which is why it touches only a global counter.
    static const ProcessState::Registrar registrar("test counter", [] { ++gHookRuns; });
    // A subsystem registers its hook in the file that keeps its state: it is there whenever the
    // state is linked in.
    Localization::Instance().SetCurrentLanguage("xx");
    const auto names = ProcessState::Names();
    for (const char* expected : {"object registry", "guid source", "assets", "localisation", "world", "test counter"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    gHookRuns = 0;
    Guid::Seed(7);
    const auto seeded = Draw(2);
    Assets::SetRoot("/somewhere/else");
    ResetProcessState();
    EXPECT_EQ(gHookRuns, 1);
    EXPECT_NE(Assets::Root(), "/somewhere/else");
    Guid::Seed(7);
    EXPECT_EQ(Draw(2), seeded);
    ResetProcessState();
    EXPECT_NE(Draw(2), seeded) << "random again after a reset";
}

TEST(ProcessStateTest, TheRegistryResetsOnlyWhenNothingIsAlive) {
    ResetProcessState();
    EXPECT_EQ(ObjectRegistry::Instance().LiveCount(), 0u);
    ObjectId stale;
    {
        // The inner scope ends the world and the object in it, which is what lets the Reset after
        // it succeed.
        World world;
        GameObject* go = GameObject::Create("kept");
        stale = go->GetId();
        LogCapture log;
        EXPECT_FALSE(ObjectRegistry::Instance().Reset());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "alive"));
        EXPECT_EQ(ObjectRegistry::Instance().Resolve(stale), go) << "live objects keep their slots";
    }
    EXPECT_TRUE(ObjectRegistry::Instance().Reset());
    World world;
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_EQ(ObjectRegistry::Instance().Resolve(stale), nullptr) << "an id from before never resolves again";
    // The serial tells ids apart even if the new object lands in the old one's slot.
    EXPECT_NE(fresh->GetId().serial, stale.serial);
}

}  // namespace
