// Flipbooks: which frame shows when, where a one-shot animation stops, and the three kinds of
// sprite holder they drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/sprites/FlipBook.h"
#include "foundation/sprites/ImageUiFlipBook.h"
#include "foundation/sprites/SpriteMaskFlipBook.h"
#include "foundation/sprites/SpriteRendererFlipBook.h"

using namespace Engine;
using namespace Game::Utils::FlipbookAnimations;

namespace {

// Plays books of numbered frames and reads back which one is on show. Numbered names each sprite
// after its index and FrameOf turns that name back into a number, so the tests need no textures.
// The first tests ask a book directly for the frame at a given time. The others put an animation
// on an object, step the world and look at the sprite its holder has been given.
FlipBook Numbered(int count, float fps) {
    FlipBook book;
    book.fps = fps;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::to_string(i);
        book.frames.push_back(sprite);
    }
    return book;
}

// The frame number a sprite stands for, -1 for none.
int FrameOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? std::stoi(sprite->name) : -1; }

TEST(FlipBookTest, FrameAtATimeWrapsAndClampsBeforeTheStart) {
    const FlipBook book = Numbered(10, 60);
    EXPECT_FLOAT_EQ(book.Duration(), 1.0f / 6.0f);
    struct Case {
        double time;
        int frame;
    };
    // The frame is time * fps rounded down, modulo the frame count: 0.16 * 60 = 9.6 shows frame 9,
    // while 0.17 * 60 = 10.2 has wrapped to 0. Times before the start stay on frame 0, so -0.05
    // does not count back from the end to frame 7.
    const Case cases[] = {
        {0, 0},        {0.01, 0},     {0.05, 3},   {0.16, 9},
        {0.17, 0},     {0.2, 2},      {1.01, 0},   {100.02, 1},  // wraps: 12 % 10, 60 % 10, 6001 % 10
        {-0.001, 0},   {-0.05, 0},    {-0.2, 0},   {-1e9, 0},    // before the start
        {1e12, 0},                                                // a clock far beyond any integer frame count
    };
    for (const Case& c : cases) EXPECT_EQ(FrameOf(book.GetSprite(c.time)), c.frame) << "at " << c.time << " s";
}

TEST(FlipBookTest, DegenerateBooksGiveNoFrameOrTheFirst) {
    // With no frames there is nothing to wrap around, so the result is a null sprite and a
    // duration of 0.
    const FlipBook empty = Numbered(0, 60);
    EXPECT_EQ(empty.GetSprite(0.3), nullptr);
    EXPECT_EQ(empty.Duration(), 0);
    // At 0 frames per second time never moves the book on: the first frame shows at any time, and
    // the duration is 0 rather than 3 divided by 0.
    const FlipBook still = Numbered(3, 0);
    EXPECT_EQ(FrameOf(still.GetSprite(5)), 0);
    EXPECT_EQ(still.Duration(), 0);
}

struct FlipbookAnimationTest : ::testing::Test {
    World world;

    SpriteRendererFlipBook* MakeOnRenderer(FlipBook book, bool loop, bool playOnCreation = true) {
        GameObject* go = GameObject::Create("Torch");
        // The fields are filled in while the object is inactive, because activation is when
        // playOnCreation takes effect.
        go->SetActive(false);
        go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<SpriteRendererFlipBook>();
        anim->flipBook = std::move(book);
        anim->loop = loop;
        anim->playOnCreation = playOnCreation;
        go->SetActive(true);
        return anim;
    }
    // Reads the sprite from the renderer rather than from the animation, so it reports what would
    // really be drawn, or -1 when nothing has been set.
    static int Shown(const FlipbookAnimation& anim) {
        return FrameOf(anim.gameObject().GetComponent<SpriteRenderer>()->sprite());
    }
};

TEST_F(FlipbookAnimationTest, OneShotOfTenFramesAtSixtyStopsAfterASixthOfASecondOnItsLastFrame) {
    SpriteRendererFlipBook* anim = MakeOnRenderer(Numbered(10, 60), false);
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i) {
        world.Step(1.0f / 60);
        shown.push_back(Shown(*anim));
    }
    // The list starts at 1 because the first look comes after a step of 1/60 s, when frame 0 has
    // had its time. At the tenth step the frame number is 10, which would wrap to 0, yet the
    // one-shot has to stay on 9.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9}));
    // Ten steps come to 1/6 s only up to rounding, so the stop is checked one step later, when the
    // time is clearly past the end.
    world.Step(1.0f / 60);
    EXPECT_FALSE(anim->enabled()) << "stopped once past 1/6 s";
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(Shown(*anim), 9);
}

