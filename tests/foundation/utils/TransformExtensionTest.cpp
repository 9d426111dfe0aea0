/*
 * Checks small helpers that clear an object's children, set a single coordinate of a transform and
 * change the alpha of a colour. Clearing marks the children for destruction, and they stay
 * attached until the world has stepped.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/utils/ColorExtension.h"
#include "foundation/utils/TransformExtension.h"

using Quellis::Utils::TransformExtension;

namespace {

TEST(TransformExtension, CleanChildrenRemovesThemAtTheEndOfTheFrame) {
    Engine::World world;
    auto* list = Engine::GameObject::Create("List");
    for (int i = 0; i < 3; ++i) Engine::GameObject::Create("Row", &list->transform());
    // This object hangs below the first row, so it does not add to the list's child count of 3.
    Engine::GameObject::Create("Grandchild", list->transform().GetChild(0));
    TransformExtension::CleanChildren(list->transform());
    EXPECT_EQ(list->transform().childCount(), 3);  // still there until the frame ends
    world.Step(0.016f);
    EXPECT_EQ(list->transform().childCount(), 0);
    EXPECT_TRUE(list->activeInHierarchy());
}

TEST(TransformExtension, OneCoordinateChangesTheOthersStay) {
    Engine::World world;
    auto* parent = Engine::GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 20, 0});
    auto* child = Engine::GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    TransformExtension::SetLocalPositionY(child->transform(), 5);
    EXPECT_EQ(child->transform().localPosition(), (Engine::Vec3{1, 5, 3}));
    TransformExtension::SetPositionX(child->transform(), 0);  // world x
    EXPECT_EQ(child->transform().position().x, 0);
    // The parent stands at world x 10, so world x 0 is local x -10. Local y and z keep their
    // values.
    EXPECT_EQ(child->transform().localPosition(), (Engine::Vec3{-10, 5, 3}));
    TransformExtension::SetLocalPositionZ(child->transform(), -1);
    EXPECT_EQ(child->transform().localPosition(), (Engine::Vec3{-10, 5, -1}));

    // constexpr makes the compiler evaluate WithAlpha, so the test stops building if the helper
    // can no longer run at compile time.
    constexpr auto faded = Quellis::Utils::ColorExtension::WithAlpha({0.2f, 0.4f, 0.6f, 1}, 0.25f);
    EXPECT_EQ(faded, (Engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

}  // namespace
