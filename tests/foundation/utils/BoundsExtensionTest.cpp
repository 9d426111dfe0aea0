/*
 * Checks the box around the renderers below an object, the test for one box lying inside another,
 * and the corner list of a box. Objects need a live World, while the box tests work on plain
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/BoundsExtension.h"

using Quellis::Utils::BoundsExtension;
using Engine::Bounds;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// SetPosition sets the world position, so the parent's place does not shift the sprite. No sprite
// image is assigned, and the expected values below count such a renderer as a single point.
Engine::GameObject* RendererAt(Vec3 at, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Sprite", parent);
    go->transform().SetPosition(at);
    go->AddComponent<Engine::SpriteRenderer>();
    return go;
}

TEST(BoundsExtension, RendererBoundsCoverActiveObjectsOnly) {
    Engine::World world;
    auto* root = Engine::GameObject::Create("Item");
    // Root has no renderer, so its own far-off position must not stretch the box.
    root->transform().SetPosition({100, 100, 0});
    EXPECT_EQ(BoundsExtension::CalculateRendererBoundsOfAllChildren(*root), Bounds{});

    RendererAt({1, 2, 0}, &root->transform());
    auto* deep = RendererAt({-3, 5, 0}, &root->transform());
    // If this inactive object counted, the box would reach x 50 and y -50.
    RendererAt({50, -50, 0}, &deep->transform())->SetActive(false);
    const Bounds b = BoundsExtension::CalculateRendererBoundsOfAllChildren(*root);
    // The two active points (1, 2) and (-3, 5) give the minimum (-3, 2) and the maximum (1, 5).
    EXPECT_EQ(b.Min(), (Vec3{-3, 2, 0}));
    EXPECT_EQ(b.Max(), (Vec3{1, 5, 0}));

    auto* lonely = Engine::GameObject::Create("Lonely");
    RendererAt({7, 7, 0}, &lonely->transform())->SetActive(false);
    EXPECT_EQ(BoundsExtension::CalculateRendererBoundsOfAllChildren(*lonely), Bounds{});  // zero box at the origin
}

TEST(BoundsExtension, ContainmentIncludesTheEdges) {
    const Bounds frame = Bounds::FromMinMax({0, 0, 0}, {10, 10, 0});
    struct Case {
        Bounds target;
        bool inside;
    };
    // A box contains itself. Sticking out by 0.01 on a single side is enough to fail.
    const Case cases[] = {
        {Bounds::FromMinMax({0, 0, 0}, {10, 10, 0}), true},
        {Bounds::FromMinMax({2, 2, 0}, {3, 3, 0}), true},
        {Bounds::FromMinMax({-0.01f, 2, 0}, {3, 3, 0}), false},
        {Bounds::FromMinMax({2, 2, 0}, {3, 10.01f, 0}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(BoundsExtension::ContainsOtherBounds(frame, c.target), c.inside);

    // The corners are taken in the x/z plane: the y range 0 to 9 is dropped and z becomes the
    // second coordinate. The order starts at the largest x with the smallest z and goes round the
    // rectangle.
    const auto corners = BoundsExtension::ToPointsList(Bounds::FromMinMax({1, 0, 2}, {3, 9, 4}));
    EXPECT_EQ(corners, (std::vector<Vec2>{{3, 2}, {3, 4}, {1, 4}, {1, 2}}));
}

}  // namespace
