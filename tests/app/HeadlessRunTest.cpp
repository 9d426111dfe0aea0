#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/gfx/Image.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& arguments) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + FF_GAME_EXECUTABLE +
                                "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRunTest, ReachesTheMainMenuAndWritesItsScreenshot) {
    const fs::path out = fs::path(FF_TEST_OUTPUT_DIR) / "headless-main-menu";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path shot = out / "main-menu.png";
    // 330 frames of 1/60 s: past the start-up cover (0.5 s) and the 4.2 s of the scene change.
    ASSERT_EQ(RunGame("--headless --frames 330 --fixed-dt 0.0166667 --data-dir '" + (out / "data").string() +
                  "' --screenshot '" + shot.string() + "'"),
              0);
    auto image = Engine::Gfx::LoadFile(shot.string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    auto pixel = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
        return std::array<int, 3>{image->pixels[i], image->pixels[i + 1], image->pixels[i + 2]};
    };
    // Sky above, grass below, and a light title panel with dark text in the middle.
    const auto sky = pixel(40, 40);
    EXPECT_GT(sky[2], sky[0] + 40);
    const auto grass = pixel(640, 700);
    EXPECT_GT(grass[1], grass[0] + 40);
    int darkInPanel = 0;
    for (int x = 320; x < 960; ++x)
        if (pixel(x, 360)[0] < 100) ++darkInPanel;
    EXPECT_GT(darkInPanel, 20) << "the scene title is drawn";
    // The save folder was made private to the player.
    EXPECT_TRUE(fs::exists(out / "data"));
    EXPECT_EQ(fs::status(out / "data").permissions() & fs::perms::all, fs::perms::owner_all);
}

// Straight into a story level: the forest ground and the level's items, not the main menu's
// sky. The level is found by its name or its guid.
TEST(HeadlessRunTest, OpensTheStoryLevelAskedFor) {
    const fs::path out = fs::path(FF_TEST_OUTPUT_DIR) / "headless-game-loader";
    fs::remove_all(out);
    fs::create_directories(out);
    for (const char* level : {"Forest_01", "bfcb17b0-e5d4-46b9-83b0-35ed41622e0a"}) {
        SCOPED_TRACE(level);
        const fs::path shot = out / (std::string(level) + ".png");
        ASSERT_EQ(RunGame(std::string("--headless --frames 420 --fixed-dt 0.0166667 --level ") + level +
                          " --data-dir '" + (out / "data").string() + "' --screenshot '" + shot.string() + "'"),
                  0);
        auto image = Engine::Gfx::LoadFile(shot.string());
        ASSERT_TRUE(image.has_value());
        int grass = 0, wood = 0;
        for (std::size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
            const int r = image->pixels[i], g = image->pixels[i + 1], b = image->pixels[i + 2];
            if (g > r + 30 && g > b + 60) ++grass;
            if (r > 150 && g > 90 && g < 190 && b < 120 && r - b > 60) ++wood;
        }
        const int pixels = image->width * image->height;
        EXPECT_GT(grass, pixels / 3) << "the forest ground";
        EXPECT_GT(wood, 10000) << "the picnic table, the stump and the chest";
    }
}

// A replayed script reaches the game as a player's input does: recording the same run writes
// those events back, on their frames and at their points.
TEST(HeadlessRunTest, ReplaysAnInputScriptAndRecordsTheSession) {
    const fs::path out = fs::path(FF_TEST_OUTPUT_DIR) / "headless-input-script";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path script = out / "script.json";
    std::ofstream(script) << R"({"events": [
        {"frame": 20, "type": "mouse_move", "x": 640, "y": 200},
        {"frame": 21, "type": "mouse_button", "x": 640, "y": 200, "down": true, "button": "left"},
        {"frame": 22, "type": "mouse_button", "x": 640, "y": 200, "down": false, "button": "left"},
        {"frame": 30, "type": "key", "key": "Tab", "down": true},
        {"frame": 31, "type": "key", "key": "Tab", "down": false}
    ]})";
    const fs::path recording = out / "recording.json";
    ASSERT_EQ(RunGame("--headless --frames 40 --data-dir '" + (out / "data").string() + "' --input-script '" +
                      script.string() + "' --record-input '" + recording.string() + "'"),
              0);
    std::ifstream in(recording);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* expected : {R"("frame":20,"type":"mouse_move","x":640.0,"y":200.0)",
                                 R"({"button":"left","down":true,"frame":21,"type":"mouse_button","x":640.0,"y":200.0})",
                                 R"({"down":false,"frame":31,"key":"Tab","type":"key"})"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;

    EXPECT_EQ(RunGame("--headless --frames 2 --input-script '" + (out / "missing.json").string() + "'"), 2)
        << "a script that cannot be read stops the start";
}

// The level scene with no level chosen opens empty and says so; an unknown scene is refused
// with a message, and the game still starts (at the menu).
TEST(HeadlessRunTest, TheLevelSceneWithNoLevelAndAnUnknownScene) {
    const fs::path out = fs::path(FF_TEST_OUTPUT_DIR) / "headless-empty-level";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path log = out / "log.txt";
    ASSERT_EQ(RunGame("--headless --frames 330 --fixed-dt 0.0166667 --scene Game_Loader --data-dir '" +
                      (out / "data").string() + "' --log-file '" + log.string() + "'"),
              0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("No level was chosen; the level scene stays empty"), std::string::npos);
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_EQ(RunGame("--headless --frames 5 --scene Nowhere --data-dir '" + (out / "data").string() + "'"), 0);
}

TEST(HeadlessRunTest, CommandLineErrorsAndInformation) {
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--version"), 0);
    EXPECT_EQ(RunGame("--frames"), 2);
    EXPECT_EQ(RunGame("--frames zero"), 2);
    EXPECT_EQ(RunGame("--bogus"), 2);
    // A level that is not a story level, even one whose text reaches for a file.
    EXPECT_EQ(RunGame("--headless --frames 5 --level Nowhere_01"), 2);
    EXPECT_EQ(RunGame("--headless --frames 5 --level ../levels/bfcb17b0-e5d4-46b9-83b0-35ed41622e0a"), 2);
}

}  // namespace
