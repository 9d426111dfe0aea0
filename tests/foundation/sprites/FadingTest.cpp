// Fades of one sprite and of a group of sprites.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Easing.h"
#include "foundation/sprites/FadingSpriteRenderer.h"
#include "foundation/sprites/FadingSpriteRendererGroup.h"

using namespace Engine;
using namespace Game::Utils::Fading;

namespace {

// Steps a world in frames of 0.05 s and reads the alpha of sprite colours to check fades of one
// renderer and of a whole hierarchy. A fade only advances as the world is stepped, so each test
// starts one, calls Seconds and then looks at the colours. Sprites begin at alpha 1, which the
// expected values build on.
struct FadingTest : ::testing::Test {
    World world;
    void Seconds(float s) {
        // The small margin absorbs float error in the running sum. Without it, ten additions of
        // 0.05 that end just short of 0.5 would cause an eleventh step.
        for (float t = 0; t < s - 1e-4f; t += 0.05f) world.Step(0.05f);
    }
    static SpriteRenderer* MakeSprite(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    }
};

TEST_F(FadingTest, EachFadeReachesItsOpacityWithItsEase) {
    SpriteRenderer* renderer = MakeSprite("Ghost");
    auto* fading = renderer->gameObject().AddComponent<FadingSpriteRenderer>();
    struct Step {
        void (*start)(FadingRenderer&);
        float from, to;
        Ease ease;
    };
    // The rows form a chain, 1 to 0.4 to 0 to 1 to 0.75, each starting from the alpha the previous
    // one left, so they cannot be reordered on their own. The first and last also show that FadeIn
    // goes to the given opacity even when that means getting fainter.
    const Step steps[] = {
        {[](FadingRenderer& f) { f.FadeIn(0.4f, 1.0f, Ease::Linear); }, 1, 0.4f, Ease::Linear},
        {[](FadingRenderer& f) { f.FadeOut(1.0f, Ease::InQuad); }, 0.4f, 0, Ease::InQuad},
        {[](FadingRenderer& f) { f.FadeIn(1.0f, Ease::OutCubic); }, 0, 1, Ease::OutCubic},
        {[](FadingRenderer& f) { f.FadeIn(0.75f, 1.0f, Ease::Linear); }, 1, 0.75f, Ease::Linear},
    };
    for (const Step& s : steps) {
        s.start(*fading);
        Seconds(0.5f);
        // Halfway through, the ease decides the value. For the InQuad row, the ease gives 0.5 *
        // 0.5 = 0.25, so alpha is 0.4 + (0 - 0.4) * 0.25 = 0.3.
        EXPECT_NEAR(renderer->color().a, s.from + (s.to - s.from) * Evaluate(s.ease, 0.5f), 1e-4f);
        // This brings the total to 1.1 s, past the 1 s duration, where alpha must rest on the
        // target itself.
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(renderer->color().a, s.to);
    }
    EXPECT_EQ(fading->spriteRenderer.Get(), renderer);
}

// A fade asked for while another runs takes over: the earlier one must not carry on and
// overwrite the later one's end.
TEST_F(FadingTest, TheLastFadeAskedForIsTheOneThatEnds) {
    SpriteRenderer* renderer = MakeSprite("Ghost");
    auto* fading = renderer->gameObject().AddComponent<FadingSpriteRenderer>();
    fading->FadeOut(1.0f, Ease::Linear);
    Seconds(0.25f);
    fading->FadeIn(0.25f, Ease::Linear);
    // The second fade ends 0.5 s after the start, and the first would have ended at 1 s with alpha
    // 0. Waiting beyond both exposes an earlier fade that is still running.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(renderer->color().a, 1);

    SpriteRenderer* a = MakeSprite("Lantern");
    SpriteRenderer* b = MakeSprite("Flame", &a->transform());
    auto* group = a->gameObject().AddComponent<FadingSpriteRendererGroup>();
    group->FadeIn(0.2f, 1.0f, Ease::Linear);
    Seconds(0.25f);
    // The same overlap for a group: the replaced fade would have left both sprites at 0.2 once its
    // full second was over.
    group->FadeIn(0.9f, 0.25f, Ease::Linear);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(a->color().a, 0.9f);
    EXPECT_FLOAT_EQ(b->color().a, 0.9f);
}

TEST_F(FadingTest, AGroupFadesEverySpriteBelowButTheIgnoredOnes) {
    // Both passes share one world, which is why each one destroys its objects at the end.
    for (bool includeInactive : {true, false}) {
        SpriteRenderer* root = MakeSprite("House");
        SpriteRenderer* wall = MakeSprite("Wall", &root->transform());
        SpriteRenderer* window = MakeSprite("Window", &wall->transform());
        SpriteRenderer* ignored = MakeSprite("Sign", &root->transform());
        SpriteRenderer* hidden = MakeSprite("Smoke", &root->transform());
        hidden->gameObject().SetActive(false);
        SpriteRenderer* elsewhere = MakeSprite("Tree");
        auto* group = root->gameObject().AddComponent<FadingSpriteRendererGroup>();
        // This flag and the ignored list have to be set before the first fade, because the group
        // gathers its renderers once and then keeps that list.
        group->includeInactive = includeInactive;
        group->ignoring = {ignored};
        group->FadeOut(0.5f, Ease::Linear);
        Seconds(0.6f);

        for (SpriteRenderer* r : {root, wall, window}) EXPECT_FLOAT_EQ(r->color().a, 0) << r->GetName();
        EXPECT_FLOAT_EQ(hidden->color().a, includeInactive ? 0 : 1);
        EXPECT_FLOAT_EQ(ignored->color().a, 1);
        EXPECT_FLOAT_EQ(elsewhere->color().a, 1);
        // The handles are turned into plain pointers so that the order can be compared as well as
        // the contents. A parent comes before its children, so the window follows the wall.
        std::vector<SpriteRenderer*> found;
        for (const auto& r : group->spriteRenderers) found.push_back(r.Get());
        if (includeInactive)
            EXPECT_EQ(found, (std::vector<SpriteRenderer*>{root, wall, window, hidden})) << "hierarchy order";
        else
            EXPECT_EQ(found, (std::vector<SpriteRenderer*>{root, wall, window}));

        // Found once: a renderer gone since is skipped, one added since is left out.
        Destroy(&window->gameObject());
        SpriteRenderer* late = MakeSprite("Chimney", &root->transform());
        // An alpha of 0.3 is neither end of a fade, so any change made by the group would be
        // noticed.
        late->SetColor({1, 1, 1, 0.3f});
        // This step completes the window's destruction, so the next fade meets a handle in its
        // list whose renderer is gone.
        world.Step(0.05f);
        group->FadeIn(0.5f, Ease::Linear);
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(root->color().a, 1);
        EXPECT_FLOAT_EQ(wall->color().a, 1);
        EXPECT_FLOAT_EQ(late->color().a, 0.3f);
        Destroy(&root->gameObject());
        // The tree is not below the house, so destroying the root would leave it in the world for
        // the next pass.
        Destroy(&elsewhere->gameObject());
        world.Step(0.05f);
    }
}

}  // namespace
