// The render queue kept by its members, and sprite masks placed in the sorting.
#include <gtest/gtest.h>

#include "engine/object/Resources.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;
using namespace RenderFixture;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

class RenderQueueTest : public SceneTest {};

TEST_F(RenderQueueTest, MembershipFollowsEnableDisableDestroyAndCopies) {
    MakeCamera();
    RenderSystem& rs = RenderSystem::Current();
    SpriteRenderer* sr = MakeSprite("item", kRed, {0, 0}, {2, 2});
    EXPECT_EQ(rs.DrawableCount(), 1u);

    sr->gameObject().SetActive(false);
    EXPECT_EQ(rs.DrawableCount(), 0u) << "an inactive object leaves the queue";
    sr->gameObject().SetActive(true);
    sr->SetEnabled(false);
    EXPECT_EQ(rs.DrawableCount(), 0u) << "a disabled renderer leaves the queue";
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kBlack));
    sr->SetEnabled(true);

    GameObject* copy = Instantiate(sr->gameObject());
    copy->transform().SetPosition({4, 0, 0});
    EXPECT_EQ(rs.DrawableCount(), 2u) << "a copy joins on its own";
    Destroy(&sr->gameObject());
    Frame();
    EXPECT_EQ(rs.DrawableCount(), 1u) << "a destroyed renderer is gone after the frame";
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kBlack));
    EXPECT_TRUE(Near(AtWorld({4, 0}), kRed));
}

// Changes to what the queue sorts by show in the next frame, with no walk of the scene.
TEST_F(RenderQueueTest, SortChangesShowInTheNextFrame) {
    MakeCamera();
    SpriteRenderer* red = MakeSprite("red", kRed, {0, 0}, {2, 2}, 0);
    SpriteRenderer* green = MakeSprite("green", kGreen, {0, 0}, {2, 2}, 1);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen));

    red->SetSortingOrder(2);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kRed)) << "order change";

    red->SetSortingLayerName("Ground");
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen)) << "layer change";

    // Carried into a group that sorts below everything on Default, green goes under red.
    red->SetSortingLayerName("Default");
    GameObject* groupObject = GameObject::Create("group");
    SortingGroup* group = groupObject->AddComponent<SortingGroup>();
    group->SetSortingOrder(-5);
    green->transform().SetParent(&groupObject->transform());
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kRed)) << "reparented into a group";
    group->SetSortingOrder(5);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen)) << "group order change";
    group->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld({0, 0}), kRed)) << "group switched off: green sorts by its own order again";

    // Equal keys: the one enabled later is on top, and it stays so frame after frame.
    red->SetSortingOrder(1);
    green->transform().SetParent(nullptr);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(Near(AtWorld({0, 0}), kGreen)) << "frame " << i;
    }
}