// Whatever the frame rate of the game, a one-shot ends on its last frame: not on the frame
// that happened to show before the end, and not on the first frame when a step lands exactly
// on the end (frame number = frame count wraps to 0).
TEST_F(FlipbookAnimationTest, OneShotEndsOnItsLastFrameWhateverTheStep) {
    struct Case {
        int frames;
        float fps, dt;
        const char* what;
    };
    const Case cases[] = {
        {10, 60, 0.1f, "steps coarser than frames: 0.1 s shows frame 6, 0.2 s is past the end"},
        {4, 8, 0.125f, "steps landing exactly on the end at 0.5 s"},
        {10, 60, 1.0f / 60, "one step per frame"},
        {1, 60, 0.25f, "a single frame"},
    };
    for (const Case& c : cases) {
        SpriteRendererFlipBook* anim = MakeOnRenderer(Numbered(c.frames, c.fps), false);
        // The limit of 40 steps keeps the loop finite if the animation fails to stop. The finest
        // case, ten frames with one step each, needs far fewer.
        for (int i = 0; i < 40 && anim->enabled(); ++i) {
            world.Step(c.dt);
            // Stopping is allowed only once the duration has been reached, which catches an
            // animation that ends early.
            EXPECT_TRUE(anim->enabled() || anim->CurrentTime() >= anim->Duration()) << c.what;
        }
        EXPECT_FALSE(anim->enabled()) << c.what;
        EXPECT_EQ(Shown(*anim), c.frames - 1) << c.what;
        Destroy(&anim->gameObject());
        // A step of zero length completes the destruction without moving the clock on.
        world.Step(0);
    }
}

TEST_F(FlipbookAnimationTest, LoopingShowsFrameTwoAgainAtAFifthOfASecond) {
    SpriteRendererFlipBook* anim = MakeOnRenderer(Numbered(10, 60), true);
    // Twelve steps of 1/60 s make 0.2 s, which is frame number 12 and wraps to 2.
    for (int i = 0; i < 12; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(anim->CurrentTime(), 0.2, 1e-6);
    EXPECT_EQ(Shown(*anim), 2);
    // Ten more seconds are sixty times the length of the book.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(anim->enabled()) << "a loop never stops by itself";
}

TEST_F(FlipbookAnimationTest, WithoutPlayOnCreationItWaitsForPlayAndPlayRestarts) {
    SpriteRendererFlipBook* anim = MakeOnRenderer(Numbered(10, 10), false, false);
    EXPECT_FALSE(anim->enabled());
    // Time passes before Play so that the animation's start differs from the start of the clock.
    // Counted from the clock's zero, the later check would find frame 6 (0.6 s at 10 fps) instead
    // of 2.
    world.Step(0.35f);
    EXPECT_EQ(Shown(*anim), -1) << "nothing shown before Play";
    // The first frame can be shown while the animation is still switched off.
    anim->ResetToFirstFrame();
    EXPECT_EQ(Shown(*anim), 0);

    anim->Play();
    EXPECT_DOUBLE_EQ(anim->startTime, world.clock().time);
    world.Step(0.25f);
    EXPECT_EQ(Shown(*anim), 2);
    anim->Play();  // from the start again
    world.Step(0.05f);
    // Since the second Play, 0.05 * 10 = 0.5 gives frame 0. Had it carried on from the first Play,
    // 0.3 s would give frame 3.
    EXPECT_EQ(Shown(*anim), 0);
    EXPECT_NEAR(anim->CurrentTime(), 0.05, 1e-6);
}

// Each kind sets the sprite of its own holder, found on the object when not set.
TEST_F(FlipbookAnimationTest, EachKindDrivesItsOwnHolder) {
    GameObject* go = GameObject::Create("Holders");
    go->SetActive(false);
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    auto* mask = go->AddComponent<SpriteMask>();
    auto* renderer = go->AddComponent<SpriteRenderer>();
    FlipBook book = Numbered(4, 10);
    auto* onImage = go->AddComponent<ImageUiFlipBook>();
    auto* onMask = go->AddComponent<SpriteMaskFlipBook>();
    auto* onRenderer = go->AddComponent<SpriteRendererFlipBook>();
    // The three animations get equal books whose frames are the same shared sprites, so one step
    // should put the same number in all three holders.
    onImage->flipBook = onMask->flipBook = onRenderer->flipBook = book;
    go->SetActive(true);
    // 0.15 * 10 = 1.5, which rounds down to frame 1.
    world.Step(0.15f);
    EXPECT_EQ(FrameOf(image->sprite()), 1);
    EXPECT_EQ(FrameOf(mask->sprite()), 1);
    EXPECT_EQ(FrameOf(renderer->sprite()), 1);
    // The test never sets these fields, so each must have been filled with the holder found on the
    // object.
    EXPECT_EQ(onImage->image.Get(), image);
    EXPECT_EQ(onMask->spriteMask.Get(), mask);
    EXPECT_EQ(onRenderer->spriteRenderer.Get(), renderer);
}

TEST_F(FlipbookAnimationTest, AMissingHolderIsReportedOnceAndNothingBreaks) {
    // The capture has to exist before the object comes alive, or an error logged on activation
    // would be missed.
    LogCapture log;
    GameObject* go = GameObject::Create("Bare");
    go->SetActive(false);
    auto* anim = go->AddComponent<SpriteRendererFlipBook>();
    anim->flipBook = Numbered(3, 30);
    go->SetActive(true);
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    // Five frames pass without a holder, so a count of 1 shows that the error is not repeated each
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The holder found first goes away: the animation looks again and finds the new one.
    auto* renderer = go->AddComponent<SpriteRenderer>();
    world.Step(0.02f);
    EXPECT_NE(renderer->sprite(), nullptr);
    // Only the renderer component is destroyed. The object and its animation stay, and the next
    // step leaves them without a holder again.
    Destroy(renderer);
    world.Step(0.02f);
    auto* second = go->AddComponent<SpriteRenderer>();
    world.Step(0.02f);
    EXPECT_NE(second->sprite(), nullptr);
}

}  // namespace
