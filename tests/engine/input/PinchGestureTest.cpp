// The pinch recogniser over real finger events: it waits for its threshold, then reports the
// change of the fingers' distance in fractions of the screen's larger side, and ends with
// the second finger.
#include <gtest/gtest.h>

#include "tests/engine/input/InputTestSupport.h"

using namespace Engine;
using namespace InputTest;

namespace {

struct PinchTest : InputFixture {
    std::shared_ptr<PinchGesture> pinch = std::make_shared<PinchGesture>(0.15f);
    std::vector<PinchGesture::State> states;
    float summed = 0;

    void SetUp() override {
        input().Register(pinch);
        pinch->onStateChanged.Add([this](PinchGesture& g) {
            if (states.empty() || states.back() != g.state()) states.push_back(g.state());
            summed += g.distanceDelta();
        });
    }
    // Two fingers on the middle row, `gap` pixels apart.
    void Fingers(float gap, Uint32 type = SDL_FINGERMOTION) {
        Send(FingerEvent(type, 1, {640 - gap / 2, 360}));
        Send(FingerEvent(type, 2, {640 + gap / 2, 360}));
        Frame();
    }
};

TEST_F(PinchTest, SpreadingReportsTheDistanceGainedAfterTheThreshold) {
    Fingers(256, SDL_FINGERDOWN);
    Fingers(280);  // +9 %: below the threshold, not reported
    EXPECT_EQ(pinch->state(), PinchGesture::State::Possible);
    EXPECT_EQ(summed, 0.0f);
    Fingers(320);  // +25 %: the gesture begins here
    Fingers(384);
    Fingers(512);
    EXPECT_TRUE(pinch->IsActive());
    EXPECT_NEAR(summed, (512.0f - 320.0f) / 1280.0f, 1e-5f);
    EXPECT_NEAR(pinch->scale(), 512.0f / 320.0f, 1e-4f);
    EXPECT_NEAR(pinch->deltaScale(), 512.0f / 384.0f, 1e-4f);

    Send(FingerEvent(SDL_FINGERUP, 2, {896, 360}));
    Frame();
    Frame();
    EXPECT_EQ(states, (std::vector<PinchGesture::State>{PinchGesture::State::Possible, PinchGesture::State::Began,
                                                        PinchGesture::State::Changed, PinchGesture::State::Ended,
                                                        PinchGesture::State::Idle}));
    EXPECT_EQ(pinch->distanceDelta(), 0.0f);
}

TEST_F(PinchTest, PinchingInIsNegativeAndAThirdFingerEndsIt) {
    Fingers(640, SDL_FINGERDOWN);
    Fingers(480);  // -25 %: begins
    Fingers(400);
    EXPECT_NEAR(summed, -80.0f / 1280.0f, 1e-5f);
    Send(FingerEvent(SDL_FINGERDOWN, 3, {100, 100}));
    Frame();
    EXPECT_EQ(pinch->state(), PinchGesture::State::Ended);
}

TEST_F(PinchTest, AnUnregisteredOrDroppedGestureIsLeftAlone) {
    input().Unregister(pinch.get());
    Fingers(256, SDL_FINGERDOWN);
    Fingers(512);
    EXPECT_EQ(pinch->state(), PinchGesture::State::Idle);
    input().Register(pinch);
    pinch.reset();  // the system holds it weakly
    Fingers(700);
    SUCCEED();
}

}  // namespace