// Per-renderer values: the replacement colour rides in the vertices and never splits a batch;
// other block values split it only where they differ.
TEST_F(RenderQueueTest, PropertyBlocksBatchByValue) {
    MakeCamera();
    const Color white{1, 1, 1, 1};
    SpriteRenderer* a = MakeSprite("a", white, {-3, 0}, {2, 2}, 0);
    SpriteRenderer* b = MakeSprite("b", white, {0, 0}, {2, 2}, 1);
    SpriteRenderer* c = MakeSprite("c", white, {3, 0}, {2, 2}, 2);
    a->SetReplacementColor(kRed);
    a->SetReplacementValue(1);
    Gfx::MaterialProperties block = b->GetPropertyBlock();
    block.SetColor("_ReplacementColor", kGreen);
    block.SetFloat("_ReplacementColorValue", 0.5f);
    b->SetPropertyBlock(block);
    Frame();
    EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), 1);
    EXPECT_TRUE(Near(AtWorld({-3, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld({0, 0}), Color(0.5f, 1, 0.5f)));
    EXPECT_TRUE(Near(AtWorld({3, 0}), white));
    EXPECT_EQ(b->GetPropertyBlock().GetColor("_ReplacementColor", {}), kGreen);

    struct Case {
        const char* name;
        Vec4 uA, uB, uC;
        int drawCalls;
    };
    const Case cases[] = {
        {"equal values share", {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, 1},
        {"the middle differs", {0, 1, 0, 0}, {0.5f, 1, 0, 0}, {0, 1, 0, 0}, 3},
        {"two runs", {0, 1, 0, 0}, {0, 1, 0, 0}, {0.5f, 1, 0, 0}, 2},
    };
    for (const Case& k : cases) {
        for (auto [renderer, u] : {std::pair{a, k.uA}, std::pair{b, k.uB}, std::pair{c, k.uC}}) {
            Gfx::MaterialProperties p = renderer->GetPropertyBlock();
            p.SetVector("_U", u);
            renderer->SetPropertyBlock(p);
        }
        Frame();
        EXPECT_EQ(RenderSystem::Current().DrawCallsLastFrame(), k.drawCalls) << k.name;
    }
}

// A mask over the left half of the screen; probes are full-width sprites that want to be
// seen inside a mask (red) or outside (green), at different places in the sorting.
TEST_F(RenderQueueTest, MasksAffectTheirScopeOnly) {
    struct Probe {
        int order;
        bool inMaskGroup;
        SpriteMaskInteraction interaction;
        Color left, right;  // expected at x = -4 (inside the mask) and x = 4
    };
    struct Case {
        const char* name;
        SpriteMaskScope scope;
        std::vector<Probe> probes;
    };
    const auto inside = SpriteMaskInteraction::VisibleInsideMask;
    const auto outside = SpriteMaskInteraction::VisibleOutsideMask;
    const Case cases[] = {
        {"everything", SpriteMaskScope::Everything, {{0, false, inside, kRed, kBlack}, {7, false, inside, kRed, kBlack}}},
        // Range (Default 0, Default 5]: order 3 is cut, order 7 and -2 are past the range, so
        // no mask is in effect there: "inside" draws nothing, "outside" draws everywhere.
        {"range, inside it", SpriteMaskScope::SortingRange, {{3, false, inside, kRed, kBlack}}},
        {"range, above it", SpriteMaskScope::SortingRange, {{7, false, inside, kBlack, kBlack}}},
        {"range, below it", SpriteMaskScope::SortingRange, {{-2, false, outside, kGreen, kGreen}}},
        {"range, outside interaction", SpriteMaskScope::SortingRange, {{4, false, outside, kBlack, kGreen}}},
        {"own group, member", SpriteMaskScope::OwnSortingGroup, {{0, true, inside, kRed, kBlack}}},
        {"own group, stranger", SpriteMaskScope::OwnSortingGroup, {{0, false, outside, kGreen, kGreen}}},
    };
    for (const Case& c : cases) {
        world_ = std::make_unique<World>();
        MakeCamera();
        GameObject* groupObject = GameObject::Create("shelf");
        groupObject->AddComponent<SortingGroup>()->SetSortingOrder(1);
        GameObject* maskObject = GameObject::Create("mask", &groupObject->transform());
        maskObject->transform().SetPosition({-4.5f, 0, 0});
        maskObject->transform().SetLocalScale({9, 10, 1});
        SpriteMask* mask = maskObject->AddComponent<SpriteMask>();
        mask->SetSprite(square_);
        mask->SetScope(c.scope);
        mask->SetBackSorting("Default", 0);
        mask->SetFrontSorting("Default", 5);
        if (c.scope != SpriteMaskScope::OwnSortingGroup) maskObject->transform().SetParent(nullptr);
        for (const Probe& p : c.probes) {
            SpriteRenderer* sr = MakeSprite("probe", p.interaction == inside ? kRed : kGreen, {0, 0}, {18, 2}, p.order,
                                            p.inMaskGroup ? &groupObject->transform() : nullptr);
            sr->SetMaskInteraction(p.interaction);
            Frame();
            EXPECT_TRUE(Near(AtWorld({-4, 0}), p.left)) << c.name << " order " << p.order << " left";
            EXPECT_TRUE(Near(AtWorld({4, 0}), p.right)) << c.name << " order " << p.order << " right";
            Destroy(&sr->gameObject());
            Frame();
        }
    }
}

// Two masks over one another: "inside" is their union, and when one's range ends the other
// still holds; the cut-off is honoured per mask.
TEST_F(RenderQueueTest, OverlappingMasksAndTheirCutoffs) {
    MakeCamera();
    auto makeMask = [&](float x, int front) {
        GameObject* go = GameObject::Create("mask");
        go->transform().SetPosition({x, 0, 0});
        go->transform().SetLocalScale({4, 4, 1});
        SpriteMask* m = go->AddComponent<SpriteMask>();
        m->SetSprite(square_);
        m->SetScope(SpriteMaskScope::SortingRange);
        m->SetBackSorting("Default", -1);
        m->SetFrontSorting("Default", front);
        return m;
    };
    makeMask(-1.5f, 10);  // x from -3.5 to 0.5
    makeMask(1.5f, 2);    // x from -0.5 to 3.5, ends before order 5
    SpriteRenderer* early = MakeSprite("early", kRed, {0, 1}, {16, 1}, 0);
    early->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* late = MakeSprite("late", kBlue, {0, -1}, {16, 1}, 5);
    late->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Frame();
    struct Sample {
        Vec2 at;
        Color want;
    };
    const Sample samples[] = {
        {{-3, 1}, kRed},  {{0, 1}, kRed},   {{3, 1}, kRed},   {{5, 1}, kBlack},  // the union
        {{-3, -1}, kBlue}, {{0, -1}, kBlue}, {{3, -1}, kBlack},                   // only the first left
    };
    for (const Sample& s : samples) EXPECT_TRUE(Near(AtWorld(s.at), s.want)) << s.at.x << "," << s.at.y;

    // A mask sprite at alpha 0.4: in the mask with a cut-off of 0.2, not with 0.5.
    world_ = std::make_unique<World>();
    MakeCamera();
    std::vector<std::uint8_t> faint(4 * 4 * 4, 255);
    for (std::size_t i = 3; i < faint.size(); i += 4) faint[i] = 102;
    auto faintSprite = Sprite::FromTexture(Gfx::Texture::FromPixels(4, 4, faint.data(), false), {0.5f, 0.5f}, 4);
    GameObject* go = GameObject::Create("faint mask");
    go->transform().SetLocalScale({4, 4, 1});
    SpriteMask* m = go->AddComponent<SpriteMask>();
    m->SetSprite(faintSprite);
    SpriteRenderer* probe = MakeSprite("probe", kGreen, {0, 0}, {2, 2});
    probe->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    for (const auto& [cutoff, want] : {std::pair{0.2f, kGreen}, std::pair{0.5f, kBlack}}) {
        m->SetAlphaCutoff(cutoff);
        Frame();
        EXPECT_TRUE(Near(AtWorld({0, 0}), want)) << "cut-off " << cutoff;
    }
}

}  // namespace
