// The orientation switcher: which layout a canvas of a given shape shows and how its scaler
// is set, again whenever the canvas changes size; a switcher without its two phone layouts
// turns itself off.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "foundation/screen/OrientationSwitcher.h"

using namespace Engine;

namespace {

struct OrientationCase {
    const char* name;
    int width, height;
    bool tabletLayouts;
    const char* shown;  // the one layout that is active
    Vec2 reference;
    float match;
    bool scaler = true;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

struct OrientationSwitcherTest : ::testing::Test {
    World world;

    void TearDown() override { Screen::SetFallbackSize(1280, 720); }

    // A canvas root with the named layouts below it, made active in one go as a scene would.
    GameObject* MakeCanvas(bool tabletLayouts, bool scaler = true) {
        GameObject* root = GameObject::Create("Canvas");
        root->SetActive(false);
        root->AddComponent<Canvas>();
        if (scaler) root->AddComponent<CanvasScaler>();
        for (const char* name : {"Landscape", "Portrait", "LandscapeTablet", "PortraitTablet"}) {
            if (!tabletLayouts && std::string(name).find("Tablet") != std::string::npos) continue;
            GameObject::Create(name, &root->transform());
        }
        root->AddComponent<OrientationSwitcher>();
        root->SetActive(true);
        return root;
    }

    static std::string Shown(const GameObject& root) {
        std::string shown;
        for (const auto& child : root.children())
            if (child->activeSelf()) shown += (shown.empty() ? "" : "+") + child->GetName();
        return shown;
    }
};

class OrientationTable : public OrientationSwitcherTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTable, TheShapeOfTheCanvasPicksTheLayout) {
    const OrientationCase& c = GetParam();
    Screen::SetFallbackSize(c.width, c.height);
    GameObject* root = MakeCanvas(c.tabletLayouts, c.scaler);
    world.Step(0.02f);  // the layout pass measures the canvas
    EXPECT_EQ(Shown(*root), c.shown);
    if (c.scaler) {
        const auto* scaler = root->GetComponent<CanvasScaler>();
        EXPECT_EQ(scaler->referenceResolution(), c.reference);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, OrientationTable,
    ::testing::Values(
        OrientationCase{"Phone1920x1080", 1920, 1080, true, "Landscape", {1920, 1080}, 0.2f},
        OrientationCase{"Phone1080x1920", 1080, 1920, true, "Portrait", {1080, 1980}, 0.8f},
        OrientationCase{"Tablet1200x1600", 1200, 1600, true, "PortraitTablet", {1080, 1980}, 0.8f},
        OrientationCase{"Tablet1600x1200", 1600, 1200, true, "LandscapeTablet", {1920, 1080}, 0.2f},
        OrientationCase{"SquareIsLandscape", 1000, 1000, true, "LandscapeTablet", {1920, 1080}, 0.2f},
        OrientationCase{"SquareWithoutTabletLayouts", 1000, 1000, false, "Landscape", {1920, 1080}, 0.2f},
        OrientationCase{"TabletShapeWithoutTabletLayouts", 1200, 1600, false, "Portrait", {1080, 1980}, 0.8f},
        // Exactly 3:2 is a phone (the cutoff is strict); no scaler, so the rectangle is the
        // screen to the pixel.
        OrientationCase{"ThreeToTwoIsAPhone", 1500, 1000, true, "Landscape", {}, 0, false},
        OrientationCase{"JustBelowThreeToTwoIsATablet", 1499, 1000, true, "LandscapeTablet", {}, 0, false}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OrientationSwitcherTest, TurningTheScreenSwitchesTheLayout) {
    Screen::SetFallbackSize(1920, 1080);
    GameObject* root = MakeCanvas(true);
    world.Step(0.02f);
    ASSERT_EQ(Shown(*root), "Landscape");
    GameObject* copy = Instantiate(*root);  // a copy listens to its own canvas
    Screen::SetFallbackSize(1080, 1920);
    world.Step(0.02f);
    EXPECT_EQ(Shown(*root), "Portrait");
    EXPECT_EQ(Shown(*copy), "Portrait");
    Screen::SetFallbackSize(1200, 1600);
    world.Step(0.02f);
    EXPECT_EQ(Shown(*root), "PortraitTablet");
    EXPECT_EQ(Shown(*copy), "PortraitTablet");
}

TEST_F(OrientationSwitcherTest, WithoutBothPhoneLayoutsItTurnsItselfOff) {
    LogCapture log;
    GameObject* root = GameObject::Create("Canvas");
    root->SetActive(false);
    root->AddComponent<Canvas>();
    GameObject::Create("Landscape", &root->transform());
    root->AddComponent<OrientationSwitcher>();
    root->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Landscape or Portrait view missing in OrientationSwitcher"));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(OrientationSwitcherTest, LayoutsSetByHandWinOverTheChildNames) {
    Screen::SetFallbackSize(1080, 1920);
    GameObject* root = GameObject::Create("Canvas");
    root->SetActive(false);
    root->AddComponent<Canvas>();
    GameObject* wide = GameObject::Create("Wide", &root->transform());
    GameObject* tall = GameObject::Create("Tall", &root->transform());
    GameObject* named = GameObject::Create("Portrait", &root->transform());
    auto* switcher = root->AddComponent<OrientationSwitcher>();
    switcher->landscape = wide;
    switcher->portrait = tall;
    root->SetActive(true);
    world.Step(0.02f);
    EXPECT_TRUE(tall->activeSelf());
    EXPECT_FALSE(wide->activeSelf());
    EXPECT_TRUE(named->activeSelf());  // not one of its layouts: left alone
}

}  // namespace
