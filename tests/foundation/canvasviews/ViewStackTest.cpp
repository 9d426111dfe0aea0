/*
 * Plays replace, add and back on a views controller and checks after each step which views are
 * visible and how many commands can still be undone. Most cases sit in a table, and each one runs
 * on a fresh rig of five tagged views. The other tests follow the selected control as views
 * change, and click buttons that are never handed the controller. Views and start tags must be set
 * up before Start(), which activates the rig's root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/canvasviews/AddViewButton.h"
#include "foundation/canvasviews/BackViewButton.h"
#include "foundation/canvasviews/DebugSelectable.h"
#include "foundation/canvasviews/SetViewButton.h"
#include "tests/foundation/canvasviews/ViewsRig.h"

using namespace Quellis::CanvasViews;
using ViewsTesting::T;
using ViewsTesting::ViewsRig;

namespace {

// Start makes no call and only checks what the rig's start left behind. Add passes a single tag,
// while AddEach passes the whole list and leaves one undoable command per tag.
enum class Op { Start, Replace, Add, AddEach, Back };

// Start and Back ignore tags, and Add reads just the first, so an Add step needs at least one.
// shownAfter is compared as text: names in creation order with one space between, so "B D" passes
// and "D B" fails.
struct StackStep {
    Op op;
    std::vector<const char*> tags;
    const char* shownAfter;
    std::size_t depthAfter;
};

struct UndoCase {
    const char* name;
    const char* shownAtCreation;  // names of views not hidden on creation
    // When empty, the controller starts without start tags and the undo depth begins at 0;
    // otherwise starting already costs one command.
    std::vector<const char*> startTags;
    std::vector<StackStep> steps;
};

std::vector<const Quellis::Tagging::Tag*> Tags(const std::vector<const char*>& names) {
    std::vector<const Quellis::Tagging::Tag*> out;
    for (const char* name : names) out.push_back(T(name));
    return out;
}

// A: red, B: green, C: blue, D: red and green, E: a tag that names no asset.
const std::vector<UndoCase> kUndoCases = {
    {"replace then back restores", "A", {}, {{Op::Replace, {"green"}, "B D", 1}, {Op::Back, {}, "A", 0}}},
    {"two replaces need two backs",
     "C",
     {},
     {{Op::Replace, {"red"}, "A D", 1},
      {Op::Replace, {"green"}, "B D", 2},
      {Op::Back, {}, "A D", 1},
      {Op::Back, {}, "C", 0}}},
    {"add of a tag already shown, then back, hides it",
     "A",
     {},
     {{Op::Add, {"red"}, "A D", 1}, {Op::Back, {}, "", 0}}},
    {"add of three tags is three steps back",
     "",
     {},
     {{Op::AddEach, {"red", "green", "blue"}, "A B C D", 3},
      {Op::Back, {}, "A B D", 2},
      {Op::Back, {}, "A", 1},
      {Op::Back, {}, "", 0}}},
    {"replace then add unwind in order",
     "",
     {},
     {{Op::Replace, {"red"}, "A D", 1},
      {Op::Add, {"blue"}, "A C D", 2},
      {Op::Back, {}, "A D", 1},
      {Op::Back, {}, "", 0}}},
    {"replace by a tag no view has hides all", "A B", {}, {{Op::Replace, {"crimson"}, "", 1}, {Op::Back, {}, "A B", 0}}},
    {"back on an empty stack does nothing", "B", {}, {{Op::Back, {}, "B", 0}, {Op::Back, {}, "B", 0}}},
    {"the start tags are the first step", "", {"blue"}, {{Op::Start, {}, "C", 1}, {Op::Back, {}, "", 0}}},
    {"a tag that names no asset matches no view",
     "",
     {},
     {{Op::Replace, {"missing"}, "", 1}, {Op::Add, {"missing"}, "", 2}}},
};

// Undoing an add hides the views with that tag, even those visible before it. After adding red,
// green and blue, the first back hides C. The second undoes green and hides both B and D, although
// D also came with red, leaving "A". Undoing a replace instead brings back the views that were
// visible before it.
TEST(ViewStack, UndoCases) {
    Engine::LogCapture quiet;  // the missing tag is reported as it is looked up
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.name);
        ViewsRig rig;
        // Padding with spaces makes each name match as a whole word. For "A B" the text is " A B
        // ", which contains " B " but not " C ", so C is created hidden.
        const std::string atCreation = std::string(" ") + c.shownAtCreation + " ";
        for (auto [name, tags] : std::vector<std::pair<const char*, std::vector<const char*>>>{
                 {"A", {"red"}}, {"B", {"green"}}, {"C", {"blue"}}, {"D", {"red", "green"}}, {"E", {"missing"}}})
            rig.AddView(name, tags, atCreation.find(std::string(" ") + name + " ") == std::string::npos);
        // The root is still inactive here, so the controller finds its start tags in place when
        // Start() activates it.
        rig.controller->useStartTags = !c.startTags.empty();
        for (const char* tag : c.startTags) rig.controller->startTags.selectedTags.emplace_back(tag);
        rig.Start();

        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const StackStep& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            // Empty for Start and Back; only the Add branch may call front() on it.
            const auto tags = Tags(step.tags);
            switch (step.op) {
                case Op::Start: break;
                case Op::Replace: rig.controller->ReplaceView(tags); break;
                case Op::Add: rig.controller->AddView(tags.front()); break;
                case Op::AddEach: rig.controller->AddView(tags); break;
                case Op::Back: rig.controller->Back(); break;
            }
            rig.Step();
            EXPECT_EQ(rig.Shown(), step.shownAfter);
            // Visibility alone would miss some steps: replacing by "missing" with nothing shown
            // changes no view, yet adds a command that a later back has to undo.
            EXPECT_EQ(rig.controller->ViewCommands().Count(), step.depthAfter);
            // Without animations every transition has finished: drawn and taking input exactly
            // when visible.
            for (View* view : rig.views) {
                EXPECT_EQ(view->canvas()->enabled(), view->IsVisible()) << view->GetName();
                EXPECT_EQ(view->canvasGroup()->interactable(), view->IsVisible()) << view->GetName();
                EXPECT_EQ(view->canvasGroup()->blocksRaycasts(), view->IsVisible()) << view->GetName();
            }
        }
    }
}

// Adds a public default constructor, so AddComponent can build it without arguments.
struct FocusTarget : Engine::Selectable {
    FocusTarget() = default;
};

// Each back returns the selection held before the command it undoes. Here it goes from Before to
// A's control to nothing, then back through the control to Before.
TEST(ViewStack, FocusGoesToTheShownViewAndComesBackOnBack) {
    ViewsRig rig;
    View* a = rig.AddView("A", {"red"});
    rig.AddView("B", {"green"});
    auto* control = Engine::GameObject::Create("AControl", &a->transform());
    auto* selectable = control->AddComponent<FocusTarget>();
    control->AddComponent<DebugSelectable>();
    a->defaultSelectable = selectable;
    rig.Start();

    auto& events = Engine::EventSystem::Current();
    auto* before = Engine::GameObject::Create("Before");
    events.SetSelectedGameObject(before);
    // Opened after the first selection and never emptied, so it gathers the messages
    // DebugSelectable writes as the control gains and loses focus.
    Engine::LogCapture log;

    rig.controller->ReplaceView(Tags({"red"}));
    EXPECT_EQ(events.currentSelectedGameObject(), control);
    EXPECT_TRUE(log.Contains("OnSelect"));
    rig.controller->ReplaceView(Tags({"green"}));  // B has no default control
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(log.Contains("OnDeselect"));

    rig.controller->Back();
    EXPECT_EQ(events.currentSelectedGameObject(), control);
    rig.controller->Back();
    EXPECT_EQ(events.currentSelectedGameObject(), before);

    // A new default takes over from the next show on.
    auto* other = Engine::GameObject::Create("AOther", &a->transform());
    a->SetNewDefaultSelectable(other->AddComponent<FocusTarget>());
    rig.controller->ReplaceView(Tags({"red"}));
    EXPECT_EQ(events.currentSelectedGameObject(), other);
}

TEST(ViewStack, ViewButtonsDriveTheController) {
    ViewsRig rig;
    rig.AddView("A", {"red"});
    rig.AddView("B", {"green"});
    rig.Start();

    // The engine button goes on first, so it is there when the view button joins the same, already
    // active object.
    auto makeButton = [](const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::Button>();
        return go;
    };
    auto* set = makeButton("Set")->AddComponent<SetViewButton>();
    // Filled in after the component was created, so the test relies on the tags being read at the
    // click.
    set->tagSet.selectedTags.emplace_back("red");
    auto* add = makeButton("Add")->AddComponent<AddViewButton>();
    add->tagSet.selectedTags = {Engine::AssetRef<Quellis::Tagging::Tag>("green"),
                                Engine::AssetRef<Quellis::Tagging::Tag>("blue")};
    auto* back = makeButton("Back")->AddComponent<BackViewButton>();
    ASSERT_EQ(ViewsController::Instance(), rig.controller);

    set->button->Click();
    EXPECT_EQ(rig.Shown(), "A");
    add->button->Click();
    EXPECT_EQ(rig.Shown(), "A B");
    // One command from Set plus one for each of Add's two tags. Blue counts although no view here
    // carries it, so the first of the next two backs changes nothing visible and the second hides
    // B.
    EXPECT_EQ(rig.controller->ViewCommands().Count(), 3u);
    back->button->Click();
    back->button->Click();
    EXPECT_EQ(rig.Shown(), "A");
    back->button->Click();
    EXPECT_EQ(rig.Shown(), "");
}

}  // namespace
