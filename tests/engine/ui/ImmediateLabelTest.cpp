// Labels drawn for a frame at a time: one label per Draw of the frame, reused frame after
// frame, hidden once a frame goes by without a Draw, kept across scene changes, and drawn
// above every canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/Scene.h"
#include "engine/ui/ImmediateLabel.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;

namespace {

// Draws its lines in its update, as a read-out of a test build would.
class Readout : public Component {
public:
    int lines = 1;
    void Update() override {
        for (int i = 0; i < lines; ++i)
            ImmediateLabel::Draw({10, 100.0f - 20.0f * static_cast<float>(i), 200, 16}, "line " + std::to_string(i), 16,
                                 Color::White());
    }
};

std::vector<std::string> ShownTexts() {
    std::vector<std::string> out;
    for (const Text* t : ImmediateLabel::Shown()) out.push_back(t->text());
    return out;
}

TEST(ImmediateLabelTest, EachFrameShowsWhatItDrewAndNoMore) {
    World world;
    auto* readout = GameObject::Create("Readout")->AddComponent<Readout>();
    readout->lines = 2;
    world.Step(0.02f);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"line 0", "line 1"}));
    const Text* first = ImmediateLabel::Shown()[0];

    readout->lines = 1;
    world.Step(0.02f);
    ASSERT_EQ(ShownTexts(), (std::vector<std::string>{"line 0"}));
    EXPECT_EQ(ImmediateLabel::Shown()[0], first);  // the same label again, not a new one

    readout->lines = 0;
    world.Step(0.02f);
    EXPECT_TRUE(ImmediateLabel::Shown().empty());
    readout->lines = 3;
    world.Step(0.02f);
    EXPECT_EQ(ShownTexts().size(), 3u);
}

TEST(ImmediateLabelTest, LabelsOutliveSceneChangesAndComeBackWhenDestroyed) {
    World world;
    world.scenes().Register("Next", [](Scene&) {});
    auto* readout = GameObject::Create("Readout")->AddComponent<Readout>();
    SceneManager::DontDestroyOnLoad(&readout->gameObject());
    world.Step(0.02f);
    world.scenes().LoadScene("Next");
    world.Step(0.02f);
    ASSERT_EQ(ShownTexts(), (std::vector<std::string>{"line 0"}));
    // Something that clears every root takes the labels too: the next Draw makes them again.
    Destroy(ImmediateLabel::Shown()[0]->gameObject().parentObject());
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"line 0"}));
}

TEST(ImmediateLabelTest, ALabelIsDrawnOverEveryCanvas) {
    Gfx::GraphicsDevice* device = TestSupport::OpenHiddenDevice("immediate label test", 320, 180);
    if (!device) GTEST_SKIP() << "no graphics device here";
    {
        World world;
        Canvas* top = UiTest::MakeCanvas(30000, "Popup");
        UiTest::MakeBox("Cover", top->transform(), {160, 90}, {320, 180})
            ->GetComponent<Image>()
            ->SetColor(Color::FromBytes(40, 60, 140));
        struct FrameTime : Component {
            void Update() override {
                ImmediateLabel::Draw({0, 180 - 16, 320, 16}, "16.7 ms (60 fps)", 16, Color::White());
            }
        };
        GameObject::Create("FPS")->AddComponent<FrameTime>();
        world.Step(1.0f / 60);

        device->BindDefaultTarget();
        Gfx::ImageRGBA picture{320, 180, {}};
        ASSERT_TRUE(Gfx::ReadPixels(0, 0, 320, 180, picture.pixels));
        EXPECT_TRUE(Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/immediate_label_over_canvas.png"));
        int bright = 0, brightBelow = 0;
        for (int y = 0; y < 180; ++y)  // rows from the top
            for (int x = 0; x < 320; ++x) {
                const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * 320 + x) * 4];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++(y < 20 ? bright : brightBelow);
            }
        EXPECT_GT(bright, 40);       // the text shows at the top, over the cover
        EXPECT_EQ(brightBelow, 0);   // and nowhere else
    }
    TestSupport::CloseHiddenDevice(device);
}

}  // namespace
