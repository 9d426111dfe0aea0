// Test entry: headless video and audio, quiet log on stderr unless asked for.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("FF_TEST_VERBOSE")) Engine::Log::SetStderrEnabled(false);
#ifdef FF_TEST_OUTPUT_DIR
    std::filesystem::create_directories(FF_TEST_OUTPUT_DIR);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
