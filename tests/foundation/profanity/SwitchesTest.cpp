/*
 * Checks small components that act when their object becomes active: switches that turn an object
 * off according to the build, and a fix that copies canvas sorting from a panel to its dropdown
 * list. Objects are set up while inactive wherever fields or children must be in place first, then
 * activated to trigger the component. Reactivating the list shows that the sorting is read afresh
 * each time.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/profanity/DisableObjectOnWebBuild.h"
#include "foundation/profanity/DropdownCanvasSortingFix.h"
#include "foundation/profanity/EditorOnlyObject.h"
#include "foundation/profanity/EnableOnlyOnNXPlatform.h"

using namespace Game::Scripts::Utils;

namespace {

TEST(BuildSwitches, EachActsOnceWhenItsObjectIsCreated) {
    Engine::World world;
    auto* editorOnly = Engine::GameObject::Create("Gizmo");
    editorOnly->AddComponent<EditorOnlyObject>();
    // The object was already active, so the component acted within AddComponent, with no world
    // step needed.
    EXPECT_FALSE(editorOnly->activeSelf());

    auto* web = Engine::GameObject::Create("QuitButton");
    web->AddComponent<DisableObjectOnWebBuild>();
    EXPECT_TRUE(web->activeSelf());

    // enableIfNX: only on the console, which this build is not.
    for (bool enableIfNX : {false, true}) {
        auto* self = Engine::GameObject::Create("Self");
        self->SetActive(false);
        // No target is given here, so the component switches its own object; the one on the holder
        // below is pointed at another.
        self->AddComponent<EnableOnlyOnNXPlatform>()->enableIfNX = enableIfNX;
        auto* holder = Engine::GameObject::Create("Holder");
        auto* other = Engine::GameObject::Create("Other");
        holder->SetActive(false);
        auto* onOther = holder->AddComponent<EnableOnlyOnNXPlatform>();
        onOther->target = other;
        onOther->enableIfNX = enableIfNX;
        self->SetActive(true);  // created now
        holder->SetActive(true);
        // With enableIfNX false the object stays on in this build; with true it is switched off,
        // even though SetActive(true) has just been called on it.
        EXPECT_EQ(self->activeSelf(), !enableIfNX);
        EXPECT_EQ(other->activeSelf(), !enableIfNX);
        // The holder stays on in both rounds: a component with a target leaves its own object
        // alone.
        EXPECT_TRUE(holder->activeSelf());
    }
}

TEST(DropdownCanvasSortingFix, TheListSortsWithItsPanelEachTimeItOpens) {
    Engine::World world;
    auto* panel = Engine::GameObject::Create("Panel");
    panel->AddComponent<Engine::RectTransform>();
    auto* panelCanvas = panel->AddComponent<Engine::Canvas>();
    panelCanvas->SetSortingLayerName("UI");
    panelCanvas->SetSortingOrder(5);

    // Parented to the panel, because the panel's canvas is the one above the list that supplies
    // the layer and order.
    auto* list = Engine::GameObject::Create("Dropdown List", &panel->transform());
    list->SetActive(false);
    list->AddComponent<Engine::RectTransform>();
    list->AddComponent<DropdownCanvasSortingFix>();
    auto* content = Engine::GameObject::Create("Content", &list->transform());
    content->SetActive(false);  // inactive canvases count too
    content->AddComponent<Engine::RectTransform>();
    auto* listCanvas = content->AddComponent<Engine::Canvas>();
    listCanvas->SetSortingLayerName("Topmost");
    listCanvas->SetSortingOrder(30);

    list->SetActive(true);
    EXPECT_EQ(listCanvas->sortingLayerName(), "UI");
    EXPECT_EQ(listCanvas->sortingOrder(), 5);

    // Both values change, so a fix that ran only once would leave 30, and one that remembered the
    // first panel order would give 5 instead of 7.
    listCanvas->SetSortingOrder(30);
    panelCanvas->SetSortingOrder(7);
    list->SetActive(false);
    list->SetActive(true);
    EXPECT_EQ(listCanvas->sortingOrder(), 7);
}

}  // namespace
