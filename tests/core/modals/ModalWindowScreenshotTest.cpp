// Each window kind drawn headless over a backdrop and written to the test output folder, so
// the looks can be checked by eye; the pixels also show the panel and the button colours.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "core/modals/BasicTutorialModalWindow.h"
#include "core/modals/DropdownModalWindow.h"
#include "core/modals/InputModalWindow.h"
#include "core/modals/LoadingModalWindow.h"
#include "core/modals/RatingModalWindow.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/modals/SimpleToastModalWindow.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/input/InputControllerFixture.h"
#include "tests/support/HeadlessDevice.h"

using namespace Game;

namespace {

// Draws modal windows through a hidden 1280 by 720 graphics device that the whole suite shares,
// opened once before the first test and closed after the last. A test builds a window over a plain
// backdrop, and Shoot then steps the frames, reads the pixels back and saves them as a PNG. Where
// a look can be measured, the test counts pixels near an expected colour and compares the count
// with a generous limit; the other pictures are only saved. Without a device the tests are
// skipped, not failed.
class ModalWindowScreenshots : public InputControllerFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("modal window shots", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        // The skip returns from SetUp at once, so neither the rest of the set-up nor the test body
        // runs with a null device.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        InputControllerFixture::SetUp();
        RegisterModalWindowTemplates();
        // A light scene behind the window, as a menu would be.
        auto* go = Engine::GameObject::Create("Backdrop");
        go->AddComponent<Engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        go->AddComponent<Engine::Canvas>()->SetSortingOrder(0);
        auto* fill = Engine::GameObject::Create("Fill", &go->transform());
        auto* rt = fill->AddComponent<Engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        // Later tests count this exact colour to tell whether a window dims the scene, so a change
        // here must be repeated in their CountNear calls.
        fill->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(150, 205, 235));
    }

    // Lets the show animation end, draws and saves; returns the picture (rows top first).
    Engine::Gfx::ImageRGBA Shoot(const std::string& name) {
        // The animation test finds the show finished after 8 frames, so 12 leave a few to spare; a
        // shorter wait could catch the window half faded.
        Frames(12);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{1280, 720, {}};
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed read the picture is still saved and returned.
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/modal_" + name + ".png"));
        return picture;
    }
    // Pixels near a colour anywhere in the picture.
    static int CountNear(const Engine::Gfx::ImageRGBA& p, int r, int g, int b, int tolerance = 30) {
        int n = 0;
        // Four bytes make one pixel. Adding 3 to i, instead of taking 3 from the size, keeps an
        // empty picture from wrapping the unsigned size, so it simply counts 0.
        for (std::size_t i = 0; i + 3 < p.pixels.size(); i += 4)
            if (std::abs(p.pixels[i] - r) < tolerance && std::abs(p.pixels[i + 1] - g) < tolerance &&
                std::abs(p.pixels[i + 2] - b) < tolerance)
                ++n;
        return n;
    }

    Engine::LogCapture quiet;  // no audio manager here
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(ModalWindowScreenshots, SimpleWindowWithEachButtonLook) {
    SimpleModalWindow::Create(true)
        ->SetHeader("Modal With Buttons")
        .SetBody("Here goes body")
        .AddButton("Yes", {}, ModalButtonType::Success)
        .AddButton("No", {}, ModalButtonType::Danger)
        .AddButton("Maybe", {}, ModalButtonType::Warning)
        .AddButton("Cancel", {}, ModalButtonType::Normal)
        .Show();
    const auto picture = Shoot("simple");
    EXPECT_GT(CountNear(picture, 245, 237, 222, 14), 40000) << "the cream panel";
    // At tolerance 40 the four button colours do not overlap, so one pixel cannot count for two
    // buttons. Green and blue, the closest in red, are still 145 apart in blue.
    EXPECT_GT(CountNear(picture, 60, 160, 80, 40), 1500) << "a green button";
    EXPECT_GT(CountNear(picture, 225, 70, 70, 40), 1500) << "a red button";
    EXPECT_GT(CountNear(picture, 245, 185, 50, 40), 1500) << "an amber button";
    EXPECT_GT(CountNear(picture, 65, 140, 225, 40), 1500) << "a blue button";
}

TEST_F(ModalWindowScreenshots, ToastWithEachIcon) {
    const struct {
        ModalButtonType type;
        const char* name;
    } kinds[] = {{ModalButtonType::Success, "toast_positive"},
                 {ModalButtonType::Danger, "toast_negative"},
                 {ModalButtonType::Warning, "toast_warning"}};
    for (const auto& kind : kinds) {
        ToastModalWindow* t = ToastModalWindow::Create(true);
        // Delay 0 turns off the toast's own close, so it cannot vanish while the frames for the
        // picture run.
        t->SetHeader("Hey!").SetBody("Hello there! This is a toast modal window.").SetIcon(kind.type).SetDelay(0).Show();
        const auto picture = Shoot(kind.name);
        EXPECT_GT(CountNear(picture, 245, 237, 222, 14), 20000) << kind.name;
        // The picture has 921,600 pixels, so more than half of them must still show the backdrop
        // almost unchanged.
        EXPECT_GT(CountNear(picture, 150, 205, 235, 8), 500000) << "a toast leaves the scene undimmed";
        t->Close();
        // Lets the hide play out, so the old toast does not appear in the next picture.
        Frames(20);
    }
}

TEST_F(ModalWindowScreenshots, SimpleToastAndLoading) {
    SimpleToastModalWindow* toast = SimpleToastModalWindow::Create(true);
    toast->SetHeader("Saved").SetBody("Your level was saved.").SetDelay(0).Show();
    Shoot("simple_toast");
    toast->Close();
    Frames(20);
    LoadingModalWindow::Create(false)->SetHeader("Please wait").SetBody("Connecting...").Show();
    const auto picture = Shoot("loading");
    // The same backdrop colour as in the toast test, with the opposite demand: at most about a
    // ninth of the picture may still show it undimmed.
    EXPECT_LT(CountNear(picture, 150, 205, 235, 8), 100000) << "the waiting window dims the scene";
}

TEST_F(ModalWindowScreenshots, Prompts) {
    InputModalWindow* input = InputModalWindow::Create(true);
    input->SetHeader("Input Field Modal").SetBody("Enter something:").SetInputField({}, {}, "Initial value", "It is a placeholder").Show();
    Shoot("input");
    input->Close();
    Frames(20);

    DropdownModalWindow* list = DropdownModalWindow::Create(true);
    list->SetHeader("Choose a zone").SetBody("Where does your level take place?").Setup({}, {"Forest", "City", "Beach"}).Show();
    Shoot("dropdown");
    list->Close();
    Frames(20);

    RatingModalWindow* rating = RatingModalWindow::Create(true);
    rating->SetHeader("Rate this level").SetBody("How much did you enjoy it?").Show();
    // Set after Show, so the picture also proves that a change to an open window is drawn.
    rating->ratingInput->SetValue(4);
    const auto picture = Shoot("rating");
    // The limit covers the stars together, about 1,000 pixels for each of the four.
    EXPECT_GT(CountNear(picture, 242, 168, 29, 30), 4000) << "four golden stars";
}

TEST_F(ModalWindowScreenshots, TutorialBubble) {
    BasicTutorialModalWindow* w = BasicTutorialModalWindow::Create(false);
    w->SetHeader("Your first find").SetBody("Tap the glowing spot to look closer.").AddButton("Got it").Show();
    w->unmaskableController->SetSize(180, 180);
    Shoot("tutorial");
}

}  // namespace
