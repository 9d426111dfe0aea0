// A panel with a label and a button drawn headless: the text lands inside the panel, the
// button shows its own colour and label, and a click at its pixels reaches it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/HeadlessDevice.h"

using namespace Engine;
using namespace UiTest;

namespace {

// The graphics device is opened once for the whole suite and kept in a static pointer, while each
// test gets a World of its own that TearDown releases before the device is closed. When no device
// could be opened, SetUp skips before a World is made, so world_ stays null and resetting it does
// nothing.
class UiRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("ui render tests", 320, 180); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        world_ = std::make_unique<World>();
    }
    void TearDown() override { world_.reset(); }

    static inline Gfx::GraphicsDevice* device_ = nullptr;
    std::unique_ptr<World> world_;
};

// Places an element by the offset between its own centre and its parent's, relying on the anchors
// and pivot a new RectTransform starts with. The label, 200 by 30 at {0, 35} in a panel centred on
// (160, 90), has its centre at (160, 125) and so covers x 60..260, y 110..140.
template <class T>
T* Element(const char* name, Transform& parent, Vec2 centreFromParentCentre, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centreFromParentCentre);
    return go->AddComponent<T>();
}

TEST_F(UiRenderTest, PanelWithLabelAndButton) {
    // The pixel rectangles below are worked out for a 320 by 180 screen, so another width ends the
    // test here.
    ASSERT_EQ(Screen::width(), 320);
    Canvas* canvas = MakeCanvas();
    // Panel: x 40..280, y 30..150 (y up).
    Image* panel = Element<Image>("Panel", canvas->transform(), {0, 0}, {240, 120});
    panel->SetColor(Color::FromBytes(30, 50, 120));
    // Label: x 60..260, y 110..140, white.
    Text* label = Element<Text>("Label", panel->transform(), {0, 35}, {200, 30});
    label->SetText("Find the fairy");
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    // Button: x 110..210, y 45..85, orange with a dark label.
    Image* buttonImage = Element<Image>("Button", panel->transform(), {0, -25}, {100, 40});
    buttonImage->SetColor(Color::FromBytes(240, 150, 40));
    Button* button = buttonImage->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Text* caption = Element<Text>("Caption", buttonImage->transform(), {0, 0}, {100, 40});
    caption->SetText("Play");
    caption->SetFontSize(20);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    caption->SetColor(Color::Black());
    // The caption fills the same rectangle as the button, so it is kept out of raycasts and the
    // click meets the button's own image.
    caption->SetRaycastTarget(false);
    // This single step has to do the drawing, as nothing else renders before the pixels are read.
    world_->Step(1.0f / 60.0f);

    device_->BindDefaultTarget();
    Gfx::ImageRGBA picture{320, 180, {}};
    // The loops below index the whole buffer, so a failed read must end the test.
    ASSERT_TRUE(Gfx::ReadPixels(0, 0, 320, 180, picture.pixels));
    const std::string dir = FF_TEST_OUTPUT_DIR;
    EXPECT_TRUE(Gfx::SavePng(picture, dir + "/ui_panel_label_button.png"));

    auto pixel = [&](int x, int y) {  // y up
        // Rows are stored top first with four bytes a pixel, so y is flipped: pixel(0, 0) is row
        // 179 and starts at byte 229120.
        return &picture.pixels[(static_cast<std::size_t>(179 - y) * 320 + static_cast<std::size_t>(x)) * 4];
    };
    auto inside = [](int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
    int labelInk = 0, inkOutsideLabel = 0, captionInk = 0, buttonFill = 0, panelFill = 0, outsidePanelLit = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t* p = pixel(x, y);
            // The four tests leave a margin around the colours set above. The panel's own 30, 50,
            // 120 counts as blue but not dark, because its last channel is over 70.
            const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
            const bool dark = p[0] < 70 && p[1] < 70 && p[2] < 70;
            const bool orange = p[0] > 220 && p[1] > 130 && p[1] < 170 && p[2] < 60;
            const bool blue = p[0] < 40 && p[2] > 110 && p[2] < 130;
            // The conditional picks one of two counters, and the increment applies to the one
            // picked.
            if (white) (inside(x, y, 60, 110, 260, 140) ? labelInk : inkOutsideLabel)++;
            if (dark && inside(x, y, 110, 45, 210, 85)) ++captionInk;
            if (orange && inside(x, y, 110, 45, 210, 85)) ++buttonFill;
            if (blue) ++panelFill;
            if (!inside(x, y, 40, 30, 280, 150) && !dark) ++outsidePanelLit;
        }
    EXPECT_GT(labelInk, 150) << "the label's letters show inside its rectangle";
    EXPECT_EQ(inkOutsideLabel, 0);
    EXPECT_GT(captionInk, 60) << "the button's caption shows on the button";
    // The button covers 4000 pixels, so over half must stay orange under the caption. The panel
    // covers 28800, and 18800 remain without the button and label rectangles.
    EXPECT_GT(buttonFill, 2000);
    EXPECT_GT(panelFill, 15000);
    EXPECT_EQ(outsidePanelLit, 0) << "nothing is drawn outside the panel";

    Click({160, 65});
    Click({160, 125});  // the label, not the button
    EXPECT_EQ(clicks, 1);
}

}  // namespace
