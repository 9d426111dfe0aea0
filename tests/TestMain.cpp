// Test entry: headless video and audio, quiet log on stderr unless asked for, and one process
// reset after every test case so no case sees state an earlier one left behind.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

namespace {

// Runs once the case's fixture is gone (its world with it) but before a suite's shared state
// (a headless device opened in SetUpTestSuite) is torn down, so textures still have their
// context when a reset frees them.
class ProcessReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("FF_TEST_VERBOSE")) Engine::Log::SetStderrEnabled(false);
#ifdef FF_TEST_OUTPUT_DIR
    std::filesystem::create_directories(FF_TEST_OUTPUT_DIR);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessReset);
    return RUN_ALL_TESTS();
}
